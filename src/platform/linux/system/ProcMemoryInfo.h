#pragma once
// Memory figures from procfs and the unified cgroup hierarchy. Stateless: every call reads the
// files again, so any thread may call it.

#include <cstdint>
#include <filesystem>
#include <optional>

#include "platform/system/IMemoryInfo.h"

namespace platform::linux_backend {

class ProcMemoryInfo final : public IMemoryInfo {
public:
    // procRoot holds self/statm, self/cgroup and meminfo; cgroupRoot is the unified (v2)
    // hierarchy's mount point.
    ProcMemoryInfo(std::filesystem::path procRoot, std::filesystem::path cgroupRoot);

    // Resident pages × page size. Throws Io when statm cannot be read.
    std::uint64_t Usage() const override;
    // The smallest numeric memory.max of the process's cgroup and its ancestors; else MemTotal.
    // Throws Unavailable when neither gives a figure above 0.
    std::uint64_t Limit() const override;

private:
    std::optional<std::uint64_t> CgroupLimit() const;
    std::optional<std::uint64_t> MemTotal() const;

    std::filesystem::path _procRoot;
    std::filesystem::path _cgroupRoot;
};

}  // namespace platform::linux_backend
