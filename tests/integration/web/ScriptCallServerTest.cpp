// The UI side of the script calls over real sockets: the server runs on this thread's main
// context, each peer on a thread of its own (it blocks, as the web process does, while the
// server answers). Shown: typed calls, the secret, clean failures, peers that die or stall.

#include <gtest/gtest.h>

#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "platform/linux/web/ScriptCallServer.h"
#include "platform/webext/ScriptWireClient.h"
#include "support/TempFolder.h"

namespace {

namespace wire = platform::webext::wire;
using platform::linux_backend::ScriptCallResult;
using platform::linux_backend::ScriptCallServer;
using platform::linux_backend::ServedScriptObject;

// Iterates the default context until done() holds; a peer thread wakes it when it is through.
void RunUntil(const std::function<bool()>& done) {
    while (!done()) g_main_context_iteration(nullptr, TRUE);
}

// Runs peer on its own thread while this thread serves; rethrows what peer threw.
template <typename F>
auto Serving(F peer) -> decltype(peer()) {
    using Result = decltype(peer());
    // The result and the failure are plain variables: the peer writes them before it sets this
    // flag, and they are read after the flag is seen and the thread joined.
    std::atomic<bool> finished{false};
    // Optional because the result exists once the peer has returned. It cannot hold void, so a
    // peer with nothing to report must still return some value.
    std::optional<Result> result;
    std::exception_ptr failure;
    std::thread thread([&] {
        try {
            result.emplace(peer());
        } catch (...) {
            // An exception that left the thread's function would end the process, so it is carried
            // over to the test's thread.
            failure = std::current_exception();
        }
        // The flag must be set before the wakeup. The other way round, the loop could wake, find
        // the flag still false and block again with nothing left to wake it.
        finished = true;
        g_main_context_wakeup(nullptr);
    });
    RunUntil([&] { return finished.load(); });
    // Joining comes before the rethrow, since destroying a thread that is still joinable
    // terminates the process.
    thread.join();
    if (failure) std::rethrow_exception(failure);
    return std::move(*result);
}

// Drains the context without blocking, for work already queued.
void Settle() {
    // An iteration that dispatches nothing returns false and ends the loop, so work that becomes
    // ready later is not waited for.
    while (g_main_context_iteration(nullptr, FALSE)) {
    }
}

// The server and the counter belong to the fixture, which is built anew for each test: an object
// removed in one test is there again in the next, and the count starts at 0.
class ScriptCallServerTest : public ::testing::Test {
protected:
    // Each entry gives a method's name, its argument types and its return type. One handler serves
    // the whole table and tells the methods apart by name.
    void SetUp() override {
        // A test object whose methods show what arrived. "Echo" answers its arguments' text.
        server.SetObject("Test", ServedScriptObject{
                                     {{"getAll", {}, wire::Type::String},
                                      {"int32", {wire::Type::Int32}, wire::Type::Int32},
                                      {"uint32", {wire::Type::UInt32}, wire::Type::UInt32},
                                      {"int64", {wire::Type::Int64}, wire::Type::Int64},
                                      {"double", {wire::Type::Double}, wire::Type::Double},
                                      {"float", {wire::Type::Float}, wire::Type::Float},
                                      {"bool", {wire::Type::Bool}, wire::Type::Bool},
                                      {"text", {wire::Type::String}, wire::Type::String},
                                      {"nothing", {}, wire::Type::Void},
                                      {"throws", {}, wire::Type::Void},
                                      {"fails", {}, wire::Type::Void},
                                      {"wrongType", {}, wire::Type::Int32},
                                      {"removeSelf", {}, wire::Type::Bool},
                                      {"big", {}, wire::Type::String}},
                                     [this](std::string_view, std::string_view method, std::vector<wire::Value>& args) {
                                         // Handlers run on the thread that iterates the main
                                         // context, which is also the one that reads the count, so
                                         // a plain int is enough.
                                         ++calls;
                                         if (method == "throws") throw std::runtime_error("native fault");
                                         if (method == "fails") return ScriptCallResult::Failure("refused");
                                         // Declared to return an Int32 but answers a string, to
                                         // exercise the check on the handler's own result.
                                         if (method == "wrongType") return ScriptCallResult::Success(std::string("seven"));
                                         if (method == "nothing") return ScriptCallResult::Success(std::monostate{});
                                         // Removes the object whose handler is running at this
                                         // moment; the handler must stay alive until the call has
                                         // returned and its answer is sent.
                                         if (method == "removeSelf") return ScriptCallResult::Success(server.RemoveObject("Test"));
                                         // 8 << 20 is 8,388,608 bytes, so the reply cannot go out
                                         // in one write while the peer is not reading.
                                         if (method == "big") return ScriptCallResult::Success(std::string(8 << 20, 'b'));
                                         if (method == "getAll") return ScriptCallResult::Success(std::string("all"));
                                         // The methods without arguments are answered above, so
                                         // front() has an element as long as the argument count
                                         // was checked before the handler ran. A new method
                                         // without arguments needs a line of its own above this
                                         // one.
                                         return ScriptCallResult::Success(args.front());
                                     }});
    }

    wire::Client Connect() { return wire::Client(server.SocketPath(), server.Secret()); }

    ScriptCallServer server;
    int calls = 0;
};

TEST_F(ScriptCallServerTest, TypedArgumentsComeBackAsTheirTypes) {
    // 4000000000 does not fit a signed 32-bit integer and -(1LL << 60) needs 64 bits, so a
    // narrowed type would show. 0.25 and 2.5 are exact in binary, which allows comparing with
    // plain equality.
    const std::vector<std::pair<const char*, wire::Value>> cases = {
        {"int32", std::int32_t{-7}},        {"uint32", std::uint32_t{4000000000u}}, {"int64", std::int64_t{-(1LL << 60)}},
        {"double", 0.25},                   {"float", 2.5f},                        {"bool", true},
        {"text", std::string("naïve\n")},
    };
    const auto replies = Serving([&] {
        auto client = Connect();
        std::vector<wire::Reply> got;
        for (const auto& [method, value] : cases) got.push_back(client.Call({"Test", method, {value}}));
        got.push_back(client.Call({"Test", "nothing", {}}));
        return got;
    });
    // Stops before the loop indexes replies that are not there: one per case, plus the one for
    // "nothing".
    ASSERT_EQ(replies.size(), cases.size() + 1);
    for (std::size_t i = 0; i < cases.size(); ++i) {
        EXPECT_TRUE(replies[i].ok) << cases[i].first << ": " << replies[i].failure;
        // The value's type takes part in the comparison, so a float that came back as a double
        // would fail even with an equal number.
        EXPECT_EQ(replies[i].value, cases[i].second) << cases[i].first;
    }
    EXPECT_TRUE(replies.back().ok);
    EXPECT_EQ(wire::TypeOf(replies.back().value), wire::Type::Void);
}

TEST_F(ScriptCallServerTest, AConnectionWithoutTheSecretIsClosedUnheard) {
    const std::string secret = server.Secret();
    // One bit of the first character changes and the length stays right, so the contents alone
    // must give it away. The shortened and lengthened secrets cover the opposite: a comparison
    // that stops at the shorter text would accept them.
    std::string flipped = secret;
    flipped[0] = static_cast<char>(flipped[0] ^ 1);
    const struct {
        const char* label;
        std::string opening;
    } cases[] = {
        {"a wrong secret", wire::Frame(flipped)},
        {"the secret cut short", wire::Frame(secret.substr(0, secret.size() - 1))},
        {"the secret with a byte more", wire::Frame(secret + "x")},
        {"an empty hello", wire::Frame("")},
        {"a request in place of the hello", wire::Frame(wire::EncodeRequest({"Test", "getAll", {}}))},
        {"a hello longer than any secret", wire::Frame(std::string(wire::kMaxHelloFrame + 1, 's'))},
    };
    for (const auto& c : cases) {
        const bool closed = Serving([&] {
            // A bare socket, because these cases need openings that a proper client would not
            // send.
            wire::UniqueFd fd(::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0));
            sockaddr_un address;
            const socklen_t length = wire::UnixAddress(server.SocketPath(), address);
            if (::connect(fd.Get(), reinterpret_cast<const sockaddr*>(&address), length) != 0) throw std::runtime_error("connect");
            // A valid request follows the bad opening, so a server that let the connection in
            // would answer it and raise the call count. The server may already have closed when
            // this is sent; MSG_NOSIGNAL keeps that from killing the process with SIGPIPE.
            const std::string bytes = c.opening + wire::Frame(wire::EncodeRequest({"Test", "getAll", {}}));
            ::send(fd.Get(), bytes.data(), bytes.size(), MSG_NOSIGNAL);
            char byte;
            return ::recv(fd.Get(), &byte, 1, 0) <= 0;  // end of stream (or reset), never a reply
        });
        EXPECT_TRUE(closed) << c.label;
        // The peer can see the close before the server's remaining queued work has run, so that
        // work is drained before connections are counted.
        Settle();
        EXPECT_EQ(server.ConnectionCount(), 0u) << c.label;
    }
    // Checked once after the loop: no handler ran for any of the openings.
    EXPECT_EQ(calls, 0);
}

TEST_F(ScriptCallServerTest, UnknownObjectsAndMethodsAndNativeFaultsFailCleanly) {
    const struct {
        const char* label;
        wire::Request request;
        const char* failureHas;
    } cases[] = {
        {"unknown object", {"Nobody", "getAll", {}}, "No script object is named Nobody"},
        {"unknown method", {"Test", "missing", {}}, "No script method is named Test.missing"},
        {"argument of another type", {"Test", "int32", {std::string("1")}}, "other types"},
        {"argument missing", {"Test", "int32", {}}, "other types"},
        {"argument too many", {"Test", "getAll", {true}}, "other types"},
        {"native throw", {"Test", "throws", {}}, "native fault"},
        {"native failure", {"Test", "fails", {}}, "refused"},
        {"answer of another type", {"Test", "wrongType", {}}, "answered a string where it returns a int32"},
    };
    const auto replies = Serving([&] {
        auto client = Connect();
        std::vector<wire::Reply> got;
        for (const auto& c : cases) {
            // Two replies are stored per case, so case i has its failure at 2 * i and the
            // follow-up at 2 * i + 1. "argument missing", at index 3, uses replies 6 and 7.
            got.push_back(client.Call(c.request));
            // The connection stays usable after every failure.
            got.push_back(client.Call({"Test", "getAll", {}}));
        }
        return got;
    });
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        EXPECT_FALSE(replies[2 * i].ok) << cases[i].label;
        // Matches a part of the message, so its remaining wording can change without breaking the
        // test.
        EXPECT_NE(replies[2 * i].failure.find(cases[i].failureHas), std::string::npos) << cases[i].label << ": " << replies[2 * i].failure;
        EXPECT_TRUE(replies[2 * i + 1].ok) << cases[i].label;
    }
}

TEST_F(ScriptCallServerTest, ACallOnARemovedObjectFailsAndOneThatRemovesItselfReturns) {
    const auto replies = Serving([&] {
        auto client = Connect();
        // Elements of a braced list are evaluated from left to right, so the removal is certain to
        // come before the second call. Both use one connection, which has to outlast the object.
        return std::vector<wire::Reply>{client.Call({"Test", "removeSelf", {}}), client.Call({"Test", "getAll", {}})};
    });
    EXPECT_TRUE(replies[0].ok);
    EXPECT_EQ(replies[0].value, wire::Value(true));
    EXPECT_FALSE(replies[1].ok);
    EXPECT_NE(replies[1].failure.find("No script object"), std::string::npos);
}

TEST_F(ScriptCallServerTest, APeerThatDiesMidCallCostsThatCallOnly) {
    const std::string request = wire::Frame(wire::EncodeRequest({"Test", "big", {}}));
    const struct {
        const char* label;
        // The whole request makes the server start on a reply nobody reads; half of it leaves a
        // body unfinished; two bytes leave even the length in front of the body incomplete.
        std::string sent;  // after the hello; then the peer closes without reading
    } cases[] = {
        {"gone before the reply", request},
        {"gone in the middle of its request", request.substr(0, request.size() / 2)},
        {"gone in the middle of a length", request.substr(0, 2)},
    };
    for (const auto& c : cases) {
        Serving([&] {
            auto client = Connect();
            client.SendRaw(c.sent);
            // Serving needs a value to hand back. Leaving the lambda destroys the client and so
            // closes its socket.
            return 0;
        });
        // The server must notice the lost peer and drop its connection before a new peer is tried.
        RunUntil([&] { return server.ConnectionCount() == 0; });
        const auto after = Serving([&] { return Connect().Call({"Test", "getAll", {}}); });
        EXPECT_TRUE(after.ok) << c.label;
        Settle();
    }
}

TEST_F(ScriptCallServerTest, APeerThatStallsHoldsNobodyElse) {
    // One peer sends half a request; another stops reading a reply larger than the socket's
    // buffers. Meanwhile a third is answered, and both stalled peers finish later.
    wire::Client half = Connect();
    // Both clients are made on this thread while nobody serves, so neither connecting nor SendRaw
    // may wait for an answer from the server.
    wire::Client slowReader = Connect();
    const std::string request = wire::Frame(wire::EncodeRequest({"Test", "text", {std::string("late")}}));
    // The first 7 bytes go now and the rest, from offset 7, further down. The server has to keep
    // them and join both parts into one request.
    half.SendRaw(request.substr(0, 7));
    slowReader.SendRaw(wire::Frame(wire::EncodeRequest({"Test", "big", {}})));
    const auto third = Serving([&] { return Connect().Call({"Test", "int32", {std::int32_t{3}}}); });
    EXPECT_TRUE(third.ok);
    // Reading happens on the peer's thread while this one iterates the context, so the server can
    // go on writing as the socket's buffer empties.
    const auto big = Serving([&] { return wire::DecodeReply(slowReader.ReadFrame()); });
    EXPECT_TRUE(big.ok);
    EXPECT_EQ(std::get<std::string>(big.value).size(), std::size_t{8} << 20);
    const auto late = Serving([&] {
        half.SendRaw(request.substr(7));
        return wire::DecodeReply(half.ReadFrame());
    });
    EXPECT_EQ(late.value, wire::Value(std::string("late")));
}

TEST(ScriptCallSocketFolder, IsPrivateUnderTheRuntimeFolderElseTmpAndGoesWithTheServer) {
    tests::TempFolder runtime("script-runtime");
    ::chmod(runtime.Path().c_str(), 0700);
    // A relative path is treated like an unset variable: the server falls back to /tmp and does
    // not create a folder below the working directory.
    const struct {
        const char* label;
        std::optional<std::string> runtimeDir;
        std::filesystem::path parent;
    } cases[] = {
        {"runtime folder set", runtime.Path().string(), runtime.Path()},
        {"runtime folder unset", std::nullopt, "/tmp"},
        {"runtime folder relative", std::string("relative/run"), "/tmp"},
    };
    for (const auto& c : cases) {
        // The variable has to be set before the server is constructed, since the expected parent
        // folder depends on it.
        if (c.runtimeDir)
            ::setenv("XDG_RUNTIME_DIR", c.runtimeDir->c_str(), 1);
        else
            ::unsetenv("XDG_RUNTIME_DIR");
        // Declared outside the inner block so that the path can still be checked once the server
        // is destroyed.
        std::filesystem::path folder;
        {
            ScriptCallServer server;
            const std::filesystem::path socket = server.SocketPath();
            folder = socket.parent_path();
            EXPECT_EQ(folder.parent_path(), c.parent) << c.label;
            // The keyword struct is needed because a function of the same name hides the type.
            struct stat info {};
            ASSERT_EQ(::stat(folder.c_str(), &info), 0) << c.label;
            // The mask keeps the permission bits: the owner has full access, group and others have
            // none.
            EXPECT_EQ(info.st_mode & 0777, 0700u) << c.label;
            EXPECT_TRUE(std::filesystem::is_socket(socket)) << c.label;
            EXPECT_EQ(server.Secret().size(), wire::kSecretSize);
        }
        EXPECT_FALSE(std::filesystem::exists(folder)) << c.label;
    }
}

// Both servers are alive at once in one process, so their sockets must not collide and one
// server's secret must not open the other.
TEST(ScriptCallSecret, DiffersFromRunToRun) {
    ScriptCallServer first;
    ScriptCallServer second;
    EXPECT_NE(first.Secret(), second.Secret());
    EXPECT_NE(first.SocketPath(), second.SocketPath());
}

}  // namespace
