#include <exception>
#include <optional>
#include <regex>
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/core/Error.h"
#include "services/common/Logger.h"
#include "support/LogCapture.h"

namespace TessaryIPTV::JS::Common {

struct LoggerTestAccess {
    static std::string ComposeLogMessage(std::string_view TAG, std::string_view type, std::string_view message) {
        return Logger::ComposeLogMessage(TAG, type, message);
    }
};

}  // namespace TessaryIPTV::JS::Common

namespace {

using TessaryIPTV::JS::Common::Logger;
using TessaryIPTV::JS::Common::LoggerTestAccess;

constexpr std::string_view TAG = "LoggerTest";

class LoggerTest : public testing::Test {
protected:
    tests::LogCapture _log;
};

std::exception_ptr Failure(const std::string& what) {
    try {
        throw platform::Error(platform::ErrorKind::Io, what);
    } catch (...) {
        return std::current_exception();
    }
}

TEST_F(LoggerTest, ComposesMessageAndFailure) {
    const std::runtime_error boom("boom");
    struct Case { Logger::Message message; const std::exception* ex; const char* expected; };
    const Case cases[] = {
        {std::nullopt, nullptr, ""},
        {"Error in play", nullptr, "Error in play"},
        {std::nullopt, &boom, " Ex: boom"},
        {"Error in play", &boom, "Error in play Ex: boom"},
        {"", &boom, " Ex: boom"},
    };
    for (const auto& c : cases) EXPECT_EQ(Logger::ComposeErrorText(c.message, c.ex), c.expected) << c.expected;

    EXPECT_EQ(Logger::ComposeErrorText(std::nullopt, std::exception_ptr()), "");
    EXPECT_EQ(Logger::ComposeErrorText("Error in x", Failure("disk full")), "Error in x Ex: disk full");
    EXPECT_EQ(Logger::ComposeErrorText("Error in x", std::make_exception_ptr(42)), "Error in x Ex: unknown exception");
}

TEST_F(LoggerTest, CaptureSeesTheExceptionForms) {
    const std::runtime_error boom("boom");
    Logger::LogError(TAG, std::nullopt, std::exception_ptr());
    Logger::LogError(TAG, std::nullopt, static_cast<const std::exception*>(nullptr));
    Logger::LogError(TAG, "Error in readFile", &boom);
    try {
        throw std::logic_error("bad state");
    } catch (...) {
        Logger::LogError(TAG, "Error in seek", std::current_exception());
    }
    const auto logged = _log.Entries();
    ASSERT_EQ(logged.size(), 4u);
    EXPECT_EQ(logged[0].text, "");
    EXPECT_EQ(logged[1].text, "");
    EXPECT_EQ(logged[2].text, "Error in readFile Ex: boom");
    EXPECT_EQ(logged[3].text, "Error in seek Ex: bad state");
    for (const auto& entry : logged) EXPECT_EQ(entry.tag, TAG);
}

TEST_F(LoggerTest, PlainFormsComposeNothing) {
    Logger::LogInfo(TAG, "info");
    Logger::LogWarning(TAG, std::nullopt);
    Logger::LogError(TAG, "plain error");
    EXPECT_TRUE(_log.Entries().empty());
}

TEST_F(LoggerTest, LogLineLayout) {
    const std::string line = LoggerTestAccess::ComposeLogMessage(TAG, "Error", "Error in seek");
    static const std::regex Layout(R"(\[Error\] \t\d{2}-\d{2}-\d{4} \d{2}:\d{2}:\d{2}\.\d{3} \t\[LoggerTest\] \tError in seek)");
    EXPECT_TRUE(std::regex_match(line, Layout)) << line;
    EXPECT_TRUE(_log.Entries().empty());
}

}  // namespace
