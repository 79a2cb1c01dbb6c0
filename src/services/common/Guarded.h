#pragma once
// The system's boundary rule, written once: an operation catches every failure, logs it under
// its class's TAG as "Error in <operation>" (always, or only while AppConfig DEBUG is set), and
// answers a neutral value. Operations differ only in the text, the neutral value and when they log.
//
//   return Guarded(TAG, "Error in getDeviceID", [&] { return ...; });            // logs, answers {}
//   return Guarded(TAG, "Error in getVersion", [&] { ... }, std::string("0.0.0.0"));
//   Guarded(TAG, "Error in play", [&] { ... }, LogWhen::Debug);                   // void body
//
// Inside a coroutine (whose body cannot be wrapped in a lambda, see tests/lint), write the catch
// block as one statement:   } catch (...) { LogFailure(TAG, "Error in play", LogWhen::Debug); }

#include <exception>
#include <string_view>
#include <type_traits>
#include <utility>

#include "services/common/AppConfig.h"
#include "services/common/Logger.h"

namespace TessaryIPTV::JS::Common {

enum class LogWhen { Always, Debug };

// Logs the failure being handled (std::current_exception()); call it from a catch block only.
inline void LogFailure(std::string_view TAG, std::string_view text, LogWhen when = LogWhen::Always) {
    if (when == LogWhen::Debug && !AppConfig::get_DEBUG()) return;
    Logger::LogError(TAG, text, std::current_exception());
}

// A body that answers nothing.
template <typename Body>
    requires std::is_void_v<std::invoke_result_t<Body&>>
void Guarded(std::string_view TAG, std::string_view text, Body&& body, LogWhen when = LogWhen::Always) {
    try {
        body();
    } catch (...) {
        LogFailure(TAG, text, when);
    }
}

// A body that answers a value; a failure answers neutral (value-initialised unless given).
template <typename Body, typename Result = std::invoke_result_t<Body&>>
    requires(!std::is_void_v<Result>)
Result Guarded(std::string_view TAG, std::string_view text, Body&& body, std::type_identity_t<Result> neutral = Result{},
               LogWhen when = LogWhen::Always) {
    try {
        return body();
    } catch (...) {
        LogFailure(TAG, text, when);
        return neutral;
    }
}

// The same, logging only while DEBUG, with a value-initialised neutral answer.
template <typename Body, typename Result = std::invoke_result_t<Body&>>
    requires(!std::is_void_v<Result>)
Result GuardedDebug(std::string_view TAG, std::string_view text, Body&& body) {
    return Guarded(TAG, text, std::forward<Body>(body), Result{}, LogWhen::Debug);
}

}  // namespace TessaryIPTV::JS::Common
