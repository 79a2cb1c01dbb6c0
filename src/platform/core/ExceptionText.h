#pragma once
// The text of a caught failure: its what() for a standard exception, else the fallback given.

#include <exception>
#include <string>
#include <string_view>

namespace platform {

inline std::string ExceptionText(const std::exception_ptr& failure, std::string_view fallback) {
    try {
        if (failure) std::rethrow_exception(failure);
    } catch (const std::exception& e) {
        return e.what();
    } catch (...) {
    }
    return std::string(fallback);
}

}  // namespace platform
