/*
 * Runs the memory figures against a small tree of made-up proc and cgroup files, and at the end
 * once against the real system. Tests on the tree start from the fixture's statm and meminfo,
 * rewrite or remove what a case needs, and ask a newly built backend for Usage or Limit. Usage
 * comes from statm, Limit from the cgroup files with MemTotal as the fallback.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <optional>
#include <string>

#include "platform/core/Error.h"
#include "platform/linux/system/ProcMemoryInfo.h"
#include "support/DeviceFixtureTree.h"

using platform::linux_backend::ProcMemoryInfo;

namespace {

// 16384000 kB is 16777216000 bytes, which does not fit in 32 bits; the ull suffix keeps the
// product in 64.
constexpr std::uint64_t MemTotalBytes = 16384000ull * 1024;

class ProcMemoryInfoTest : public ::testing::Test {
protected:
    ProcMemoryInfoTest() {
        tree.Write("proc/self/statm", "51200 2560 1024 100 0 3000 0\n");
        tree.Write("proc/meminfo", "MemTotal:       16384000 kB\nMemFree:         1000000 kB\n");
    }
    ProcMemoryInfo Backend() const { return ProcMemoryInfo(tree.Path("proc"), tree.Path("cgroup")); }

    tests::DeviceFixtureTree tree;
};

}  // namespace

TEST_F(ProcMemoryInfoTest, UsageIsResidentPages) {
    // The second statm field counts resident pages: 2560 pages of 4096 bytes would make 10485760
    // bytes.
    EXPECT_EQ(Backend().Usage(), 2560ull * static_cast<std::uint64_t>(sysconf(_SC_PAGESIZE)));
    tree.Write("proc/self/statm", "garbage\n");
    EXPECT_THROW(Backend().Usage(), platform::Error);
    std::filesystem::remove(tree.Path("proc/self/statm"));
    EXPECT_THROW(Backend().Usage(), platform::Error);
}

TEST_F(ProcMemoryInfoTest, LimitIsTheSmallestCgroupLimitOnTheWayUp) {
    struct Case {
        const char* name;
        const char* membership;
        std::optional<const char*> sliceMax, scopeMax;  // none: no file
        std::uint64_t expected;
    };
    // The word max sets no limit, and the smallest figure wins: 268435456 on the slice beats
    // 536870912 on the scope. In the rows where both files hold 1, that 1 would show up as the
    // answer if a cgroup were read that the membership does not lead to.
    const Case cases[] = {
        {"scope limited", "0::/app.slice/tessary.scope\n", "max\n", "536870912\n", 536870912},
        {"slice limited", "0::/app.slice/tessary.scope\n", "268435456\n", "max\n", 268435456},
        {"both, the smaller", "0::/app.slice/tessary.scope\n", "268435456\n", "536870912\n", 268435456},
        {"no limit set", "0::/app.slice/tessary.scope\n", "max\n", "max\n", MemTotalBytes},
        {"no memory controller", "0::/app.slice/tessary.scope\n", std::nullopt, std::nullopt, MemTotalBytes},
        {"a zero limit is no figure", "0::/app.slice/tessary.scope\n", "max\n", "0\n", MemTotalBytes},
        {"root cgroup", "0::/\n", "1\n", "1\n", MemTotalBytes},
        {"outside the namespace", "0::/../../app.slice/tessary.scope\n", "1\n", "1\n", MemTotalBytes},
        {"legacy hierarchy only", "4:memory:/app.slice/tessary.scope\n", "1\n", "1\n", MemTotalBytes},
        {"mixed hierarchies", "4:memory:/x\n0::/app.slice/tessary.scope\n", "max\n", "4096\n", 4096},
    };
    tree.MakeFolder("cgroup/app.slice/tessary.scope");
    for (const auto& c : cases) {
        tree.Write("proc/self/cgroup", c.membership);
        // Without these two removals, a row that has no file would read the limit left by an
        // earlier row. On the first pass there is nothing to remove, which this function answers
        // with false and no exception.
        std::filesystem::remove(tree.Path("cgroup/app.slice/memory.max"));
        std::filesystem::remove(tree.Path("cgroup/app.slice/tessary.scope/memory.max"));
        if (c.sliceMax) tree.Write("cgroup/app.slice/memory.max", *c.sliceMax);
        if (c.scopeMax) tree.Write("cgroup/app.slice/tessary.scope/memory.max", *c.scopeMax);
        EXPECT_EQ(Backend().Limit(), c.expected) << c.name;
    }
}

TEST_F(ProcMemoryInfoTest, NoFigureAtAllIsAFailure) {
    // This test writes no proc/self/cgroup, so MemTotal is the last source left. A missing file
    // and a total of 0 both end in an Error, not in a limit of 0.
    std::filesystem::remove(tree.Path("proc/meminfo"));
    EXPECT_THROW(Backend().Limit(), platform::Error);
    tree.Write("proc/meminfo", "MemTotal:       0 kB\n");
    EXPECT_THROW(Backend().Limit(), platform::Error);
}

TEST_F(ProcMemoryInfoTest, ThisProcessHasFigures) {
    const ProcMemoryInfo info("/proc", "/sys/fs/cgroup");
    EXPECT_GT(info.Usage(), 0u);
    EXPECT_GT(info.Limit(), 0u);
}
