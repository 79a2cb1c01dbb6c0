#pragma once
// Digests and encodings over OpenSSL's EVP API. Byte strings travel as std::string_view.

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace platform {

inline constexpr std::size_t Md5HashLength = 16;

std::array<std::uint8_t, Md5HashLength> Md5(std::string_view bytes);
std::array<std::uint8_t, 32> HmacSha256(std::string_view key, std::string_view message);

// RFC 4648 standard alphabet with "=" padding, no line breaks.
std::string Base64Encode(std::string_view bytes);
std::string Base64Encode(std::span<const std::uint8_t> bytes);

// Two upper-case hexadecimal digits per byte, no separator.
std::string HexUpper(std::span<const std::uint8_t> bytes);

}  // namespace platform
