/*
 * Wraps OpenSSL's one-shot digest, its fetched MAC interface and its block encoder in functions
 * that return plain values. Any OpenSSL step that reports failure, or a digest of unexpected
 * length, becomes an Error of kind Unavailable, so callers never receive a partial result. No
 * state is kept between calls.
 */
#include "platform/crypto/Crypto.h"

#include <memory>
#include <type_traits>

#include <openssl/core_names.h>
#include <openssl/evp.h>

#include "platform/core/Error.h"

namespace platform {

namespace {

// The release function is part of the deleter's type: integral_constant converts to the function
// pointer when called, so the deleter needs no stored pointer.
template <typename T, void (*Release)(T*)>
using Owned = std::unique_ptr<T, std::integral_constant<decltype(Release), Release>>;

using MacAlgorithm = Owned<EVP_MAC, EVP_MAC_free>;
using MacContext = Owned<EVP_MAC_CTX, EVP_MAC_CTX_free>;

const unsigned char* BytesOf(std::string_view bytes) noexcept {
    return reinterpret_cast<const unsigned char*>(bytes.data());
}

[[noreturn]] void Fail(const char* what) {
    throw Error(ErrorKind::Unavailable, std::string("OpenSSL: ") + what + " failed");
}

// EVP_EncodeBlock takes an int length; whole groups of three bytes keep the chunks seamless.
constexpr std::size_t Base64ChunkBytes = 3 * (1u << 20);

}  // namespace

std::array<std::uint8_t, Md5HashLength> Md5(std::string_view bytes) {
    std::array<std::uint8_t, Md5HashLength> digest{};
    unsigned int length = 0;
    if (EVP_Digest(bytes.data(), bytes.size(), digest.data(), &length, EVP_md5(), nullptr) != 1 ||
        length != digest.size())
        Fail("MD5 digest");
    return digest;
}

std::array<std::uint8_t, 32> HmacSha256(std::string_view key, std::string_view message) {
    MacAlgorithm mac(EVP_MAC_fetch(nullptr, "HMAC", nullptr));
    if (!mac) Fail("HMAC fetch");
    // Declared after mac, so it is freed before it on every exit, including a throw from Fail.
    MacContext context(EVP_MAC_CTX_new(mac.get()));
    if (!context) Fail("HMAC context");

    // A writable array because the parameter constructor takes a non-const char pointer. The
    // parameter refers to this buffer, so it must outlive EVP_MAC_init; the length 0 passed with
    // it means the string is measured up to its NUL.
    char digestName[] = "SHA256";
    const OSSL_PARAM params[] = {
        OSSL_PARAM_construct_utf8_string(OSSL_MAC_PARAM_DIGEST, digestName, 0),
        OSSL_PARAM_construct_end(),
    };
    // A zero-length key is legal for HMAC; OpenSSL wants a non-null pointer for it.
    static const unsigned char emptyKey[1] = {0};
    const unsigned char* keyBytes = key.empty() ? emptyKey : BytesOf(key);
    if (EVP_MAC_init(context.get(), keyBytes, key.size(), params) != 1) Fail("HMAC init");
    if (EVP_MAC_update(context.get(), BytesOf(message), message.size()) != 1) Fail("HMAC update");

    std::array<std::uint8_t, 32> result{};
    std::size_t length = 0;
    if (EVP_MAC_final(context.get(), result.data(), &length, result.size()) != 1 || length != result.size())
        Fail("HMAC final");
    return result;
}

std::string Base64Encode(std::string_view bytes) {
    // EVP_EncodeBlock ends each chunk with a NUL, hence the one spare byte.
    std::string encoded((bytes.size() + 2) / 3 * 4 + 1, '\0');
    // Four input bytes give (4 + 2) / 3 * 4 + 1 = 9 bytes of room: eight characters and the NUL.
    auto* out = reinterpret_cast<unsigned char*>(encoded.data());
    std::size_t length = 0;
    for (std::size_t offset = 0; offset < bytes.size(); offset += Base64ChunkBytes) {
        const std::string_view chunk = bytes.substr(offset, Base64ChunkBytes);
        // A full chunk of 3,145,728 bytes writes 4,194,304 characters without padding, so only the
        // last chunk can end in "=". The returned count leaves out the NUL, which the next chunk
        // therefore overwrites.
        const int written = EVP_EncodeBlock(out + length, BytesOf(chunk), static_cast<int>(chunk.size()));
        if (written < 0) Fail("Base64 encoding");
        length += static_cast<std::size_t>(written);
    }
    // Drops the spare byte; empty input skips the loop and ends as an empty string.
    encoded.resize(length);
    return encoded;
}

std::string Base64Encode(std::span<const std::uint8_t> bytes) {
    return Base64Encode(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
}

std::string HexUpper(std::span<const std::uint8_t> bytes) {
    static constexpr char Digits[] = "0123456789ABCDEF";
    std::string text;
    text.reserve(bytes.size() * 2);
    for (const std::uint8_t byte : bytes) {
        // High nibble first: 0x3C is written as "3C".
        text.push_back(Digits[byte >> 4]);
        text.push_back(Digits[byte & 0x0F]);
    }
    return text;
}

}  // namespace platform
