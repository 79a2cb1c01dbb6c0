// Two players under a few hundred rapid requests over the fixture clips. Run under
// ThreadSanitizer (this executable is labelled tsan), it fails on any race between the UI
// thread's libvlc work and the libvlc calls the players run on the worker pool; the longest UI
// item it sees is the benchmark's (bench/player).

#include "PlayerIntegration.h"
#include "support/PlayerStress.h"

namespace tests {
namespace {

using Access = PlayerTestAccess;

TEST(Stress, TwoPlayersUnderRapidRequestsStayConsistent) {
    PlayerHarness first(1);
    PlayerHarness second(2);
    PlayerStress stress({&first, &second},
                        {Clip("video-2audio.ts"), Clip("subtitles.mkv"), Clip("audio-only.ts")}, 20270101);
    stress.Run(300);
    stress.Settle();

    // Every callback is well formed, and each player still plays.
    for (auto* h : {&first, &second}) {
        const int index = h == &first ? 1 : 2;
        ExpectWellFormed(h->web->Calls(), index);
        h->web->Clear();
        h->player->play(Clip("video-2audio.ts"), 0);
        EXPECT_TRUE(h->PumpUntil([&] {
            libvlc_media_player_t* player = Access::MediaPlayer(*h->player);
            return player && Access::VlcCallsDone(*h->player) && !Access::StopRequested(*h->player) &&
                   MediaMrl(player) == "file://" + Clip("video-2audio.ts") &&
                   libvlc_media_player_get_state(player) == libvlc_Playing;
        })) << index;
    }
}

}  // namespace
}  // namespace tests
