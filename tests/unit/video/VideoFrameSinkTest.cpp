// The frame hand-over between libvlc's video callbacks and the UI thread, with the callbacks
// called as libvlc calls them: format, then lock/unlock/display per frame, then cleanup.

#include <gtest/gtest.h>

#include <atomic>
#include <cstdint>
#include <cstring>
#include <memory>
#include <set>
#include <thread>
#include <vector>

#include "platform/linux/ui/video/VideoFrameSink.h"

using platform::linux_backend::VideoFrame;
using platform::linux_backend::VideoFrameSink;

namespace {

// Holds the in/out arguments of the format callback. chroma has room for four characters and the
// terminator that EXPECT_STREQ relies on; it starts as a different format so that a callback that
// failed to set it would show.
struct Negotiated {
    unsigned result = 0;
    char chroma[5] = "I420";
    unsigned width = 0;
    unsigned height = 0;
    unsigned pitches[3] = {};
    unsigned lines[3] = {};
};

// Each accepted negotiation has to be paired with OnCleanup, because the open output owns a share
// of the sink until then. A result of 0 means refused, with nothing to clean up.
Negotiated Negotiate(VideoFrameSink& sink, unsigned width, unsigned height) {
    Negotiated n;
    n.width = width;
    n.height = height;
    void* opaque = &sink;
    n.result = VideoFrameSink::OnFormat(&opaque, n.chroma, &n.width, &n.height, n.pitches, n.lines);
    return n;
}

// One frame as libvlc writes it: every pixel holds value.
void* WriteFrame(VideoFrameSink& sink, const Negotiated& n, std::uint32_t value) {
    // RV32 is packed, so only the first plane is used.
    void* planes[3] = {};
    void* picture = VideoFrameSink::OnLock(&sink, planes);
    for (unsigned row = 0; row < n.height; ++row) {
        // Rows are stepped by the pitch in bytes, not by width * 4, since the pitch may include
        // padding for alignment.
        auto* line = reinterpret_cast<std::uint32_t*>(static_cast<unsigned char*>(planes[0]) + row * n.pitches[0]);
        for (unsigned column = 0; column < n.width; ++column) line[column] = value;
    }
    VideoFrameSink::OnUnlock(&sink, picture, planes);
    return picture;
}

void ShowFrame(VideoFrameSink& sink, const Negotiated& n, std::uint32_t value) {
    // The argument is evaluated before the call, which keeps the order lock, write, unlock,
    // display.
    VideoFrameSink::OnDisplay(&sink, WriteFrame(sink, n, value));
}

// The frame's pixels when they all hold one value; 0xdeadbeef when they differ (a torn frame).
std::uint32_t UniformValue(const VideoFrame& frame) {
    // Needs a frame with at least one pixel. Tests must not draw 0xdeadbeef itself, as it could
    // not be told from a torn frame.
    const auto first = *reinterpret_cast<const std::uint32_t*>(frame.Pixels());
    for (unsigned row = 0; row < frame.Height(); ++row) {
        const auto* line = reinterpret_cast<const std::uint32_t*>(frame.Pixels() + row * frame.Stride());
        for (unsigned column = 0; column < frame.Width(); ++column)
            if (line[column] != first) return 0xdeadbeef;
    }
    return first;
}

// The counter is shared with the sink's callback, so it outlives this object. Counting().Make()
// depends on that: the temporary is gone after the statement while the sink can still notify.
struct Counting {
    std::shared_ptr<std::atomic<int>> calls = std::make_shared<std::atomic<int>>(0);
    std::shared_ptr<VideoFrameSink> Make() const {
        return std::make_shared<VideoFrameSink>([calls = calls](std::weak_ptr<VideoFrameSink>) { ++*calls; });
    }
};

}  // namespace

TEST(VideoFrameSink, FormatAsksForTheViewsPixelSize) {
    struct Case {
        const char* label;
        unsigned targetWidth, targetHeight, sourceWidth, sourceHeight;
        unsigned result, width, height;
    } const cases[] = {
        {"view size replaces the source size", 640, 360, 1920, 1088, 1, 640, 360},
        {"a larger view is asked for too", 1280, 720, 320, 240, 1, 1280, 720},
        {"a parked view keeps the source size", 20, 20, 720, 576, 1, 720, 576},
        {"no view size yet keeps the source size", 0, 0, 720, 576, 1, 720, 576},
        {"an oversized view keeps the source size", 100000, 720, 720, 576, 1, 720, 576},
        {"smallest accepted view size", 32, 32, 720, 576, 1, 32, 32},
        {"nothing to size by is refused", 0, 0, 0, 0, 0, 0, 0},
    };
    for (const auto& c : cases) {
        const auto sink = Counting().Make();
        // The target size has to be set before the format call, which chooses between it and the
        // source size as a whole: 100000 x 720 falls back to 720 x 576 although its height alone
        // would be fine.
        sink->SetTargetSize(c.targetWidth, c.targetHeight);
        const Negotiated n = Negotiate(*sink, c.sourceWidth, c.sourceHeight);
        EXPECT_EQ(n.result, c.result) << c.label;
        if (n.result == 0) continue;
        EXPECT_STREQ(n.chroma, "RV32") << c.label;
        EXPECT_EQ(n.width, c.width) << c.label;
        EXPECT_EQ(n.height, c.height) << c.label;
        // Four bytes per pixel is the minimum, so a width of 32 needs a pitch of at least 128, and
        // the alignment may raise it.
        EXPECT_GE(n.pitches[0], c.width * 4) << c.label;
        EXPECT_EQ(n.pitches[0] % VideoFrame::kAlignment, 0u) << c.label;
        EXPECT_GE(n.lines[0], c.height) << c.label;
        VideoFrameSink::OnCleanup(sink.get());
    }
}

TEST(VideoFrameSink, TheLatestFrameIsTakenAndOneNotificationWaitsForIt) {
    Counting counting;
    const auto sink = counting.Make();
    sink->SetTargetSize(64, 48);
    const Negotiated n = Negotiate(*sink, 640, 480);
    ASSERT_EQ(n.result, 1u);

    EXPECT_EQ(sink->TakeFrame(nullptr), nullptr) << "nothing published yet";
    ShowFrame(*sink, n, 1);
    // Nobody has taken frame 1 yet, so frame 2 replaces it and the pending notification serves for
    // both.
    ShowFrame(*sink, n, 2);
    EXPECT_EQ(*counting.calls, 1) << "a second notification before the first is answered";
    auto front = sink->TakeFrame(nullptr);
    ASSERT_NE(front, nullptr);
    EXPECT_EQ(UniformValue(*front), 2u) << "the older frame was dropped";
    EXPECT_EQ(front->Width(), 64u);
    EXPECT_EQ(front->Height(), 48u);
    EXPECT_EQ(front->SourceWidth(), 640u);
    // A null result means nothing new; the caller goes on holding front.
    EXPECT_EQ(sink->TakeFrame(front), nullptr) << "taken once";

    ShowFrame(*sink, n, 3);
    // The take above answered the first notification, so the next frame may raise another.
    EXPECT_EQ(*counting.calls, 2);
    auto next = sink->TakeFrame(front);
    ASSERT_NE(next, nullptr);
    EXPECT_EQ(UniformValue(*next), 3u);
    // Dropped frames count as well: three were shown but only two taken.
    EXPECT_EQ(sink->FramesPublished(), 3u);
    VideoFrameSink::OnCleanup(sink.get());
}

// Stands in for both threads in turn. Each frame carries a rising number in its first pixel, so
// the test can tell which frame a buffer holds.
TEST(VideoFrameSink, TheFrameTheUiHoldsIsNeverWritten) {
    const auto sink = Counting().Make();
    sink->SetTargetSize(40, 40);
    const Negotiated n = Negotiate(*sink, 640, 480);
    std::shared_ptr<VideoFrame> front;
    std::set<const void*> buffers;
    // Every interleaving of taking and publishing over a few rounds: takes after 0, 1 or 2 frames.
    std::uint32_t value = 0;
    for (int round = 0; round < 12; ++round) {
        // Cycles through 0, 1 and 2. Round 1 fills one buffer and takes it; the two frames of
        // round 2 must then both go into the other one.
        const int framesBeforeTake = round % 3;
        for (int i = 0; i < framesBeforeTake; ++i) {
            void* planes[3] = {};
            void* picture = VideoFrameSink::OnLock(sink.get(), planes);
            if (front) { EXPECT_NE(planes[0], front->Pixels()) << "round " << round; }
            buffers.insert(planes[0]);
            std::memset(planes[0], 0, n.pitches[0] * n.height);
            reinterpret_cast<std::uint32_t*>(planes[0])[0] = ++value;
            VideoFrameSink::OnDisplay(sink.get(), picture);
        }
        // Sampled before the take, to prove below that a take with nothing new leaves the held
        // frame untouched.
        const std::uint32_t drawn = front ? reinterpret_cast<const std::uint32_t*>(front->Pixels())[0] : 0;
        auto taken = sink->TakeFrame(front);
        if (framesBeforeTake > 0) {
            ASSERT_NE(taken, nullptr);
            EXPECT_EQ(reinterpret_cast<const std::uint32_t*>(taken->Pixels())[0], value) << "round " << round;
            front = std::move(taken);
        } else {
            EXPECT_EQ(taken, nullptr);
            if (front) { EXPECT_EQ(reinterpret_cast<const std::uint32_t*>(front->Pixels())[0], drawn); }
        }
    }
    EXPECT_EQ(buffers.size(), 2u) << "two buffers circulate";
    VideoFrameSink::OnCleanup(sink.get());
}

TEST(VideoFrameSink, AFrameOfAnEarlierSizeIsNotWrittenAgain) {
    const auto sink = Counting().Make();
    sink->SetTargetSize(64, 64);
    const Negotiated first = Negotiate(*sink, 640, 480);
    ShowFrame(*sink, first, 7);
    auto old = sink->TakeFrame(nullptr);
    ASSERT_NE(old, nullptr);
    // Closes the first output while the UI still holds its frame, so old has to stay readable on
    // its own reference.
    VideoFrameSink::OnCleanup(sink.get());

    sink->SetTargetSize(128, 72);
    const Negotiated second = Negotiate(*sink, 640, 480);
    ASSERT_EQ(second.width, 128u);
    // Hands a 64 x 64 frame back to an output of 128 x 72. Its pixels take 16384 bytes where the
    // new size needs at least 36864, so putting it back into circulation would let libvlc write
    // past its end.
    EXPECT_EQ(sink->TakeFrame(old), nullptr);
    // Four frames are more than the two buffers in circulation, so a stale one would come up for
    // writing.
    for (std::uint32_t value = 10; value < 14; ++value) {
        void* planes[3] = {};
        void* picture = VideoFrameSink::OnLock(sink.get(), planes);
        EXPECT_NE(planes[0], old->Pixels());
        VideoFrameSink::OnDisplay(sink.get(), picture);
    }
    auto frame = sink->TakeFrame(nullptr);
    ASSERT_NE(frame, nullptr);
    EXPECT_EQ(frame->Width(), 128u);
    EXPECT_EQ(frame->Height(), 72u);
    EXPECT_EQ(UniformValue(*old), 7u) << "the old frame stayed as drawn";
    VideoFrameSink::OnCleanup(sink.get());
}

TEST(VideoFrameSink, ADetachedSinkStaysHarmlessUntilTheOutputCloses) {
    Counting counting;
    std::weak_ptr<VideoFrameSink> weak;
    Negotiated n;
    VideoFrameSink* raw = nullptr;
    {
        auto sink = counting.Make();
        weak = sink;
        // Usable after the block only because the open output still owns the sink.
        raw = sink.get();
        sink->SetTargetSize(64, 64);
        n = Negotiate(*sink, 320, 240);
        ASSERT_EQ(n.result, 1u);
        ShowFrame(*sink, n, 1);
        // Answers the pending notification. Without this take, the count would stay at 1 below
        // even if Detach did nothing.
        ASSERT_NE(sink->TakeFrame(nullptr), nullptr);
        sink->Detach();
        EXPECT_TRUE(sink->OutputOpen());
    }
    // The view has let the sink go; libvlc's output still holds it and goes on calling.
    ASSERT_FALSE(weak.expired());
    // Buffers must still be supplied after the detach, since libvlc keeps writing until its output
    // closes.
    for (std::uint32_t value = 2; value < 6; ++value) ShowFrame(*raw, n, value);
    EXPECT_EQ(*counting.calls, 1) << "no notification after the detach";
    // The refusal must not take another share of the sink, or the single cleanup below would not
    // release it.
    EXPECT_EQ(Negotiate(*raw, 320, 240).result, 0u) << "a detached sink refuses a new output";
    // Destroys the sink, so raw dangles from here on.
    VideoFrameSink::OnCleanup(raw);
    EXPECT_TRUE(weak.expired()) << "the output was the last owner";
}

TEST(VideoFrameSink, FramesPassBetweenThreadsWhole) {
    std::atomic<int> notified{0};
    const auto sink = std::make_shared<VideoFrameSink>([&notified](std::weak_ptr<VideoFrameSink>) { ++notified; });
    sink->SetTargetSize(48, 32);
    const Negotiated n = Negotiate(*sink, 640, 480);
    constexpr std::uint32_t kFrames = 400;
    std::atomic<bool> done{false};
    std::thread output([&] {
        // Values start at 1, above the initial last of 0, and each frame has its own, so both
        // order and tearing can be checked.
        for (std::uint32_t value = 1; value <= kFrames; ++value) ShowFrame(*sink, n, value);
        done = true;
    });
    std::shared_ptr<VideoFrame> front;
    std::uint32_t last = 0;
    int taken = 0;
    auto takeOne = [&] {
        auto frame = sink->TakeFrame(front);
        if (!frame) return;
        const std::uint32_t value = UniformValue(*frame);
        EXPECT_NE(value, 0xdeadbeefu) << "a frame was written while the UI held it";
        // Greater, not last + 1: frames published between two takes are dropped.
        EXPECT_GT(value, last) << "frames come in order";
        last = value;
        ++taken;
        front = std::move(frame);
        // The UI reads its frame while libvlc writes the next one.
        EXPECT_EQ(UniformValue(*front), value);
    };
    while (!done) takeOne();
    output.join();
    // The loop can see done before it has taken the final frame, so one more take after the join
    // picks it up.
    takeOne();
    EXPECT_EQ(last, kFrames) << "the last frame is always delivered";
    // The output thread may publish all its frames before the first take, so no higher count can
    // be relied on.
    EXPECT_GE(taken, 1);
    VideoFrameSink::OnCleanup(sink.get());
}
