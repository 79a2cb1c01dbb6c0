/*
 * GetAdaptersInfo turns the test's adapter list into a chain of records inside the caller's
 * buffer. A caller typically asks once with no buffer, is told the size, and asks again with room
 * for the records. A queued code is consumed before the list is looked at, and calls counts both
 * kinds of answer.
 */
#pragma once
// An adapter list under a test's control. It keeps the two-call contract for the records it
// holds; answers queued in `codes` replace the contract's answer for one call each (an
// ErrorBufferOverflow answer still writes the needed size back).

#include <algorithm>
#include <cstring>
#include <deque>
#include <initializer_list>
#include <string_view>
#include <vector>

#include "platform/system/INetworkAdapters.h"

namespace tests {

struct FakeAdapter {
    // The text members are views, so what they point to must outlive the fake; string literals do.
    std::string_view name;
    std::uint32_t type = platform::IfTypeEthernet;
    std::vector<std::uint8_t> address;
    std::string_view ipAddress = "0.0.0.0";
    std::string_view description = "";
};

class FakeAdapters : public platform::INetworkAdapters {
public:
    FakeAdapters() = default;
    FakeAdapters(std::initializer_list<FakeAdapter> adapters) : adapters(adapters) {}

    std::vector<FakeAdapter> adapters;
    std::deque<std::uint32_t> codes;
    int calls = 0;

    std::uint32_t GetAdaptersInfo(platform::IpAdapterInfo* buffer, std::uint32_t& size) override {
        ++calls;
        // Room for at least one record even when the list is empty, so a queued overflow never
        // reports a size of zero.
        const auto needed = static_cast<std::uint32_t>(std::max<std::size_t>(adapters.size(), 1) * sizeof(platform::IpAdapterInfo));
        if (!codes.empty()) {
            const auto code = codes.front();
            codes.pop_front();
            if (code == platform::ErrorBufferOverflow) size = needed;
            // A queued ErrorSuccess falls through to the normal answer, which may still be an
            // overflow or no data. Queue it to let one call pass: with success and then another
            // code, the second call is the one that fails.
            if (code != platform::ErrorSuccess) return code;
        }
        if (adapters.empty()) return platform::ErrorNoData;
        if (!buffer || size < needed) {
            size = needed;
            return platform::ErrorBufferOverflow;
        }
        for (std::size_t i = 0; i < adapters.size(); ++i) {
            auto& record = buffer[i];
            const auto& adapter = adapters[i];
            record = platform::IpAdapterInfo{};
            Copy(record.AdapterName, adapter.name);
            Copy(record.AdapterDescription, adapter.description);
            record.AddressLength = static_cast<std::uint32_t>(adapter.address.size());
            // The copy stops at the record's capacity, while AddressLength above keeps the full
            // count of the test's address.
            std::copy_n(adapter.address.begin(), std::min<std::size_t>(adapter.address.size(), platform::MaxAdapterAddressLength),
                        record.Address);
            record.Type = adapter.type;
            Copy(record.IpAddressList.IpAddress.String, adapter.ipAddress);
            // The links point into the caller's own buffer, so the chain holds only while that
            // buffer stays in place. The last record ends it with null.
            record.Next = i + 1 < adapters.size() ? &buffer[i + 1] : nullptr;
        }
        return platform::ErrorSuccess;
    }

private:
    template <std::size_t N>
    static void Copy(char (&field)[N], std::string_view text) {
        // Longer text is cut to leave room for the terminator: a field of 16 keeps at most 15
        // characters.
        const auto length = std::min(text.size(), N - 1);
        std::memcpy(field, text.data(), length);
        field[length] = '\0';
    }
};

}  // namespace tests
