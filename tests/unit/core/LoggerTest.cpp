/*
 * Tests what Logger composes, what LogCapture sees of it and what reaches stderr. The first tests
 * run in this process, where the capture records the LogError calls that carry an exception
 * argument and not the plain forms. The stderr tests start a separate probe program through
 * ProbeStderr, with TESSARY_LOG_STDERR set or removed in its environment, and compare the text it
 * wrote. The probe's own calls are fixed, so its output is matched line by line.
 */
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <exception>
#include <optional>
#include <regex>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/core/Error.h"
#include "services/common/Logger.h"
#include "support/LogCapture.h"

extern char** environ;

namespace TessaryIPTV::JS::Common {

// Forwards to Logger from one named type in Logger's own namespace, as the tests themselves live
// in an unnamed one.
struct LoggerTestAccess {
    static std::string ComposeLogMessage(std::string_view TAG, std::string_view type, std::string_view message) {
        return Logger::ComposeLogMessage(TAG, type, message);
    }
};

}  // namespace TessaryIPTV::JS::Common

namespace {

using TessaryIPTV::JS::Common::Logger;
using TessaryIPTV::JS::Common::LoggerTestAccess;

constexpr std::string_view TAG = "LoggerTest";

class LoggerTest : public testing::Test {
protected:
    // Built anew with the fixture for each test, so the counts of entries below start from zero.
    tests::LogCapture _log;
};

// Throws and catches in place to obtain an exception_ptr; the pointer keeps the error alive after
// the return.
std::exception_ptr Failure(const std::string& what) {
    try {
        throw platform::Error(platform::ErrorKind::Io, what);
    } catch (...) {
        return std::current_exception();
    }
}

TEST_F(LoggerTest, ComposesMessageAndFailure) {
    const std::runtime_error boom("boom");
    struct Case { Logger::Message message; const std::exception* ex; const char* expected; };
    // " Ex: " and the error text are added only when there is an exception. The leading blank
    // stays even with no message, so a missing message and an empty one give the same text.
    const Case cases[] = {
        {std::nullopt, nullptr, ""},
        {"Error in play", nullptr, "Error in play"},
        {std::nullopt, &boom, " Ex: boom"},
        {"Error in play", &boom, "Error in play Ex: boom"},
        {"", &boom, " Ex: boom"},
    };
    for (const auto& c : cases) EXPECT_EQ(Logger::ComposeErrorText(c.message, c.ex), c.expected) << c.expected;

    EXPECT_EQ(Logger::ComposeErrorText(std::nullopt, std::exception_ptr()), "");
    EXPECT_EQ(Logger::ComposeErrorText("Error in x", Failure("disk full")), "Error in x Ex: disk full");
    // An int is not a std::exception and has no text to ask for, so a fixed phrase takes its
    // place.
    EXPECT_EQ(Logger::ComposeErrorText("Error in x", std::make_exception_ptr(42)), "Error in x Ex: unknown exception");
}

TEST_F(LoggerTest, CaptureSeesTheExceptionForms) {
    const std::runtime_error boom("boom");
    Logger::LogError(TAG, std::nullopt, std::exception_ptr());
    // The cast picks the overload: a bare nullptr would convert to exception_ptr as well. A null
    // exception still produces an entry, with empty text.
    Logger::LogError(TAG, std::nullopt, static_cast<const std::exception*>(nullptr));
    Logger::LogError(TAG, "Error in readFile", &boom);
    try {
        throw std::logic_error("bad state");
    } catch (...) {
        Logger::LogError(TAG, "Error in seek", std::current_exception());
    }
    const auto logged = _log.Entries();
    ASSERT_EQ(logged.size(), 4u);
    EXPECT_EQ(logged[0].text, "");
    EXPECT_EQ(logged[1].text, "");
    EXPECT_EQ(logged[2].text, "Error in readFile Ex: boom");
    EXPECT_EQ(logged[3].text, "Error in seek Ex: bad state");
    for (const auto& entry : logged) EXPECT_EQ(entry.tag, TAG);
}

TEST_F(LoggerTest, PlainFormsComposeNothing) {
    Logger::LogInfo(TAG, "info");
    Logger::LogWarning(TAG, std::nullopt);
    Logger::LogError(TAG, "plain error");
    EXPECT_TRUE(_log.Entries().empty());
}

TEST_F(LoggerTest, LogLineLayout) {
    const std::string line = LoggerTestAccess::ComposeLogMessage(TAG, "Error", "Error in seek");
    // regex_match must cover the whole line, so anything before the level or after the message
    // fails. The time is matched by shape alone, as its value changes with each run.
    static const std::regex Layout(R"(\[Error\] \t\d{2}-\d{2}-\d{4} \d{2}:\d{2}:\d{2}\.\d{3} \t\[LoggerTest\] \tError in seek)");
    EXPECT_TRUE(std::regex_match(line, Layout)) << line;
    EXPECT_TRUE(_log.Entries().empty());
}

// Runs the probe program with this process's environment, TESSARY_LOG_STDERR set to value or
// removed, and answers what it wrote to stderr; a test failure when it does not exit with 0.
std::string ProbeStderr(std::optional<std::string> value) {
    std::vector<std::string> variables;
    for (char** entry = environ; *entry; ++entry) {
        // Drops an inherited setting, so that no value really means unset and a given value does
        // not appear twice.
        if (!std::string_view(*entry).starts_with("TESSARY_LOG_STDERR=")) variables.emplace_back(*entry);
    }
    if (value) variables.push_back("TESSARY_LOG_STDERR=" + *value);
    // Holds pointers into the strings of variables, so it is filled only once that vector is
    // complete; a later push_back there could move the strings and leave these pointers dangling.
    std::vector<char*> envp;
    for (auto& variable : variables) envp.push_back(variable.data());
    envp.push_back(nullptr);

    int ends[2];
    if (pipe(ends) != 0) {
        ADD_FAILURE() << "pipe: " << std::strerror(errno);
        return {};
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // The child gets the write end as its stderr and gives up the read end, which only this
    // process uses.
    posix_spawn_file_actions_adddup2(&actions, ends[1], STDERR_FILENO);
    posix_spawn_file_actions_addclose(&actions, ends[0]);
    std::string program = LOGGER_STDERR_PROBE;
    char* argv[] = {program.data(), nullptr};
    pid_t child = 0;
    // posix_spawn returns its error number and does not report through errno, so the failure text
    // below is built from spawned.
    const int spawned = posix_spawn(&child, program.c_str(), &actions, nullptr, argv, envp.data());
    posix_spawn_file_actions_destroy(&actions);
    // The parent must close its write end before reading. While any write end is open the pipe
    // never reports its end, and the loop below would wait forever.
    close(ends[1]);
    std::string text;
    if (spawned == 0) {
        char chunk[512];
        // Reads to the end before waiting for the child. The other way round, a child that fills
        // the pipe would block on writing while this process waits for it to exit.
        for (ssize_t n; (n = read(ends[0], chunk, sizeof chunk)) > 0;) text.append(chunk, static_cast<std::size_t>(n));
        int status = 0;
        EXPECT_EQ(waitpid(child, &status, 0), child);
        // Death by a signal also counts as a failure, so an empty answer can't hide a crashed
        // probe.
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << text;
    } else {
        ADD_FAILURE() << "cannot run " << program << ": " << std::strerror(spawned);
    }
    close(ends[0]);
    return text;
}

// A final line break adds no empty line: "a\nb\n" gives two entries.
std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

TEST_F(LoggerTest, DeveloperSwitchWritesEveryComposedLineToStderr) {
    const auto lines = Lines(ProbeStderr("1"));
    const std::string stamp = R"( \t\d{2}-\d{2}-\d{4} \d{2}:\d{2}:\d{2}\.\d{3} \t\[LoggerProbe\] \t)";
    // These are regular expressions in the order of the probe's calls. The warning has no message,
    // so its line ends right after the last tab.
    const std::string expected[] = {
        R"(\[Info\])" + stamp + "loaded 3 items",
        R"(\[Warning\])" + stamp,
        R"(\[Error\])" + stamp + "plain error",
        R"(\[Error\])" + stamp + "Error in readFile Ex: boom",
        R"(\[Error\])" + stamp + "Error in seek Ex: bad state",
    };
    // Must stop on a wrong count, as the loop indexes expected by the number of lines received.
    ASSERT_EQ(lines.size(), std::size(expected));
    for (std::size_t i = 0; i < lines.size(); ++i)
        EXPECT_TRUE(std::regex_match(lines[i], std::regex(expected[i]))) << lines[i];
}

TEST_F(LoggerTest, WithoutTheDeveloperSwitchNothingIsWritten) {
    // None of these turns the output on: the switch does not take just any non-empty value, nor a
    // 1 with a blank before it.
    const std::optional<std::string> values[] = {std::nullopt, "0", "", "yes", " 1"};
    for (const auto& value : values) EXPECT_EQ(ProbeStderr(value), "") << value.value_or("<unset>");
}

}  // namespace
