// Makes one call of each logging form, for the test of the logger's developer switch: that test
// runs this program with and without TESSARY_LOG_STDERR and reads what it writes to stderr.

#include <exception>
#include <optional>
#include <stdexcept>

#include "services/common/Logger.h"

int main() {
    using TessaryIPTV::JS::Common::Logger;
    constexpr std::string_view TAG = "LoggerProbe";
    Logger::LogInfo(TAG, "loaded 3 items");
    Logger::LogWarning(TAG, std::nullopt);
    Logger::LogError(TAG, "plain error");
    const std::runtime_error boom("boom");
    Logger::LogError(TAG, "Error in readFile", &boom);
    Logger::LogError(TAG, "Error in seek", std::make_exception_ptr(std::logic_error("bad state")));
    return 0;
}
