/*
 * Reads the process's memory use from statm and its ceiling from cgroup v2 or, failing that,
 * meminfo. Limit asks CgroupLimit first and turns to MemTotal only when no cgroup on the path has
 * a numeric limit. The two private readers report an absent or unusable figure as an empty
 * optional, and the public methods turn a final lack of data into an exception.
 */
#include "platform/linux/system/ProcMemoryInfo.h"

#include <unistd.h>

#include <algorithm>
#include <charconv>
#include <sstream>
#include <string>
#include <string_view>

#include "platform/core/Error.h"
#include "platform/linux/system/SysfsText.h"

namespace platform::linux_backend {

namespace {

// A whole decimal number; none for anything else ("max" included).
std::optional<std::uint64_t> ParseCount(std::string_view text) {
    text = TrimWhiteSpace(text);
    std::uint64_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // from_chars stops at the first non-digit and reports overflow as an error, so the end check
    // is what rejects text such as "12x".
    if (error != std::errc() || end != text.data() + text.size() || text.empty()) return std::nullopt;
    return value;
}

}  // namespace

ProcMemoryInfo::ProcMemoryInfo(std::filesystem::path procRoot, std::filesystem::path cgroupRoot)
    : _procRoot(std::move(procRoot)), _cgroupRoot(std::move(cgroupRoot)) {}

std::uint64_t ProcMemoryInfo::Usage() const {
    const auto path = _procRoot / "self" / "statm";
    const auto text = ReadSmallTextFile(path);
    std::uint64_t size = 0;
    std::uint64_t resident = 0;
    std::istringstream fields(text.value_or(""));
    // The first two statm fields are total and resident size, both in pages; size is read only to
    // reach resident.
    if (!text || !(fields >> size >> resident)) throw Error(ErrorKind::Io, "cannot read " + path.string());
    // For example, 2560 resident pages of 4096 bytes are 10485760 bytes.
    return resident * static_cast<std::uint64_t>(sysconf(_SC_PAGESIZE));
}

std::uint64_t ProcMemoryInfo::Limit() const {
    if (const auto limit = CgroupLimit()) return *limit;
    if (const auto total = MemTotal()) return *total;
    throw Error(ErrorKind::Unavailable, "no memory limit in " + _procRoot.string() + " or " + _cgroupRoot.string());
}

std::optional<std::uint64_t> ProcMemoryInfo::CgroupLimit() const {
    const auto membership = ReadSmallTextFile(_procRoot / "self" / "cgroup");
    if (!membership) return std::nullopt;
    std::istringstream lines(*membership);
    std::string line;
    std::string relative;
    bool unified = false;
    while (std::getline(lines, line)) {
        // The unified hierarchy's line has ID 0 and no controller list: "0::/user.slice/app.scope"
        // leaves "/user.slice/app.scope". Lines of v1 hierarchies are passed over.
        if (line.starts_with("0::")) {
            relative = line.substr(3);
            unified = true;
            break;
        }
    }
    if (!unified) return std::nullopt;
    // The leading slash must go, because appending an absolute path to a filesystem path replaces
    // it and would lose the cgroup root. A path of slashes alone becomes empty here.
    relative.erase(0, relative.find_first_not_of('/'));
    while (!relative.empty() && relative.back() == '/') relative.pop_back();
    if (relative.empty()) return std::nullopt;  // the root cgroup has no memory.max
    // The kernel writes this path itself; its one irregular form is a climb above the root of a
    // cgroup namespace ("/../.."), and such a cgroup cannot be read from here.
    if (relative == ".." || relative.starts_with("../") || relative.find("/../") != std::string::npos ||
        relative.ends_with("/..")) {
        return std::nullopt;
    }
    // The effective limit is the smallest one on the way up; the root itself has none.
    std::optional<std::uint64_t> smallest;
    auto directory = _cgroupRoot;
    std::size_t start = 0;
    // Goes down one component per round. For "a/b" it reads a/memory.max, then a/b/memory.max;
    // start is then 4, past the length of 3, and the loop ends.
    while (start <= relative.size()) {
        const auto slash = std::min(relative.find('/', start), relative.size());
        directory /= relative.substr(start, slash - start);
        start = slash + 1;
        const auto text = ReadSmallTextFile(directory / "memory.max");
        const auto limit = text ? ParseCount(*text) : std::nullopt;
        // A missing file, "max" or 0 sets no limit at that level and the walk continues.
        if (limit && *limit > 0 && (!smallest || *limit < *smallest)) smallest = limit;
    }
    return smallest;
}

std::optional<std::uint64_t> ProcMemoryInfo::MemTotal() const {
    const auto text = ReadSmallTextFile(_procRoot / "meminfo");
    if (!text) return std::nullopt;
    std::istringstream lines(*text);
    std::string line;
    constexpr std::string_view Label = "MemTotal:";
    while (std::getline(lines, line)) {
        if (!line.starts_with(Label)) continue;
        std::istringstream fields(line.substr(Label.size()));
        std::uint64_t kibibytes = 0;
        // meminfo counts in units of 1024 bytes, so 16384 becomes 16777216. A zero is treated as
        // no figure.
        if (fields >> kibibytes && kibibytes > 0) return kibibytes * 1024;
        return std::nullopt;
    }
    return std::nullopt;
}

}  // namespace platform::linux_backend
