// The recordings mover against the shell's tools, side by side in one run:
//
// - on one file system (the usual case: both folders under the home), against mv(1);
// - across two file systems (the temporary folder on the disk, the public folder on a tmpfs),
//   against cp(1) then rm(1).
//
//   bench_storage_mover [work-dir] [size-MiB] [rounds] [tmpfs-dir]
//
// work-dir defaults to $TESSARY_BENCH_DIR, else /var/tmp; it should be a disk, not tmpfs.
// tmpfs-dir defaults to /dev/shm; without a tmpfs apart from work-dir the second comparison is
// left out. Each comparison runs in a child process of its own, with a private HOME made inside
// work-dir and removed at the end (GLib reads HOME and the download folder once per process).
// Run by hand; nothing here is timed in CI.

#include <fcntl.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/vfs.h>
#include <sys/wait.h>
#include <unistd.h>
#include <linux/magic.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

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

constexpr const char* kResult = "result ";

[[noreturn]] void Fail(const std::string& what) {
    std::fprintf(stderr, "bench_storage_mover: %s\n", what.c_str());
    std::exit(1);
}

// GLib reads these once, so they are set before the first storage call.
void UsePrivateHome(const fs::path& home, const fs::path& downloads) {
    fs::create_directories(home / ".config");
    std::ofstream(home / ".config" / "user-dirs.dirs") << "XDG_DOWNLOAD_DIR=\"" << downloads.string() << "\"\n";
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

// Runs a tool to its end and answers how long it took.
double TimeTool(std::vector<std::string> arguments) {
    std::vector<char*> argv;
    for (auto& argument : arguments) argv.push_back(argument.data());
    argv.push_back(nullptr);
    const auto start = Clock::now();
    pid_t pid = 0;
    if (posix_spawnp(&pid, argv[0], nullptr, nullptr, argv.data(), environ) != 0) Fail("cannot start " + arguments[0]);
    int status = 0;
    if (waitpid(pid, &status, 0) != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
        Fail(arguments[0] + " failed");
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

bool IsTmpfs(const fs::path& path) {
    struct statfs info {};
    return statfs(path.c_str(), &info) == 0 && info.f_type == TMPFS_MAGIC;
}

dev_t DeviceOf(const fs::path& path) {
    struct stat info {};
    if (stat(path.c_str(), &info) != 0) Fail("cannot stat " + path.string());
    return info.st_dev;
}

// One comparison, in this process: the mover's pass against the shell's way of moving the same
// file between the same folders. Prints the medians on one line for the parent.
int RunComparison(bool acrossFileSystems, const fs::path& root, const fs::path& downloads, std::uint64_t mib,
                  int rounds) {
    UsePrivateHome(root / "home", downloads);
    AppHelper& app = AppHelper::Instance();
    if (!AsyncHelpers::RunSync<bool>([&] { return app.Initialize(); })) Fail("no public folder");
    const fs::path tempFolder = app.GetTempRecordingsPath().value_or("");
    const fs::path publicFolder = app.GetPublicRecordingsPath().value_or("");
    if (tempFolder.empty() || publicFolder.empty()) Fail("no recordings folders");
    if ((DeviceOf(tempFolder) != DeviceOf(publicFolder)) != acrossFileSystems) Fail("the folders' file systems");

    const std::string name = "bench 2027-01-01 20.00.ts";
    const fs::path recording = tempFolder / name;
    const std::uint64_t size = mib << 20;
    RecordingsHelper mover;
    std::vector<double> toolSeconds, moverSeconds;
    for (int round = 0; round < rounds; ++round) {
        // Every step starts with the recording written, its pages cached and nothing dirty.
        if (!fs::exists(recording)) WriteRecording(recording, size);
        SyncFileSystem(root);
        if (acrossFileSystems) {
            const fs::path copied = publicFolder / ("cp " + name);
            toolSeconds.push_back(TimeTool({"cp", recording.string(), copied.string()}) +
                                  TimeTool({"rm", recording.string()}));
            fs::remove(copied);
            WriteRecording(recording, size);
        } else {
            const fs::path moved = publicFolder / ("mv " + name);
            toolSeconds.push_back(TimeTool({"mv", recording.string(), moved.string()}));
            fs::rename(moved, recording);
        }
        SyncFileSystem(root);
        SyncFileSystem(publicFolder);
        moverSeconds.push_back(TimeMover(mover));
        if (fs::exists(recording) || fs::file_size(publicFolder / name) != size) Fail("the mover did not move");
        if (acrossFileSystems)
            fs::remove(publicFolder / name);
        else
            fs::rename(publicFolder / name, recording);
    }
    std::printf("%s%.9f %.9f\n", kResult, Median(moverSeconds), Median(toolSeconds));
    return 0;
}

std::string Quoted(const std::string& text) {
    std::string quoted = "'";
    for (const char c : text) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return quoted + "'";
}

struct Medians {
    double mover = 0;
    double tool = 0;
};

// Runs one comparison in a child process and reads its medians.
Medians RunChild(const std::string& self, const std::vector<std::string>& arguments) {
    std::string command = Quoted(self);
    for (const auto& argument : arguments) command += " " + Quoted(argument);
    FILE* child = popen(command.c_str(), "r");
    if (!child) Fail("cannot start " + command);
    Medians medians;
    bool found = false;
    char line[256];
    while (std::fgets(line, sizeof line, child))
        if (std::strncmp(line, kResult, std::strlen(kResult)) == 0)
            found = std::sscanf(line + std::strlen(kResult), "%lf %lf", &medians.mover, &medians.tool) == 2;
    if (pclose(child) != 0 || !found) Fail("the comparison failed: " + command);
    return medians;
}

fs::path MakeFolderIn(const fs::path& base) {
    std::string pattern = (base / "tessary-mover-bench-XXXXXX").string();
    if (!mkdtemp(pattern.data())) Fail("cannot make a folder in " + base.string());
    return fs::canonical(pattern);
}

}  // namespace

int main(int argc, char** argv) {
    // A child: --compare same|across root downloads size-MiB rounds
    if (argc == 7 && std::string(argv[1]) == "--compare")
        return RunComparison(std::string(argv[2]) == "across", argv[3], argv[4], std::strtoull(argv[5], nullptr, 10),
                             std::atoi(argv[6]));

    const char* dirArg = argc > 1 ? argv[1] : std::getenv("TESSARY_BENCH_DIR");
    const fs::path base = dirArg ? dirArg : "/var/tmp";
    const std::uint64_t mib = argc > 2 ? std::strtoull(argv[2], nullptr, 10) : 200;
    const int rounds = argc > 3 ? std::atoi(argv[3]) : 5;
    const fs::path tmpfsBase = argc > 4 ? argv[4] : "/dev/shm";
    if (mib == 0 || rounds <= 0) Fail("usage: bench_storage_mover [work-dir] [size-MiB] [rounds] [tmpfs-dir]");
    if (IsTmpfs(base)) std::fprintf(stderr, "warning: %s is tmpfs; the numbers say little\n", base.c_str());
    const bool across = IsTmpfs(tmpfsBase) && DeviceOf(tmpfsBase) != DeviceOf(base);

    const std::string self = fs::read_symlink("/proc/self/exe").string();
    const auto rate = [&](double seconds) { return static_cast<double>(mib) / seconds; };
    std::printf("file: %llu MiB, medians of %d rounds\n", static_cast<unsigned long long>(mib), rounds);

    const fs::path sameRoot = MakeFolderIn(base);
    const Medians same = RunChild(self, {"--compare", "same", sameRoot.string(),
                                         (sameRoot / "home" / "Downloads").string(), std::to_string(mib),
                                         std::to_string(rounds)});
    fs::remove_all(sameRoot);
    std::printf("one file system (%s):\n", base.c_str());
    std::printf("  mv:     %9.2f ms\n  mover:  %9.2f ms\n", same.tool * 1e3, same.mover * 1e3);
    std::printf("ratio mover/mv: %.2f (aim: at least 0.90)\n", same.tool / same.mover);

    if (!across) {
        std::printf("two file systems: no tmpfs apart from %s at %s; not compared\n", base.c_str(), tmpfsBase.c_str());
        return 0;
    }
    const fs::path acrossRoot = MakeFolderIn(base);
    const fs::path tmpfsFolder = MakeFolderIn(tmpfsBase);
    const Medians other = RunChild(self, {"--compare", "across", acrossRoot.string(), tmpfsFolder.string(),
                                          std::to_string(mib), std::to_string(rounds)});
    fs::remove_all(acrossRoot);
    fs::remove_all(tmpfsFolder);
    std::printf("two file systems (%s to the tmpfs %s):\n", base.c_str(), tmpfsBase.c_str());
    std::printf("  cp, then rm: %6.0f MiB/s\n  mover:        %6.0f MiB/s\n", rate(other.tool), rate(other.mover));
    std::printf("ratio mover/(cp, then rm): %.2f (aim: at least 0.90)\n", other.tool / other.mover);
    return 0;
}
