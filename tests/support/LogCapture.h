#pragma once
// Collects what the failure handlers log while it lives, and sets AppConfig's DEBUG flag for the
// same span. Both the capture and the flag are restored on destruction, also when an assertion
// ends the test early.

#include <algorithm>
#include <cstddef>
#include <mutex>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "services/common/AppConfig.h"
#include "services/common/Logger.h"

namespace tests {

class LogCapture {
public:
    struct Entry {
        std::string tag;
        std::string text;
    };

    explicit LogCapture(bool debug = false) : _previousDebug(TessaryIPTV::JS::AppConfig::get_DEBUG()) {
        TessaryIPTV::JS::AppConfig::put_DEBUG(debug);
        TessaryIPTV::JS::Common::Logger::SetCaptureForTests([this](std::string_view tag, const std::string& text) {
            std::lock_guard lock(_mutex);
            _entries.push_back({std::string(tag), text});
        });
    }
    ~LogCapture() {
        TessaryIPTV::JS::Common::Logger::SetCaptureForTests(nullptr);
        TessaryIPTV::JS::AppConfig::put_DEBUG(_previousDebug);
    }
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    std::vector<Entry> Entries() const {
        std::lock_guard lock(_mutex);
        return _entries;
    }
    // The composed texts, in the order they were logged.
    std::vector<std::string> Texts() const {
        std::vector<std::string> texts;
        for (auto& e : Entries()) texts.push_back(std::move(e.text));
        return texts;
    }
    // How many texts begin with prefix ("Error in X" matches "Error in X Ex: ...").
    std::size_t Count(std::string_view prefix) const {
        const auto texts = Texts();
        return static_cast<std::size_t>(
            std::count_if(texts.begin(), texts.end(), [&](const std::string& t) { return t.starts_with(prefix); }));
    }
    bool Has(std::string_view prefix) const { return Count(prefix) > 0; }
    void Clear() {
        std::lock_guard lock(_mutex);
        _entries.clear();
    }

private:
    bool _previousDebug;
    mutable std::mutex _mutex;
    std::vector<Entry> _entries;
};

}  // namespace tests
