/*
 * Registers a factory for the main page type whose pages carry the dispatcher and report an empty
 * size.
 */
#include "host/module/StandInPage.h"

#include <memory>

#include "host/Frame.h"

namespace TessaryIPTV::Program {

namespace {

class StandInPage final : public platform::IPage {
public:
    explicit StandInPage(platform::IUiDispatcher& dispatcher) : _dispatcher(dispatcher) {}
    platform::IUiDispatcher& Dispatcher() override { return _dispatcher; }
    platform::ElementSize ActualSize() const override { return {}; }  // nothing laid out

private:
    platform::IUiDispatcher& _dispatcher;
};

}  // namespace

void RegisterStandInPage(platform::IUiDispatcher& dispatcher) {
    // The dispatcher is captured by reference, so it must outlive both the registration and the
    // pages made from it. The string argument is ignored.
    RegisterPageFactory(MainPageTypeName, [&dispatcher](const std::string&) -> std::shared_ptr<platform::IPage> {
        return std::make_shared<StandInPage>(dispatcher);
    });
}

}  // namespace TessaryIPTV::Program
