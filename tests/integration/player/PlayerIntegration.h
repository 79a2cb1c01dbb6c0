#pragma once
// What the player's integration tests share: the fixture clips, a private HOME, the loopback
// HTTP server, and reading the script calls the page received.

#include <gtest/gtest.h>
#include <stdlib.h>

#include <algorithm>
#include <filesystem>
#include <regex>
#include <string>
#include <vector>

#include "support/PlayerHarness.h"
#include "support/PlayerHttpServer.h"
#include "support/PlayerTestAccess.h"
#include "support/TestHome.h"

namespace tests {

inline std::filesystem::path MediaDir() { return std::filesystem::path(PLAYER_FIXTURES_DIR) / "media"; }
inline std::string Clip(const std::string& name) { return (MediaDir() / name).string(); }

// The private HOME, made as the test program starts, before anything reads it.
inline const TestHome* const g_home = &TestHome::Instance();

inline std::unique_ptr<PlayerHttpServer> StartHttpServer(const std::string& logName = "requests.log") {
    return std::make_unique<PlayerHttpServer>(PLAYER_HTTP_SERVER, MediaDir(), g_home->Home() / logName);
}

// Position of the first call starting with prefix, or -1.
inline long IndexOf(const std::vector<std::string>& calls, const std::string& prefix) {
    const auto found = std::find_if(calls.begin(), calls.end(), [&](auto& call) { return call.rfind(prefix, 0) == 0; });
    return found == calls.end() ? -1 : static_cast<long>(found - calls.begin());
}

// Every call is one of the player's callbacks, written as the web application expects it.
inline void ExpectWellFormed(const std::vector<std::string>& calls, int index) {
    const std::string i = std::to_string(index);
    const std::regex form("PlayerGateway\\.(onBuffering\\(" + i + ",\\d+\\)|onTimeChange\\(" + i +
                          ",\\d+\\)|onPlaying\\(" + i + "\\)|onMetadataReady\\(" + i + "\\)|onEnded\\(" + i +
                          "\\)|onSetStartSeconds\\(" + i + ",\\d+\\)|onError\\(" + i +
                          ",\"(Not Found|Cast Error)\"\\));");
    for (const auto& call : calls) EXPECT_TRUE(std::regex_match(call, form)) << call;
}

inline std::string MediaMrl(libvlc_media_player_t* player) {
    if (!player) return "";
    const TessaryIPTV::JS::VlcMedia media = TessaryIPTV::JS::CurrentMedia(player);
    return media ? TessaryIPTV::JS::TakeVlcString(libvlc_media_get_mrl(media.get())) : "";
}

}  // namespace tests
