/*
 * Binds a small echoing object through BindScriptObject and checks that its method names, types,
 * values and failures come out the other side intact. The tests hold the object in a shared_ptr,
 * bind it, and then either compare the served method list with Describe() or call served.dispatch
 * with wire values and read the wire::Reply. The binding must not keep the object alive: the last
 * test drops its only shared_ptr and expects the next dispatch to fail.
 */
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/linux/web/ScriptObjectBinding.h"

namespace {

using platform::ScriptType;
using platform::ScriptValue;
namespace backend = platform::linux_backend;
namespace wire = platform::webext::wire;

// Echoes its one argument back, whatever its type; "fail" throws.
class EchoObject : public platform::IScriptObject {
public:
    platform::ScriptObjectDescription Describe() const override {
        platform::ScriptObjectDescription description;
        // Method names are built from the type, and the tests below call them by spelled-out names
        // such as "echoInt32", so a change to ToString's text breaks those calls.
        for (const ScriptType type : {ScriptType::Text, ScriptType::Bool, ScriptType::Int32, ScriptType::UInt32,
                                      ScriptType::Int64, ScriptType::Double, ScriptType::Float})
            description.methods.push_back({"echo" + std::string(platform::ToString(type)), {type}, type});
        description.methods.push_back({"fail", {}, ScriptType::Void});
        return description;
    }
    ScriptValue Invoke(std::string_view method, std::vector<ScriptValue> arguments) override {
        if (method == "fail") throw std::invalid_argument("refused");
        // at() throws std::out_of_range when the argument list is empty instead of reading past
        // its end.
        return arguments.at(0);
    }
};

TEST(ScriptObjectBinding, TheDescriptionTravelsWithTheSameTypesInTheSameOrder) {
    const auto object = std::make_shared<EchoObject>();
    const backend::ServedScriptObject served = backend::BindScriptObject(object);
    const auto described = object->Describe().methods;
    // Fatal on purpose: the loop indexes served.methods by the size of the described list.
    ASSERT_EQ(served.methods.size(), described.size());
    for (std::size_t i = 0; i < described.size(); ++i) {
        EXPECT_EQ(served.methods[i].name, described[i].name);
        EXPECT_EQ(backend::FromWireType(served.methods[i].result), described[i].result) << described[i].name;
        ASSERT_EQ(served.methods[i].arguments.size(), described[i].parameters.size());
        for (std::size_t p = 0; p < described[i].parameters.size(); ++p)
            EXPECT_EQ(backend::FromWireType(served.methods[i].arguments[p]), described[i].parameters[p]);
    }
}

// The two value types order their alternatives differently: every type must keep its value.
TEST(ScriptObjectBinding, EveryValueTypeCrossesBothWaysUnchanged) {
    const auto object = std::make_shared<EchoObject>();
    const backend::ServedScriptObject served = backend::BindScriptObject(object);
    // The numbers are picked so that a wrong type shows: 4000000000 is above the int32 maximum and
    // -9000000000 does not fit in 32 bits. 0.25 and 1.5 are exact in binary, so comparing them
    // with == is fair.
    const std::vector<std::pair<std::string, wire::Value>> cases{
        {"echoText", std::string("it's \"null\"")}, {"echoBool", true},
        {"echoInt32", std::int32_t{-7}},             {"echoUInt32", std::uint32_t{4000000000u}},
        {"echoInt64", std::int64_t{-9000000000}},    {"echoDouble", 0.25},
        {"echoFloat", 1.5f},
    };
    for (const auto& [method, value] : cases) {
        std::vector<wire::Value> arguments{value};
        const wire::Reply reply = served.dispatch("Echo", method, arguments);
        ASSERT_TRUE(reply.ok) << method << ": " << reply.failure;
        EXPECT_EQ(reply.value, value) << method;
        // Checks the conversions without a dispatch: wire value to script value, its type, and
        // back to the wire type the value started with.
        EXPECT_EQ(backend::ToWireType(platform::TypeOf(backend::FromWireValue(value))), wire::TypeOf(value)) << method;
    }
}

TEST(ScriptObjectBinding, ACallAfterTheObjectIsGoneFailsAndAThrowReachesTheServer) {
    auto object = std::make_shared<EchoObject>();
    const backend::ServedScriptObject served = backend::BindScriptObject(object);
    std::vector<wire::Value> none;
    // An exception from Invoke passes through dispatch; it is not turned into a failed Reply,
    // unlike the call on a vanished object below.
    EXPECT_THROW(served.dispatch("Echo", "fail", none), std::invalid_argument);
    object.reset();
    std::vector<wire::Value> arguments{std::string("x")};
    const wire::Reply reply = served.dispatch("Echo", "echoText", arguments);
    EXPECT_FALSE(reply.ok);
    EXPECT_NE(reply.failure.find("Echo"), std::string::npos) << reply.failure;
}

}  // namespace
