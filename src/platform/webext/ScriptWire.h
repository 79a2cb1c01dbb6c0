#pragma once
// The wire format of the synchronous script calls between the web-process extension and the UI
// process. Header-only and free of project libraries: the extension, which links none of them,
// compiles it on its own, and the UI side includes the same text.
//
// A frame is a 32-bit little-endian payload length followed by the payload. The first frame of a
// connection is the hello: the per-run secret, nothing else. After it, each request frame is
// answered by exactly one reply frame, in order.
//   request: text object, text method, u32 count, count values
//   reply:   u8 status (0 success, 1 failure), then one value (success) or a text (failure)
//   value:   u8 type, then text: u32 length and the bytes; int32, uint32, float: 4 bytes;
//            int64, double: 8 bytes; bool: 1 byte; void: nothing
// Numbers are little-endian; float and double travel as their IEEE bits.

#include <bit>
#include <cstdint>
#include <cstring>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

namespace platform::webext::wire {

// The order is the index of Value's alternatives, and the tag on the wire.
enum class Type : std::uint8_t { Void = 0, String, Int32, UInt32, Int64, Double, Float, Bool };
inline constexpr std::uint8_t kTypeCount = 8;

using Value = std::variant<std::monostate, std::string, std::int32_t, std::uint32_t, std::int64_t, double, float, bool>;

inline Type TypeOf(const Value& value) noexcept { return static_cast<Type>(value.index()); }
inline bool IsType(std::uint8_t tag) noexcept { return tag < kTypeCount; }

inline const char* TypeName(Type type) noexcept {
    switch (type) {
        case Type::Void: return "void";
        case Type::String: return "string";
        case Type::Int32: return "int32";
        case Type::UInt32: return "uint32";
        case Type::Int64: return "int64";
        case Type::Double: return "double";
        case Type::Float: return "float";
        case Type::Bool: return "bool";
    }
    return "unknown";
}

// A payload larger than this ends the connection: nothing the system sends comes near it.
inline constexpr std::uint32_t kMaxFrame = 64u << 20;
// Before the hello has been accepted only a frame of this size is read.
inline constexpr std::uint32_t kMaxHelloFrame = 256;
inline constexpr std::size_t kSecretSize = 32;

class ProtocolError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

struct Request {
    std::string object;
    std::string method;
    std::vector<Value> arguments;
};

struct Reply {
    bool ok = true;
    Value value;
    std::string failure;

    static Reply Success(Value value) { return Reply{true, std::move(value), {}}; }
    static Reply Failure(std::string text) { return Reply{false, {}, std::move(text)}; }
};

class Writer {
public:
    void U8(std::uint8_t value) { _bytes.push_back(static_cast<char>(value)); }
    void U32(std::uint32_t value) {
        for (int shift = 0; shift < 32; shift += 8) U8(static_cast<std::uint8_t>(value >> shift));
    }
    void U64(std::uint64_t value) {
        for (int shift = 0; shift < 64; shift += 8) U8(static_cast<std::uint8_t>(value >> shift));
    }
    void Text(std::string_view text) {
        if (text.size() > kMaxFrame) throw ProtocolError("text too long for a frame");
        U32(static_cast<std::uint32_t>(text.size()));
        _bytes.append(text);
    }
    void Put(const Value& value) {
        U8(static_cast<std::uint8_t>(TypeOf(value)));
        std::visit(
            [this](const auto& v) {
                using T = std::decay_t<decltype(v)>;
                if constexpr (std::is_same_v<T, std::string>) Text(v);
                else if constexpr (std::is_same_v<T, std::int32_t>) U32(static_cast<std::uint32_t>(v));
                else if constexpr (std::is_same_v<T, std::uint32_t>) U32(v);
                else if constexpr (std::is_same_v<T, std::int64_t>) U64(static_cast<std::uint64_t>(v));
                else if constexpr (std::is_same_v<T, double>) U64(std::bit_cast<std::uint64_t>(v));
                else if constexpr (std::is_same_v<T, float>) U32(std::bit_cast<std::uint32_t>(v));
                else if constexpr (std::is_same_v<T, bool>) U8(v ? 1 : 0);
            },
            value);
    }
    std::string Take() { return std::move(_bytes); }

private:
    std::string _bytes;
};

// Reads a payload; running past its end, an unknown type or a bool other than 0 or 1 throws
// ProtocolError.
class Reader {
public:
    explicit Reader(std::string_view bytes) : _bytes(bytes) {}

    std::uint8_t U8() { return static_cast<std::uint8_t>(Take(1)[0]); }
    std::uint32_t U32() {
        const auto bytes = Take(4);
        std::uint32_t value = 0;
        for (int i = 3; i >= 0; --i) value = (value << 8) | static_cast<std::uint8_t>(bytes[i]);
        return value;
    }
    std::uint64_t U64() {
        const auto bytes = Take(8);
        std::uint64_t value = 0;
        for (int i = 7; i >= 0; --i) value = (value << 8) | static_cast<std::uint8_t>(bytes[i]);
        return value;
    }
    std::string Text() { return std::string(Take(U32())); }
    Value Get() {
        const std::uint8_t tag = U8();
        if (!IsType(tag)) throw ProtocolError("unknown value type " + std::to_string(tag));
        switch (static_cast<Type>(tag)) {
            case Type::Void: return std::monostate{};
            case Type::String: return Text();
            case Type::Int32: return static_cast<std::int32_t>(U32());
            case Type::UInt32: return U32();
            case Type::Int64: return static_cast<std::int64_t>(U64());
            case Type::Double: return std::bit_cast<double>(U64());
            case Type::Float: return std::bit_cast<float>(U32());
            case Type::Bool: {
                const std::uint8_t flag = U8();
                if (flag > 1) throw ProtocolError("bool value out of range");
                return flag == 1;
            }
        }
        throw ProtocolError("unknown value type");
    }
    // The payload must end here: trailing bytes are a fault of the sender.
    void End() const {
        if (_position != _bytes.size()) throw ProtocolError("trailing bytes in a frame");
    }

private:
    std::string_view Take(std::size_t count) {
        if (_bytes.size() - _position < count) throw ProtocolError("frame ends early");
        const auto part = _bytes.substr(_position, count);
        _position += count;
        return part;
    }

    std::string_view _bytes;
    std::size_t _position = 0;
};

inline std::string EncodeRequest(const Request& request) {
    Writer writer;
    writer.Text(request.object);
    writer.Text(request.method);
    writer.U32(static_cast<std::uint32_t>(request.arguments.size()));
    for (const auto& argument : request.arguments) writer.Put(argument);
    return writer.Take();
}

inline Request DecodeRequest(std::string_view payload) {
    Reader reader(payload);
    Request request;
    request.object = reader.Text();
    request.method = reader.Text();
    const std::uint32_t count = reader.U32();
    // Each value takes at least its tag byte, so a count beyond the payload is a lie.
    if (count > payload.size()) throw ProtocolError("argument count beyond the frame");
    request.arguments.reserve(count);
    for (std::uint32_t i = 0; i < count; ++i) request.arguments.push_back(reader.Get());
    reader.End();
    return request;
}

inline std::string EncodeReply(const Reply& reply) {
    Writer writer;
    writer.U8(reply.ok ? 0 : 1);
    if (reply.ok)
        writer.Put(reply.value);
    else
        writer.Text(reply.failure);
    return writer.Take();
}

inline Reply DecodeReply(std::string_view payload) {
    Reader reader(payload);
    const std::uint8_t status = reader.U8();
    if (status > 1) throw ProtocolError("unknown reply status");
    Reply reply = status == 0 ? Reply::Success(reader.Get()) : Reply::Failure(reader.Text());
    reader.End();
    return reply;
}

// The payload with its length in front.
inline std::string Frame(std::string_view payload) {
    if (payload.size() > kMaxFrame) throw ProtocolError("frame too large");
    Writer writer;
    writer.U32(static_cast<std::uint32_t>(payload.size()));
    std::string framed = writer.Take();
    framed.append(payload);
    return framed;
}

// Collects bytes as they arrive and hands out whole payloads.
class FrameBuffer {
public:
    void Append(const char* data, std::size_t size) { _bytes.append(data, size); }

    // The next whole payload, or nothing while it is incomplete. A length over limit throws
    // ProtocolError before its bytes are waited for.
    std::optional<std::string> Next(std::uint32_t limit) {
        if (_bytes.size() - _start < 4) return std::nullopt;
        const std::uint32_t length = Reader(std::string_view(_bytes).substr(_start, 4)).U32();
        if (length > limit) throw ProtocolError("frame of " + std::to_string(length) + " bytes over the limit");
        if (_bytes.size() - _start - 4 < length) return std::nullopt;
        std::string payload = _bytes.substr(_start + 4, length);
        _start += 4 + length;
        // Consumed bytes go once they are half the buffer, so a long connection stays small.
        if (_start * 2 >= _bytes.size()) {
            _bytes.erase(0, _start);
            _start = 0;
        }
        return payload;
    }

    bool Empty() const noexcept { return _bytes.size() == _start; }

private:
    std::string _bytes;
    std::size_t _start = 0;
};

}  // namespace platform::webext::wire
