#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "platform/VideoPlayer.h"
#include "tests/platform/PlatformTest.h"

#include <fstream>
#include <string>
#include <vector>

using namespace platform;

namespace {

class VideoPlayerTest : public platformtest::PlatformTest {
protected:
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
        EXPECT_EQ(events[0].rfind("error: ", 0) == 0, !c.plays) << events[0];
        EXPECT_EQ(p->isPlaying(), c.plays);
        EXPECT_EQ(p->placeholder() != nullptr, c.plays);
        engine::Destroy(p->gameObject());
        Frames(1);
    }
}

TEST_F(VideoPlayerTest, StopHaltsWithoutCallbacksAndRewinds) {
    VideoPlayer* p = MakePlayer("http://cdn.example.test/clip.mp4", 75);
    p->Play();
    Frames(1);
    EXPECT_EQ(Countdown(*p), "Video 1:15");
    Seconds(10.5);
    EXPECT_EQ(Countdown(*p), "Video 1:05");
    p->Stop();
    EXPECT_FALSE(p->isPlaying());
    EXPECT_EQ(p->time(), 0.0);
    EXPECT_FALSE(p->placeholder()->activeSelf());
    Seconds(80);
    EXPECT_EQ(events, (std::vector<std::string>{"prepared", "started"}));

    // A callback that destroys the player ends its run cleanly.
    p->started = [](VideoPlayer& self) { engine::Destroy(self.gameObject()); };
    p->Play();
    Frames(2);
    EXPECT_EQ(engine::GameObject::FindByName("Video"), nullptr);
}

TEST(VideoCountdownText, WholeSecondsLeftRoundUp) {
    EXPECT_EQ(VideoPlayer::CountdownText(12.0), "Video 0:12");
    EXPECT_EQ(VideoPlayer::CountdownText(11.2), "Video 0:12");
    EXPECT_EQ(VideoPlayer::CountdownText(65.0), "Video 1:05");
    EXPECT_EQ(VideoPlayer::CountdownText(0.0), "Video 0:00");
    EXPECT_EQ(VideoPlayer::CountdownText(-3.0), "Video 0:00");
}

}  // namespace
