#pragma once
// The logging calls every failure handler makes. The logger has no output: a call composes at
// most one text and drops it. Tests may install a capture to see what handlers log.
//
// Developer switch: with TESSARY_LOG_STDERR=1 in the environment (read once per process), every
// call writes its line, as ComposeLogMessage lays it out, to stderr. Unset, nothing changes.

#include <cstddef>
#include <exception>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace TessaryIPTV::JS::Common {

class Logger {
public:
    using Message = std::optional<std::string_view>;

    static void LogInfo(std::string_view TAG, Message message);
    static void LogWarning(std::string_view TAG, Message message);
    static void LogError(std::string_view TAG, Message message);
    static void LogError(std::string_view TAG, Message message, const std::exception* ex);
    static void LogError(std::string_view TAG, Message message, const std::exception_ptr& ex);
    static void LogError(std::string_view TAG, Message message, std::nullptr_t) {
        LogError(TAG, message, static_cast<const std::exception*>(nullptr));
    }

    // The text the exception form composes: message, then " Ex: " and the failure's message.
    static std::string ComposeErrorText(Message message, const std::exception* ex);
    static std::string ComposeErrorText(Message message, const std::exception_ptr& ex);

    // Test seam: receives (TAG, composed text) of every LogError that has an exception form.
    using Capture = std::function<void(std::string_view TAG, const std::string& text)>;
    static void SetCaptureForTests(Capture capture);

private:
    // "[type] \t<dd-MM-yyyy HH:mm:ss.fff> \t[TAG] \tmessage". Only the developer switch calls it.
    static std::string ComposeLogMessage(std::string_view TAG, std::string_view type, std::string_view message);
    // Writes the composed line to stderr when the developer switch is on; never fails.
    static void ToStderr(std::string_view TAG, std::string_view type, std::string_view text) noexcept;
    friend struct LoggerTestAccess;
};

}  // namespace TessaryIPTV::JS::Common
