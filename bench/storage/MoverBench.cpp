// Moves one large recording with the recordings mover and copies the same file with cp(1), in
// the same run and on the same file system, and reports both throughputs and their ratio. For
// the reading of that ratio it also times the parts a move adds to a copy: the storage layer's
// copy alone, and the deletion of a file of that size (which cp does not do, and a move must).
//
//   bench_storage_mover [work-dir] [size-MiB] [rounds]
//
// work-dir defaults to $TESSARY_BENCH_DIR, else /var/tmp; it should be a disk, not tmpfs. A
// private HOME is made inside it and removed at the end. Run by hand; nothing here is timed in CI.

#include <fcntl.h>
#include <spawn.h>
#include <sys/vfs.h>
#include <sys/wait.h>
#include <unistd.h>
#include <linux/magic.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/storage/CollisionOptions.h"
#include "platform/storage/StorageFile.h"
#include "platform/storage/StorageFolder.h"
#include "services/app/AppHelper.h"
#include "services/app/RecordingsHelper.h"
#include "services/common/AsyncHelpers.h"
#include "support/RecordingsHelperTestAccess.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;
using TessaryIPTV::JS::Common::AppHelper;
using TessaryIPTV::JS::Common::AsyncHelpers;
using TessaryIPTV::JS::Common::RecordingsHelper;
using TessaryIPTV::JS::Common::RecordingsHelperTestAccess;
using Clock = std::chrono::steady_clock;

[[noreturn]] void Fail(const std::string& what) {
    std::fprintf(stderr, "bench_storage_mover: %s\n", what.c_str());
    std::exit(1);
}

// GLib reads these once, so they are set before the first storage call.
void UsePrivateHome(const fs::path& home) {
    fs::create_directories(home / ".config");
    std::ofstream(home / ".config" / "user-dirs.dirs") << "XDG_DOWNLOAD_DIR=\"$HOME/Downloads\"\n";
    setenv("HOME", home.c_str(), 1);
    setenv("XDG_DATA_HOME", (home / ".local" / "share").c_str(), 1);
    setenv("XDG_CONFIG_HOME", (home / ".config").c_str(), 1);
    setenv("XDG_CACHE_HOME", (home / ".cache").c_str(), 1);
}

void WriteRecording(const fs::path& path, std::uint64_t size) {
    const int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) Fail("cannot create " + path.string());
    std::vector<std::uint64_t> block(1 << 17);  // 1 MiB
    std::uint64_t x = 0x9E3779B97F4A7C15ull;
    for (std::uint64_t written = 0; written < size;) {
        for (auto& word : block) {
            x ^= x << 13, x ^= x >> 7, x ^= x << 17;
            word = x;
        }
        const std::size_t n = static_cast<std::size_t>(std::min<std::uint64_t>(size - written, block.size() * 8));
        if (write(fd, block.data(), n) != static_cast<ssize_t>(n)) Fail("cannot write " + path.string());
        written += n;
    }
    if (fsync(fd) != 0 || close(fd) != 0) Fail("cannot flush " + path.string());
}

// Dirty pages of one timed step must not be written back during the next one.
void SyncFileSystem(const fs::path& inside) {
    const int fd = open(inside.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0 || syncfs(fd) != 0) Fail("cannot sync " + inside.string());
    close(fd);
}

double SecondsOf(Clock::duration d) { return std::chrono::duration<double>(d).count(); }

double TimeCp(const fs::path& from, const fs::path& to) {
    const std::string source = from.string(), target = to.string();
    char* const args[] = {const_cast<char*>("cp"), const_cast<char*>(source.c_str()), const_cast<char*>(target.c_str()),
                          nullptr};
    const auto start = Clock::now();
    pid_t pid = 0;
    if (posix_spawnp(&pid, "cp", nullptr, nullptr, args, environ) != 0) Fail("cannot start cp");
    int status = 0;
    if (waitpid(pid, &status, 0) != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0) Fail("cp failed");
    return SecondsOf(Clock::now() - start);
}

double TimeStorageCopy(const fs::path& from, const fs::path& folder, const std::string& name) {
    const auto start = Clock::now();
    AsyncHelpers::RunSync([&]() -> platform::Task<void> {
        (void)co_await platform::StorageFile(from).CopyAsync(platform::StorageFolder(folder), name,
                                                             platform::NameCollisionOption::FailIfExists);
    });
    return SecondsOf(Clock::now() - start);
}

double TimeRemove(const fs::path& path) {
    const auto start = Clock::now();
    if (unlink(path.c_str()) != 0) Fail("cannot delete " + path.string());
    return SecondsOf(Clock::now() - start);
}

double TimeMover(RecordingsHelper& mover) {
    const auto start = Clock::now();
    AsyncHelpers::RunSync([&] { return RecordingsHelperTestAccess::Pass(mover); });
    return SecondsOf(Clock::now() - start);
}

double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    const std::size_t n = values.size();
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

}  // namespace

int main(int argc, char** argv) {
    const char* dirArg = argc > 1 ? argv[1] : std::getenv("TESSARY_BENCH_DIR");
    const fs::path base = dirArg ? dirArg : "/var/tmp";
    const std::uint64_t mib = argc > 2 ? std::strtoull(argv[2], nullptr, 10) : 200;
    const int rounds = argc > 3 ? std::atoi(argv[3]) : 5;
    if (mib == 0 || rounds <= 0) Fail("usage: bench_storage_mover [work-dir] [size-MiB] [rounds]");

    struct statfs info {};
    if (statfs(base.c_str(), &info) != 0) Fail("cannot stat " + base.string());
    if (info.f_type == TMPFS_MAGIC) std::fprintf(stderr, "warning: %s is tmpfs; the numbers say little\n", base.c_str());

    std::string pattern = (base / "tessary-mover-bench-XXXXXX").string();
    if (!mkdtemp(pattern.data())) Fail("cannot make a folder in " + base.string());
    const fs::path root = fs::canonical(pattern);
    UsePrivateHome(root / "home");

    AppHelper& app = AppHelper::Instance();
    if (!AsyncHelpers::RunSync<bool>([&] { return app.Initialize(); })) Fail("no public folder");
    const fs::path tempFolder = app.GetTempRecordingsPath().value_or("");
    const fs::path publicFolder = app.GetPublicRecordingsPath().value_or("");
    if (tempFolder.empty() || publicFolder.empty()) Fail("no recordings folders");

    const std::string name = "bench 2027-01-01 20.00.ts";
    const std::uint64_t size = mib << 20;
    WriteRecording(tempFolder / name, size);

    RecordingsHelper mover;
    std::vector<double> cpSeconds, rmSeconds, copySeconds, moverSeconds;
    for (int round = 0; round < rounds; ++round) {
        // Every step reads the same file from the same cached pages: the moved file goes back by
        // a rename for the next round. Each step starts with nothing dirty on the file system.
        const fs::path cpTarget = publicFolder / ("cp " + name);
        SyncFileSystem(root);
        cpSeconds.push_back(TimeCp(tempFolder / name, cpTarget));
        SyncFileSystem(root);
        rmSeconds.push_back(TimeRemove(cpTarget));
        SyncFileSystem(root);
        copySeconds.push_back(TimeStorageCopy(tempFolder / name, publicFolder, "copy " + name));
        fs::remove(publicFolder / ("copy " + name));
        SyncFileSystem(root);
        moverSeconds.push_back(TimeMover(mover));
        if (fs::exists(tempFolder / name) || fs::file_size(publicFolder / name) != size) Fail("the mover did not move");
        fs::rename(publicFolder / name, tempFolder / name);
        std::printf("round %d: cp %.1f ms, rm %.1f ms, storage copy %.1f ms, mover %.1f ms\n", round + 1,
                    cpSeconds.back() * 1e3, rmSeconds.back() * 1e3, copySeconds.back() * 1e3,
                    moverSeconds.back() * 1e3);
    }

    const auto rate = [&](const std::vector<double>& seconds) { return static_cast<double>(mib) / Median(seconds); };
    std::vector<double> cpRmSeconds;
    for (int i = 0; i < rounds; ++i) cpRmSeconds.push_back(cpSeconds[i] + rmSeconds[i]);
    std::printf("file: %llu MiB in %s, medians of %d rounds\n", static_cast<unsigned long long>(mib), base.c_str(),
                rounds);
    std::printf("cp:           %6.0f MiB/s\n", rate(cpSeconds));
    std::printf("cp, then rm:  %6.0f MiB/s\n", rate(cpRmSeconds));
    std::printf("storage copy: %6.0f MiB/s\n", rate(copySeconds));
    std::printf("mover:        %6.0f MiB/s\n", rate(moverSeconds));
    std::printf("ratio mover/cp: %.2f (aim: at least 0.90); mover/(cp, then rm): %.2f\n",
                rate(moverSeconds) / rate(cpSeconds), rate(moverSeconds) / rate(cpRmSeconds));

    std::error_code ignored;
    fs::remove_all(root, ignored);
    return 0;
}
