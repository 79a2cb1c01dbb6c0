#pragma once
// Network links in a sysfs fixture tree, laid out as the kernel lays them out: class/net/<name>
// is a link to the device's node under devices/, hardware under a PCI slot, the rest under
// devices/virtual.

#include <optional>
#include <string>

#include "support/DeviceFixtureTree.h"

namespace tests {

struct SysfsLink {
    std::string name;
    std::optional<std::string> pciSlot;  // none: a virtual link
    std::optional<std::string> driver;
    std::optional<std::string> alias;
    bool wireless = false;
};

inline void AddSysfsLink(const DeviceFixtureTree& tree, const SysfsLink& link) {
    const std::string device = link.pciSlot ? "devices/pci0000:00/" + *link.pciSlot : "devices/virtual";
    const std::string node = "sys/" + device + "/net/" + link.name;
    tree.MakeFolder(node);
    tree.Link("sys/class/net/" + link.name, "../../" + device + "/net/" + link.name);
    if (link.pciSlot) tree.Link(node + "/device", "../../../" + *link.pciSlot);
    if (link.pciSlot && link.driver) {
        tree.MakeFolder("sys/bus/pci/drivers/" + *link.driver);
        tree.Link("sys/" + device + "/driver", "../../../bus/pci/drivers/" + *link.driver);
    }
    if (link.alias) tree.Write(node + "/ifalias", *link.alias + "\n");
    if (link.wireless) tree.MakeFolder(node + "/wireless");
}

}  // namespace tests
