#pragma once
// One network adapter as the adapter queries see it.

#include <string>

namespace TessaryIPTV::JS::Common {

struct AdapterInfo {
    std::string Type;         // the adapter type's name: "Ethernet", "Wifi", "Loopback", ...
    std::string Description;
    std::string Name;
    std::string MAC;          // upper-case hexadecimal bytes joined by "-"; "" without an address
    bool HasIP = false;
};

}  // namespace TessaryIPTV::JS::Common
