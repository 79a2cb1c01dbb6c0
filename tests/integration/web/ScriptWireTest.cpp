// The wire format of the script calls: values, requests and replies survive the trip byte for
// byte, malformed payloads are refused, frames reassemble however the stream splits them, the
// initialisation data round-trips through its GVariant, and numbers convert as JavaScript does.

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

#include "platform/linux/GLibHandles.h"
#include "platform/webext/JsNumbers.h"
#include "platform/webext/ScriptInitData.h"
#include "platform/webext/ScriptWire.h"

namespace {

namespace wire = platform::webext::wire;
using platform::linux_backend::TakeVariant;

// Equal as the wire sees them: doubles and floats by their bits, so NaN and -0 count.
bool SameValue(const wire::Value& a, const wire::Value& b) {
    // Values of different types are never equal here, and the std::get calls on b below rely on a
    // and b holding the same alternative.
    if (a.index() != b.index()) return false;
    // With == a NaN would differ from itself and -0.0 would equal 0.0; comparing the bytes avoids
    // both.
    if (auto* d = std::get_if<double>(&a)) return std::memcmp(d, &std::get<double>(b), sizeof(double)) == 0;
    if (auto* f = std::get_if<float>(&a)) return std::memcmp(f, &std::get<float>(b), sizeof(float)) == 0;
    return a == b;
}

// Edge values for the types. The string with a nul inside needs its explicit length of 10, or the
// constructor would stop after "nul". The 70000-character string is longer than a 16-bit length
// could express, and 5e-324 is the smallest subnormal double.
const std::vector<wire::Value> kValues = {
    std::monostate{},
    std::string(),
    std::string("plain"),
    std::string("nul\0inside", 10),
    std::string("\xff\xfe not UTF-8"),
    std::string(70000, 'x'),
    std::numeric_limits<std::int32_t>::min(),
    std::int32_t{-1},
    std::numeric_limits<std::uint32_t>::max(),
    std::numeric_limits<std::int64_t>::min(),
    std::numeric_limits<std::int64_t>::max(),
    -0.0,
    std::numeric_limits<double>::quiet_NaN(),
    std::numeric_limits<double>::infinity(),
    5e-324,
    1.5f,
    -std::numeric_limits<float>::max(),
    true,
    false,
};

TEST(ScriptWire, EveryValueRoundTripsInRequestsAndReplies) {
    // All values travel in one request, so a value decoded with the wrong length also spoils the
    // ones behind it.
    const wire::Request request{"PlayerInterface1", "play", kValues};
    const auto decoded = wire::DecodeRequest(wire::EncodeRequest(request));
    EXPECT_EQ(decoded.object, request.object);
    EXPECT_EQ(decoded.method, request.method);
    ASSERT_EQ(decoded.arguments.size(), kValues.size());
    for (std::size_t i = 0; i < kValues.size(); ++i) {
        EXPECT_TRUE(SameValue(decoded.arguments[i], kValues[i])) << "argument " << i;
        EXPECT_EQ(wire::TypeOf(decoded.arguments[i]), wire::TypeOf(kValues[i])) << "argument " << i;
        // A reply carries a single value, so each one is encoded and decoded in a reply of its
        // own.
        const auto reply = wire::DecodeReply(wire::EncodeReply(wire::Reply::Success(kValues[i])));
        EXPECT_TRUE(reply.ok);
        EXPECT_TRUE(SameValue(reply.value, kValues[i])) << "reply " << i;
    }
    const auto failure = wire::DecodeReply(wire::EncodeReply(wire::Reply::Failure("it went wrong")));
    EXPECT_FALSE(failure.ok);
    EXPECT_EQ(failure.failure, "it went wrong");
}

TEST(ScriptWire, MalformedPayloadsAreRefused) {
    // The bool comes last on purpose: the final byte is its value and the byte before it its type
    // tag, which the edits below overwrite by position.
    const std::string good = wire::EncodeRequest({"A", "b", {std::int32_t{1}, true}});
    struct Case {
        const char* label;
        std::string payload;
        bool reply;
    };
    std::string badBool = good;
    badBool.back() = 2;
    std::string badType = good;
    badType[badType.size() - 2] = 42;  // the bool's tag
    // Without arguments the request ends in its four-byte argument count. The bytes ff ff ff 7f,
    // lowest first, make that 2147483647 arguments with nothing behind them.
    std::string hugeCount = wire::EncodeRequest({"A", "b", {}});
    hugeCount.replace(hugeCount.size() - 4, 4, "\xff\xff\xff\x7f");
    // Payloads with nul bytes state their length, as a plain literal would end at the first nul.
    // In the last case a status byte and the length 5 are followed by just two characters, seven
    // bytes in all; its literal is in two pieces because "\x00ab" would be read as one hex escape.
    const Case cases[] = {
        {"empty", "", false},
        {"cut in the object name", good.substr(0, 3), false},
        {"cut in the last value", good.substr(0, good.size() - 1), false},
        {"a byte too many", good + "x", false},
        {"bool other than 0 or 1", badBool, false},
        {"unknown value type", badType, false},
        {"count beyond the frame", hugeCount, false},
        {"unknown reply status", std::string("\x02", 1), true},
        {"reply without its value", std::string("\x00", 1), true},
        {"failure text cut", std::string("\x01\x05\x00\x00\x00" "ab", 7), true},
    };
    // The reply flag selects the decoder, since the same bytes mean different things to
    // DecodeRequest and DecodeReply.
    for (const auto& c : cases) {
        if (c.reply)
            EXPECT_THROW(wire::DecodeReply(c.payload), wire::ProtocolError) << c.label;
        else
            EXPECT_THROW(wire::DecodeRequest(c.payload), wire::ProtocolError) << c.label;
    }
}

TEST(ScriptWire, FramesReassembleHoweverTheStreamSplitsThem) {
    // The empty payload must come out as an entry of its own, so Next has to tell an empty frame
    // from no frame yet. The 5000-byte one cannot fit into a single chunk of 4096.
    const std::vector<std::string> payloads = {"first", "", std::string(5000, 'y'), "last"};
    std::string stream;
    for (const auto& p : payloads) stream += wire::Frame(p);
    // Chunks of 1 and 3 bytes split even the four-byte length header. The last size delivers the
    // whole stream in one Append, so Next must be called until it has nothing left, not once per
    // Append.
    for (std::size_t chunk : {std::size_t{1}, std::size_t{3}, std::size_t{4096}, stream.size()}) {
        wire::FrameBuffer buffer;
        std::vector<std::string> got;
        for (std::size_t at = 0; at < stream.size(); at += chunk) {
            // The last chunk is usually shorter: the stream has 5009 payload bytes and four
            // headers, 5025 in all, so with chunks of 4096 the second Append gets 929 bytes.
            buffer.Append(stream.data() + at, std::min(chunk, stream.size() - at));
            while (auto payload = buffer.Next(wire::kMaxFrame)) got.push_back(*payload);
        }
        EXPECT_EQ(got, payloads) << "chunks of " << chunk;
        EXPECT_TRUE(buffer.Empty());
    }
}

TEST(ScriptWire, ALengthOverTheLimitIsRefusedBeforeItsBytesArrive) {
    wire::FrameBuffer buffer;
    // Just the four length bytes, announcing 300, are handed over. Next can therefore refuse on
    // the length alone, which also means that kMaxHelloFrame has to stay below 300.
    const std::string header = wire::Frame(std::string(300, 'z')).substr(0, 4);
    buffer.Append(header.data(), header.size());
    EXPECT_THROW(buffer.Next(wire::kMaxHelloFrame), wire::ProtocolError);
}

TEST(ScriptInitData, RoundTripsThroughItsVariant) {
    // The secret starts with a nul and ends in a byte that is not valid UTF-8, so it has to travel
    // as counted bytes and not as a C string. The objects include one without methods, and methods
    // without arguments.
    const platform::webext::InitData data{
        "/run/user/1000/x/call.sock",
        std::string("\0\x01secret\xff", 9),
        {{"WebInterface", {{"getDeviceID", {}, wire::Type::String}, {"onAppLoaded", {wire::Type::String}, wire::Type::Void}}},
         {"PlayerInterface1",
          {{"play", {wire::Type::String, wire::Type::Double}, wire::Type::Void},
           {"setSoundLevelRatio", {wire::Type::Float}, wire::Type::Bool},
           {"all", {wire::Type::Int32, wire::Type::UInt32, wire::Type::Int64, wire::Type::Bool}, wire::Type::Int64}}},
         {"Empty", {}}}};
    const auto variant = TakeVariant(platform::webext::ToVariant(data), "ToVariant");
    const auto back = platform::webext::FromVariant(variant.get());
    // Fatal, because back is dereferenced from here on.
    ASSERT_TRUE(back);
    EXPECT_EQ(back->socketPath, data.socketPath);
    EXPECT_EQ(back->secret, data.secret);
    ASSERT_EQ(back->objects.size(), data.objects.size());
    for (std::size_t i = 0; i < data.objects.size(); ++i) {
        EXPECT_EQ(back->objects[i].name, data.objects[i].name);
        ASSERT_EQ(back->objects[i].methods.size(), data.objects[i].methods.size());
        for (std::size_t j = 0; j < data.objects[i].methods.size(); ++j) {
            EXPECT_EQ(back->objects[i].methods[j].name, data.objects[i].methods[j].name);
            EXPECT_EQ(back->objects[i].methods[j].arguments, data.objects[i].methods[j].arguments);
            EXPECT_EQ(back->objects[i].methods[j].result, data.objects[i].methods[j].result);
        }
    }
}

TEST(ScriptInitData, AnotherShapeOrAnUnknownTypeGivesNothing) {
    const auto wrongShape = TakeVariant(g_variant_new("(ss)", "a", "b"), "g_variant_new");
    EXPECT_FALSE(platform::webext::FromVariant(wrongShape.get()));
    EXPECT_FALSE(platform::webext::FromVariant(nullptr));
    // The cast makes a type number that the reader does not know. ToVariant still has to write it
    // out, so that the refusal tested is the one in FromVariant.
    const platform::webext::InitData bad{"/s", "k", {{"O", {{"m", {static_cast<wire::Type>(9)}, wire::Type::Void}}}}};
    const auto unknownType = TakeVariant(platform::webext::ToVariant(bad), "ToVariant");
    EXPECT_FALSE(platform::webext::FromVariant(unknownType.get()));
}

TEST(JsNumbers, ConvertAsJavaScriptDoes) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    struct Case {
        double number;
        std::int32_t int32;
        std::uint32_t uint32;
        std::int64_t int64;
    };
    // Fractions are cut toward zero. The 32-bit results then wrap modulo 2^32: 4294967301 becomes
    // 5, and -1.9 becomes -1, which is 4294967295 unsigned. The 64-bit result does not wrap but
    // stops at its limits, as 1e20 shows, while NaN and the infinities give 0 for all three.
    // 9007199254740993 has no double of its own and is already 9007199254740992, or 2^53, when the
    // conversion sees it; its low 32 bits are zero.
    const Case cases[] = {
        {0, 0, 0, 0},
        {-0.0, 0, 0, 0},
        {1.9, 1, 1, 1},
        {-1.9, -1, 4294967295u, -1},
        {2147483648.0, -2147483647 - 1, 2147483648u, 2147483648},
        {4294967296.0 + 5, 5, 5, 4294967301},
        {-4294967296.0 - 5, -5, 4294967291u, -4294967301},
        {9007199254740993.0, 0, 0, 9007199254740992},
        {1e20, 1661992960, 1661992960u, std::numeric_limits<std::int64_t>::max()},
        {-1e20, -1661992960, 2632974336u, std::numeric_limits<std::int64_t>::min()},
        {nan, 0, 0, 0},
        {inf, 0, 0, 0},
        {-inf, 0, 0, 0},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(platform::webext::JsToInt32(c.number), c.int32) << c.number;
        EXPECT_EQ(platform::webext::JsToUint32(c.number), c.uint32) << c.number;
        EXPECT_EQ(platform::webext::JsToInt64(c.number), c.int64) << c.number;
    }
}

}  // namespace
