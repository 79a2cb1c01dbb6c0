/*
 * Turns each logging call into a stderr line when the developer switch is on, and hands failure
 * texts to an installed capture. The LogError overloads that take an exception compose their text
 * first, then pass that one string to both outlets. The other calls go to stderr alone. The
 * capture is shared by all threads and guarded by one mutex; the stderr path takes no lock of its
 * own.
 */
#include "services/common/Logger.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <mutex>

namespace TessaryIPTV::JS::Common {

namespace {

std::mutex g_captureMutex;
Logger::Capture g_capture;

// The static is initialised once, even with several threads calling, so a later change to the
// variable has no effect. Only the exact value "1" turns the switch on.
bool StderrSwitchOn() {
    static const bool on = [] {
        const char* value = std::getenv("TESSARY_LOG_STDERR");
        return value != nullptr && std::string_view(value) == "1";
    }();
    return on;
}

// The capture runs with the mutex held, so it must not call SetCaptureForTests or log a failure
// itself: the mutex is not recursive.
void Deliver(std::string_view TAG, const std::string& text) {
    std::lock_guard lock(g_captureMutex);
    if (g_capture) g_capture(TAG, text);
}

// An exception_ptr can be read only by rethrowing it. present tells no failure apart from one
// whose message is empty.
std::string MessageOf(const std::exception_ptr& ex, bool& present) {
    present = static_cast<bool>(ex);
    if (!ex) return {};
    try {
        std::rethrow_exception(ex);
    } catch (const std::exception& e) {
        return e.what();
    } catch (...) {
        return "unknown exception";
    }
}

}  // namespace

void Logger::LogInfo(std::string_view TAG, Message message) { ToStderr(TAG, "Info", message.value_or("")); }
void Logger::LogWarning(std::string_view TAG, Message message) { ToStderr(TAG, "Warning", message.value_or("")); }
void Logger::LogError(std::string_view TAG, Message message) { ToStderr(TAG, "Error", message.value_or("")); }

std::string Logger::ComposeErrorText(Message message, const std::exception* ex) {
    std::string text;
    if (message) text.assign(*message);
    if (ex) {
        text += " Ex: ";
        text += ex->what();
    }
    return text;
}

// "Error in play" with a failure "disk full" gives "Error in play Ex: disk full"; without a
// message the text starts at " Ex: ".
std::string Logger::ComposeErrorText(Message message, const std::exception_ptr& ex) {
    std::string text;
    if (message) text.assign(*message);
    bool present = false;
    std::string inner = MessageOf(ex, present);
    if (present) {
        text += " Ex: ";
        text += inner;
    }
    return text;
}

void Logger::LogError(std::string_view TAG, Message message, const std::exception* ex) {
    const std::string text = ComposeErrorText(message, ex);
    ToStderr(TAG, "Error", text);
    Deliver(TAG, text);
}

void Logger::LogError(std::string_view TAG, Message message, const std::exception_ptr& ex) {
    const std::string text = ComposeErrorText(message, ex);
    ToStderr(TAG, "Error", text);
    Deliver(TAG, text);
}

void Logger::ToStderr(std::string_view TAG, std::string_view type, std::string_view text) noexcept {
    if (!StderrSwitchOn()) return;
    try {
        const std::string line = ComposeLogMessage(TAG, type, text) + '\n';
        std::fwrite(line.data(), 1, line.size(), stderr);  // one write per line, so lines stay whole
    } catch (...) {
        // A developer aid must not make a logging call fail.
    }
}

// An empty capture ends delivery.
void Logger::SetCaptureForTests(Capture capture) {
    std::lock_guard lock(g_captureMutex);
    g_capture = std::move(capture);
}

std::string Logger::ComposeLogMessage(std::string_view TAG, std::string_view type, std::string_view message) {
    using namespace std::chrono;
    const auto now = system_clock::now();
    const std::time_t seconds = system_clock::to_time_t(now);
    const auto millis = duration_cast<milliseconds>(now.time_since_epoch()).count() % 1000;
    std::tm local{};
    // Fills the caller's own buffer, so threads logging at once do not share a result.
    localtime_r(&seconds, &local);
    char stamp[64];
    // tm_mon counts from 0 and tm_year from 1900: 0 and 125 print as 01 and 2025.
    std::snprintf(stamp, sizeof stamp, "%02d-%02d-%04d %02d:%02d:%02d.%03d", local.tm_mday, local.tm_mon + 1,
                  local.tm_year + 1900, local.tm_hour, local.tm_min, local.tm_sec, static_cast<int>(millis));
    std::string line;
    line.append("[").append(type).append("]").append(" \t").append(stamp).append(" \t[");
    line.append(TAG).append("]").append(" \t").append(message);
    return line;
}

}  // namespace TessaryIPTV::JS::Common
