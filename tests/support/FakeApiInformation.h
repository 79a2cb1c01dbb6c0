#pragma once
// Feature-test answers under a test's control: a name is present when the test listed it.
// Installed for the whole process while a FakeApiInformationScope lives.

#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <string_view>

#include "platform/ui/IApiInformation.h"

namespace tests {

class FakeApiInformation : public platform::IApiInformation {
public:
    // "Type" for a type, "Type/Member" for an event, method, property or enumeration value.
    void Offer(std::string name) {
        std::lock_guard lock(_mutex);
        _present.insert(std::move(name));
    }
    void Withdraw(const std::string& name) {
        std::lock_guard lock(_mutex);
        _present.erase(name);
    }

    bool IsTypePresent(std::string_view typeName) const override { return Has(std::string(typeName)); }
    bool IsEventPresent(std::string_view type, std::string_view name) const override {
        return Has(Join(type, name));
    }
    bool IsMethodPresent(std::string_view type, std::string_view name) const override {
        return Has(Join(type, name));
    }
    bool IsPropertyPresent(std::string_view type, std::string_view name) const override {
        return Has(Join(type, name));
    }
    bool IsEnumNamedValuePresent(std::string_view type, std::string_view name) const override {
        return Has(Join(type, name));
    }

private:
    static std::string Join(std::string_view type, std::string_view member) {
        return std::string(type) + "/" + std::string(member);
    }
    bool Has(const std::string& name) const {
        std::lock_guard lock(_mutex);
        return _present.count(name) != 0;
    }

    mutable std::mutex _mutex;
    std::set<std::string> _present;
};

class FakeApiInformationScope {
public:
    FakeApiInformationScope() : api(std::make_shared<FakeApiInformation>()) {
        platform::ApiInformation::SetForTests(api);
    }
    ~FakeApiInformationScope() { platform::ApiInformation::SetForTests(nullptr); }
    FakeApiInformationScope(const FakeApiInformationScope&) = delete;
    FakeApiInformationScope& operator=(const FakeApiInformationScope&) = delete;

    std::shared_ptr<FakeApiInformation> api;
};

}  // namespace tests
