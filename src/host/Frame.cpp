/*
 * Keeps a process-wide, mutex-guarded map of page factories and uses it to replace a frame's
 * content.
 */
#include "host/Frame.h"

#include <map>
#include <mutex>

namespace TessaryIPTV {

namespace {

struct Factories {
    std::mutex mutex;
    std::map<std::string, PageFactory, std::less<>> byType;
};

Factories& TheFactories() {
    static Factories factories;
    return factories;
}

// Returns a copy of the factory, so it runs after the lock is released and may itself register
// pages; an unknown name gives an empty function.
PageFactory FindFactory(std::string_view pageTypeName) {
    auto& factories = TheFactories();
    std::lock_guard lock(factories.mutex);
    const auto found = factories.byType.find(pageTypeName);
    return found == factories.byType.end() ? PageFactory{} : found->second;
}

}  // namespace

void RegisterPageFactory(std::string_view pageTypeName, PageFactory factory) {
    auto& factories = TheFactories();
    std::lock_guard lock(factories.mutex);
    factories.byType[std::string(pageTypeName)] = std::move(factory);
}

bool Frame::Navigate(std::string_view pageTypeName, const std::string& parameter) {
    std::shared_ptr<platform::IPage> page;
    if (const auto factory = FindFactory(pageTypeName)) {
        try {
            page = factory(parameter);
        } catch (...) {
            page.reset();
        }
    }
    // An unknown type, a throwing factory and one that returns null all end here, before _content
    // is touched.
    if (!page) {
        if (_navigationFailed) _navigationFailed(std::string(pageTypeName));
        return false;
    }
    _content = std::move(page);
    return true;
}

}  // namespace TessaryIPTV
