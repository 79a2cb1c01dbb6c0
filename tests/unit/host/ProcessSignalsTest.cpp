#include <gtest/gtest.h>
#include <fcntl.h>
#include <sys/resource.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <string>

#include "host/ProcessSignals.h"
#include "support/TempFolder.h"

namespace {

// In a child process: a write past a one-byte file-size limit, then one to a pipe whose reader
// is gone. Exits 0 when both failed as writes (EFBIG, EPIPE) and the process went on.
[[noreturn]] void WritePastTheLimits(const std::string& path) {
    rlimit limit{1, 1};
    setrlimit(RLIMIT_FSIZE, &limit);
    const int file = open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    const bool fileOk = file >= 0 && write(file, "x", 1) == 1 && write(file, "y", 1) == -1 && errno == EFBIG;
    int pipeEnds[2];
    const bool pipeMade = pipe(pipeEnds) == 0;
    if (pipeMade) close(pipeEnds[0]);
    const bool pipeOk = pipeMade && write(pipeEnds[1], "z", 1) == -1 && errno == EPIPE;
    std::_Exit(fileOk && pipeOk ? 0 : 3);
}

}  // namespace

TEST(ProcessSignalsDeathTest, WritesPastTheLimitsFailWithoutEndingTheProcess) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    tests::TempFolder folder("process-signals");
    const std::string path = (folder.Path() / "limited").string();
    EXPECT_EXIT(
        {
            TessaryIPTV::IgnoreWriteSignals();
            WritePastTheLimits(path);
        },
        testing::ExitedWithCode(0), "");
    // Without it the same writes end the process by signal: the test above would catch a
    // process entry that forgot.
    EXPECT_EXIT(WritePastTheLimits(path), testing::KilledBySignal(SIGXFSZ), "");
}
