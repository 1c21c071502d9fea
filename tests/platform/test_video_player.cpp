/*
 * Tests VideoPlayer, its countdown text and the clip format written by EncodeVideoClip and read by
 * DecodeVideoClip. After Play(), the next frame brings either "prepared" and "started" or a single
 * error, and "end" follows once the length has run out. The fixture's callbacks write these to
 * `events`, so the tests check their order as well as their number. A clip that decodes is shown
 * frame by frame, while other playable addresses get a placeholder with a countdown. Nothing moves
 * until a test steps time with Frames or Seconds.
 */
#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "platform/ImageCodec.h"
#include "platform/TextureRegistry.h"
#include "platform/VideoClip.h"
#include "platform/VideoPlayer.h"
#include "tests/platform/PlatformTest.h"

#include <fstream>
#include <string>
#include <vector>

using namespace platform;

namespace {

class VideoPlayerTest : public platformtest::PlatformTest {
protected:
    // The address and length are set before the caller runs Play(). Players made in one test share
    // `events`, so a test that makes several has to clear the list if it counts entries.
    VideoPlayer* MakePlayer(std::string url, float length) {
        auto* obj = engine::GameObject::Create("Video");
        auto* p = obj->AddComponent<VideoPlayer>();
        p->url = std::move(url);
        p->length = length;
        p->prepareCompleted = [this](VideoPlayer&) { events.push_back("prepared"); };
        p->started = [this](VideoPlayer&) { events.push_back("started"); };
        p->loopPointReached = [this](VideoPlayer&) { events.push_back("end"); };
        p->errorReceived = [this](VideoPlayer&, const std::string& why) { events.push_back("error: " + why); };
        return p;
    }
    // Gives an empty string when there is no placeholder or no text under it, so a missing view
    // fails the comparison instead of dereferencing null.
    static std::string Countdown(const VideoPlayer& p) {
        auto* view = p.placeholder();
        auto* text = view ? view->GetComponentInChildren<engine::Text>() : nullptr;
        return text ? text->text : "";
    }

    std::vector<std::string> events;
};

TEST_F(VideoPlayerTest, CountsDownInRealTimeWhileTheGameIsPausedAndEndsOnce) {
    engine::Time::SetTimeScale(0);
    VideoPlayer* p = MakePlayer("https://cdn.example.test/clip.mp4", 3);
    p->Play();
    EXPECT_TRUE(events.empty());  // prepared on the next frame, not inside Play()
    Frames(1);
    EXPECT_EQ(events, (std::vector<std::string>{"prepared", "started"}));
    EXPECT_TRUE(p->isPlaying());
    ASSERT_NE(p->placeholder(), nullptr);
    EXPECT_EQ(p->placeholder()->name(), "VideoPlaceholder");
    EXPECT_EQ(p->placeholder()->GetComponent<engine::Image>()->sprite, "VideoPlaceholder");
    EXPECT_EQ(Countdown(*p), "Video 0:03");

    Seconds(1.0);
    EXPECT_EQ(Countdown(*p), "Video 0:02");
    EXPECT_NEAR(p->time(), 1.0, 0.05);
    EXPECT_EQ(engine::Time::time(), 0.0);  // the game clock stood still meanwhile

    // 1.0 s and 2.1 s make 3.1 s, just past the length of 3. time() must then stop at 3.0 and not
    // run on to 3.1.
    Seconds(2.1);
    EXPECT_EQ(events, (std::vector<std::string>{"prepared", "started", "end"}));
    EXPECT_FALSE(p->isPlaying());
    EXPECT_EQ(p->time(), 3.0);
    EXPECT_EQ(Countdown(*p), "Video 0:00");
    Seconds(2.0);
    EXPECT_EQ(events.size(), 3u);  // no looping, no second end

    // Playing again after the end starts over.
    p->Play();
    Frames(1);
    EXPECT_EQ(events.back(), "started");
    EXPECT_EQ(Countdown(*p), "Video 0:03");
}

TEST_F(VideoPlayerTest, BadAddressesRaiseTheErrorOnTheNextFrame) {
    const std::string local = (data.path() / "clip.mp4").string();
    std::ofstream(local) << "clip";
    struct Case {
        std::string url;
        bool plays;
    };
    // The scheme is matched without regard to case, and a local path plays only if the file
    // exists. The empty address, ftp and the missing file are refused.
    const Case cases[] = {
        {"", false}, {"ftp://cdn.example.test/clip.mp4", false}, {"/no/such/clip.mp4", false},
        {"HTTP://cdn.example.test/clip.mp4", true}, {local, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.url);
        events.clear();
        VideoPlayer* p = MakePlayer(c.url, 2);
        p->Play();
        EXPECT_TRUE(events.empty());
        Frames(1);
        ASSERT_EQ(events.size(), c.plays ? 2u : 1u);
        // rfind with position 0 can match only at the start, so this tests for the prefix "error:
        // ".
        EXPECT_EQ(events[0].rfind("error: ", 0) == 0, !c.plays) << events[0];
        EXPECT_EQ(p->isPlaying(), c.plays);
        EXPECT_EQ(p->placeholder() != nullptr, c.plays);
        // The destroy needs a frame to take effect, so that this player is gone before the next
        // case begins.
        engine::Destroy(p->gameObject());
        Frames(1);
    }
}

TEST_F(VideoPlayerTest, StopHaltsWithoutCallbacksAndRewinds) {
    VideoPlayer* p = MakePlayer("http://cdn.example.test/clip.mp4", 75);
    p->Play();
    Frames(1);
    EXPECT_EQ(Countdown(*p), "Video 1:15");
    // 75 - 10.5 leaves 64.5 s, which rounds up to 65 and reads 1:05.
    Seconds(10.5);
    EXPECT_EQ(Countdown(*p), "Video 1:05");
    p->Stop();
    EXPECT_FALSE(p->isPlaying());
    EXPECT_EQ(p->time(), 0.0);
    // Stop() only hides the placeholder; the object is still there.
    EXPECT_FALSE(p->placeholder()->activeSelf());
    // 80 s is longer than the whole clip, so a player that was still running would have added
    // "end" by now.
    Seconds(80);
    EXPECT_EQ(events, (std::vector<std::string>{"prepared", "started"}));

    // A callback that destroys the player ends its run cleanly.
    p->started = [](VideoPlayer& self) { engine::Destroy(self.gameObject()); };
    p->Play();
    // The first frame runs `started`, which asks for the destroy, and the second lets it take
    // effect.
    Frames(2);
    EXPECT_EQ(engine::GameObject::FindByName("Video"), nullptr);
}

TEST(VideoCountdownText, WholeSecondsLeftRoundUp) {
    EXPECT_EQ(VideoPlayer::CountdownText(12.0), "Video 0:12");
    // 11.2 rounds up to 12, so 0:00 appears only when no time is left. Negative times count as
    // zero.
    EXPECT_EQ(VideoPlayer::CountdownText(11.2), "Video 0:12");
    EXPECT_EQ(VideoPlayer::CountdownText(65.0), "Video 1:05");
    EXPECT_EQ(VideoPlayer::CountdownText(0.0), "Video 0:00");
    EXPECT_EQ(VideoPlayer::CountdownText(-3.0), "Video 0:00");
}

// A picture of one colour.
std::string Png(int w, int h, std::uint8_t red) {
    Texture t;
    t.name = "frame";
    t.width = w;
    t.height = h;
    // Four bytes per pixel. Only red varies between pictures, which is how the tests tell decoded
    // frames apart.
    for (int k = 0; k < w * h; ++k) t.pixels.insert(t.pixels.end(), {red, 20, 30, 255});
    return EncodePng(t).value_or("");
}

TEST(VideoClipFormat, FramesComeBackInOrderAndBadClipsAreRefusedWithTheirReason) {
    const std::string clip = EncodeVideoClip({Png(8, 4, 10), Png(8, 4, 20), Png(8, 4, 30)}, 50);
    ASSERT_TRUE(IsVideoClip(clip));
    auto decoded = DecodeVideoClip(clip, "c");
    ASSERT_TRUE(decoded);
    EXPECT_EQ(decoded->frameMs, 50);
    ASSERT_EQ(decoded->frames.size(), 3u);
    for (std::size_t i = 0; i < 3; ++i) {
        // The name passed to DecodeVideoClip becomes the prefix, giving "c#0", "c#1" and "c#2",
        // with reds of 10, 20 and 30 in that order.
        EXPECT_EQ(decoded->frames[i].name, "c#" + std::to_string(i));
        EXPECT_EQ(decoded->frames[i].At(1, 1).r, 10 * (i + 1));
    }
    EXPECT_DOUBLE_EQ(decoded->seconds(), 0.15);

    std::string header = clip.substr(0, 8);
    struct Case {
        std::string bytes, reason;
    };
    // Each reason is only the start of the expected message. The two headers written by hand hold
    // the frame time and then the frame count, low byte first, so \x05\x00 gives the 5 ms named in
    // the reason. Their explicit length of 8 is needed because the literals contain zero bytes,
    // where a plain C string would end.
    const Case cases[] = {
        {"not a clip at all", "not a video clip"},
        {EncodeVideoClip({Png(8, 4, 10)}, 50).substr(0, 20), "frame 0 is cut short"},
        {EncodeVideoClip({Png(8, 4, 10), Png(4, 8, 10)}, 50), "frame 1 is not the size of the first"},
        {EncodeVideoClip({"JVF1 but no picture"}, 50), "frame 0: "},
        {std::string("JVF1\x05\x00\x01\x00", 8), "a frame time of 5 ms"},
        {std::string("JVF1\x32\x00\x00\x00", 8), "0 frames"},
        {clip + "x", "bytes after the last frame"},
    };
    for (const Case& c : cases) {
        std::string why;
        EXPECT_FALSE(DecodeVideoClip(c.bytes, "c", &why)) << c.reason;
        EXPECT_EQ(why.rfind(c.reason, 0), 0u) << why;
    }
    // The encoder refuses an empty list and a frame time of 5000 ms by returning an empty string,
    // not by throwing.
    EXPECT_TRUE(EncodeVideoClip({}, 50).empty());
    EXPECT_TRUE(EncodeVideoClip({Png(2, 2, 1)}, 5000).empty());
}

TEST_F(VideoPlayerTest, AClipFilePlaysItsFramesInTurnUntilTheLengthIsOver) {
    const std::string file = (data.path() / "clip.jvf").string();
    // The temporary stream closes at the end of the statement, so the file is complete before the
    // player opens it.
    std::ofstream(file, std::ios::binary) << EncodeVideoClip({Png(8, 4, 10), Png(8, 4, 20), Png(8, 4, 30), Png(8, 4, 40)}, 100);
    VideoPlayer* p = MakePlayer(file, 1);
    p->Play();
    Frames(1);
    ASSERT_TRUE(p->playsClip());
    ASSERT_NE(p->placeholder(), nullptr);
    EXPECT_EQ(p->placeholder()->name(), "VideoFrame");
    auto* image = p->placeholder()->GetComponent<engine::Image>();
    std::vector<int> frames;
    std::vector<std::string> sprites;
    while (p->isPlaying()) {
        Frames(1);
        // A clip frame lasts for several game frames, so only changes are recorded, and `sprites`
        // stays in step with `frames`.
        if (frames.empty() || frames.back() != p->frame()) {
            frames.push_back(p->frame());
            sprites.push_back(image->sprite);
            ASSERT_TRUE(TextureRegistry::Current().Find(image->sprite)) << image->sprite;
        }
    }
    // Four frames of 0.1 s, twice over in the second the ad lasts, then the end.
    const std::vector<int> expected{0, 1, 2, 3, 0, 1, 2, 3};
    // Four frames of 0.1 s take 0.4 s, so a length of 1 s has room for two full rounds and the
    // start of a third. Only the first eight changes are compared, and min keeps the range valid
    // if fewer were recorded.
    EXPECT_EQ(std::vector<int>(frames.begin(), frames.begin() + std::min<std::size_t>(frames.size(), 8)), expected);
    EXPECT_NE(sprites[0], sprites[1]);
    EXPECT_EQ(events.back(), "end");
    // Counted before the destroy; the clip holds one texture for each of its four frames, hence
    // the 4 taken off below.
    const auto kept = TextureRegistry::Current().size();
    engine::Destroy(p->gameObject());
    Frames(1);
    EXPECT_EQ(TextureRegistry::Current().size(), kept - 4) << "the frames go with the player";

    // A file that is no clip (or a broken one) still plays, on the placeholder.
    std::ofstream(file, std::ios::binary) << "JVF1 broken";
    VideoPlayer* q = MakePlayer(file, 1);
    q->Play();
    Frames(1);
    EXPECT_TRUE(q->isPlaying());
    // The file starts with JVF1 but doesn't decode. That raises no error: the player falls back to
    // the placeholder and keeps running.
    EXPECT_FALSE(q->playsClip());
    EXPECT_EQ(q->placeholder()->name(), "VideoPlaceholder");
}

}  // namespace
