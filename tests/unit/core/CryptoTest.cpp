/*
 * Compares the hash, HMAC, Base64 and hex functions with fixed expected texts. Digests pass
 * through HexUpper before they are compared, so an error there would fail the digest tests too;
 * its own test at the end tells the two apart. The tests share no state and can run in any order.
 */
#include <array>
#include <cstdint>
#include <string>

#include <gtest/gtest.h>

#include "platform/crypto/Crypto.h"

namespace {

using platform::Base64Encode;
using platform::HexUpper;

TEST(Crypto, Md5MatchesReferenceVectors) {
    EXPECT_EQ(HexUpper(platform::Md5("")), "D41D8CD98F00B204E9800998ECF8427E");
    EXPECT_EQ(HexUpper(platform::Md5("abc")), "900150983CD24FB0D6963F7D28E17F72");
    EXPECT_EQ(HexUpper(platform::Md5("message digest")), "F96B697D7CB7938D525A2F31AAF161D0");
}

TEST(Crypto, HmacSha256MatchesReferenceVectors) {
    struct Case { std::string key; std::string message; const char* expected; };
    const Case cases[] = {
        {std::string(20, '\x0b'), "Hi There", "B0344C61D8DB38535CA8AFCEAF0BF12B881DC200C9833DA726E9376C2E32CFF7"},
        {"Jefe", "what do ya want for nothing?", "5BDCC146BF60754E6A042426089575C75A003F089D2739839DEC58B964EC3843"},
        {"", "", "B613679A0814D9EC772F95D778C35FC5FF1697C493715653C6C712144292C5AD"},
    };
    for (const auto& c : cases) EXPECT_EQ(HexUpper(platform::HmacSha256(c.key, c.message)), c.expected) << c.message;
}

TEST(Crypto, Base64MatchesReferenceVectors) {
    struct Case { std::string input; const char* expected; };
    // Lengths 0 to 6 meet both padding forms: one left-over byte ends in "==", two end in "=". The
    // last input needs its explicit length because of the NUL inside, and its output uses both '/'
    // and '+'.
    const Case cases[] = {
        {"", ""}, {"f", "Zg=="}, {"fo", "Zm8="}, {"foo", "Zm9v"},
        {"foob", "Zm9vYg=="}, {"fooba", "Zm9vYmE="}, {"foobar", "Zm9vYmFy"},
        {std::string("\xFF\x00\xFE\xFB", 4), "/wD++w=="},
    };
    for (const auto& c : cases) EXPECT_EQ(Base64Encode(c.input), c.expected) << c.input;
}

TEST(Crypto, Base64OfDigestBytes) {
    const auto digest = platform::Md5("abc");
    // Encodes the 16 raw bytes, not their 32 hex digits: five full groups and one left-over byte
    // give 24 characters.
    EXPECT_EQ(Base64Encode(std::span<const std::uint8_t>(digest)), "kAFQmDzST7DWlj99KOF/cg==");
}

TEST(Crypto, Base64HasNoLineBreaksAcrossLargeInput) {
    // Longer than one encoder chunk, and a multiple of three so each group reads "YWFh".
    const std::size_t groups = (3u << 20) / 3 + 5;
    const std::string input(groups * 3, 'a');
    const std::string encoded = Base64Encode(input);
    // Must stop on a wrong size, since compare throws when its start lies past the end. Here
    // 1,048,581 groups give 4,194,324 characters, so even one added line break shows.
    ASSERT_EQ(encoded.size(), groups * 4);
    for (std::size_t i = 0; i < groups; ++i) {
        if (encoded.compare(i * 4, 4, "YWFh") != 0) FAIL() << "group " << i << ": " << encoded.substr(i * 4, 4);
    }
}

TEST(Crypto, HexUpperWritesTwoDigitsPerByte) {
    const std::array<std::uint8_t, 4> bytes{0x00, 0x0A, 0xB0, 0xFF};
    EXPECT_EQ(HexUpper(bytes), "000AB0FF");
    EXPECT_EQ(HexUpper(std::span<const std::uint8_t>()), "");
}

}  // namespace
