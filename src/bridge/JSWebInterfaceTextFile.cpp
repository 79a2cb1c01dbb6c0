// JSWebInterface: a remembered text file read without blocking the script, answered later as a
// call of Platform.appManager.onDispatchFunctionResult with the call id and a one-line JSON
// result: {"status", "errorMessage", "content64"}.
//
// A file that cannot be read is answered as a failure ("status" -1) with its reason, never as a
// success with empty content: "File not found" for a token that is not remembered or whose file
// no longer opens, the read's own message otherwise (invalid UTF-8, an I/O error). An empty file
// is a success with "content64" "".

#include <exception>
#include <stdexcept>
#include <string_view>

#include "bridge/JSWebInterface.h"
#include "platform/core/ExceptionText.h"
#include "platform/core/JsString.h"
#include "platform/crypto/Crypto.h"
#include "platform/storage/FileIO.h"
#include "services/common/BlankText.h"
#include "services/common/Guarded.h"
#include "services/common/JSHelper.h"
#include "services/storage/FutureItemsHelper.h"

namespace TessaryIPTV::JS {

using Common::LogFailure;
using Common::LogWhen;

namespace {

constexpr std::string_view ResultCallStart = "Platform.appManager.onDispatchFunctionResult('";
constexpr std::string_view ResultCallSeparator = "','";
constexpr std::string_view ResultCallEnd = "'); ";
constexpr std::string_view FilePathEmptyMessage = "FilePath is empty";
constexpr std::string_view FileNotFoundMessage = "File not found";

// "filePath" as text: a string's characters, a number's or boolean's text form, none for a
// missing member or null; an object or array is refused.
JSWebInterface::Text FilePathOf(const platform::Json& request) {
    const auto found = request.find("filePath");
    if (found == request.end() || found->is_null()) return std::nullopt;
    if (found->is_string()) return found->get<std::string>();
    if (found->is_boolean() || found->is_number()) return found->dump();
    throw std::invalid_argument("The member filePath is not a text value.");
}

// The outcome of one read, decided before anything is sent.
struct ReadOutcome {
    bool success = false;
    std::string text;  // the content, or the error message
};

}  // namespace

void JSWebInterface::readTextFileAsync(Text callID, Text josnInput) {
    // Returns at the read's first wait; the answer is sent from the UI thread later.
    (void)readTextFileWork(shared_from_this(), std::move(callID), std::move(josnInput));
}

platform::Task<void> JSWebInterface::readTextFileWork(std::shared_ptr<JSWebInterface> self, Text callID,
                                                      Text josnInput) {
    const Text id = Common::JSHelper::FixInputArgument(callID);
    const Text input = Common::JSHelper::FixInputArgument(josnInput);
    // The answer is always a later item of the page's dispatcher, never inside the script's call,
    // even when the look-up finishes before it is awaited.
    if (self->_page) {
        auto later = self->_page->Dispatcher().RunAsync([] {});
        co_await std::move(later);
    }
    ReadOutcome outcome;
    try {
        if (!input) throw std::invalid_argument("The request is not a JSON object.");
        const platform::Json request = platform::Json::parse(*input);
        if (!request.is_object()) throw std::invalid_argument("The request is not a JSON object.");
        const Text filePath = FilePathOf(request);
        if (Common::IsBlank(filePath)) {
            outcome.text = FilePathEmptyMessage;
        } else {
            auto lookUp = Common::FutureItemsHelper::GetCachedFile(filePath);
            const std::optional<platform::StorageFile> file = co_await std::move(lookUp);
            if (!file) {
                outcome.text = FileNotFoundMessage;
            } else {
                auto read = platform::FileIO::ReadTextAsync(*file);
                // Named first: g++ 12 mishandles a co_await inside a braced initialiser.
                std::string content = co_await std::move(read);
                outcome.success = true;
                outcome.text = std::move(content);
            }
        }
    } catch (...) {
        LogFailure(TAG, "Error in readTextFileAsync");
        outcome.success = false;
        outcome.text = platform::ExceptionText(std::current_exception(), "Unknown error");
    }
    if (outcome.success) {
        auto send = self->notifyReadTextFileAsyncSuccess(id, std::move(outcome.text));
        co_await std::move(send);
    } else {
        auto send = self->notifyReadTextFileAsyncError(id, std::move(outcome.text));
        co_await std::move(send);
    }
}

platform::Task<void> JSWebInterface::notifyReadTextFileAsyncSuccess(Text callID, std::string content) {
    try {
        platform::Json result = platform::Json::object();
        result["status"] = 0;
        result["errorMessage"] = "";
        result["content64"] = platform::Base64Encode(content);
        auto send = notifyDispatcherResult(std::move(callID), std::move(result));
        co_await std::move(send);
    } catch (...) {
        LogFailure(TAG, "Error in notifyReadTextFileAsyncSuccess");
    }
}

platform::Task<void> JSWebInterface::notifyReadTextFileAsyncError(Text callID, std::string errorMessage) {
    try {
        platform::Json result = platform::Json::object();
        result["status"] = -1;
        result["errorMessage"] = std::move(errorMessage);
        result["content64"] = nullptr;
        auto send = notifyDispatcherResult(std::move(callID), std::move(result));
        co_await std::move(send);
    } catch (...) {
        LogFailure(TAG, "Error in notifyReadTextFileAsyncError");
    }
}

platform::Task<void> JSWebInterface::notifyDispatcherResult(Text callID, std::optional<platform::Json> resultObj) {
    if (!resultObj) co_return;
    std::string jsCall;
    try {
        std::string json = platform::WriteIndented(*resultObj);
        std::erase_if(json, [](char c) { return c == '\r' || c == '\n'; });
        // Both pieces land in single-quoted literals; the one escaper gives them back unchanged.
        jsCall = std::string(ResultCallStart) + platform::JsEscape(callID.value_or(std::string())) +
                 std::string(ResultCallSeparator) + platform::JsEscape(json) + std::string(ResultCallEnd);
    } catch (...) {
        LogFailure(TAG, "Error in notifyDispatcherResult", LogWhen::Debug);
        co_return;
    }
    auto send = executeJSFunctionInternal(std::move(jsCall));
    co_await std::move(send);
}

platform::Task<void> JSWebInterface::executeJSFunctionInternal(std::string jsCall) {
    try {
        auto evaluation = _webView->InvokeScriptAsync("eval", {std::move(jsCall)});
        (void)co_await std::move(evaluation);
    } catch (...) {
        LogFailure(TAG, "Error in InvokeScriptAsync", LogWhen::Debug);
    }
}

}  // namespace TessaryIPTV::JS
