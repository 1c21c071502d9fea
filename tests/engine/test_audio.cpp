/*
 * Checks the audio layer through what it records, not through what is heard. Plays from a source
 * go into a static history with clip, source, volume and flags, and whether a source is playing is
 * worked out from clip lengths and real time. The last tests switch to the SDL mixer, once with a
 * driver that cannot open and once with the dummy one, and check that recording goes on in both
 * cases.
 */
#include "engine/Audio.h"
#include "engine/AudioSource.h"
#include "engine/Log.h"
#include "engine/Time.h"
#include "engine/World.h"
#include "tests/support/EngineFixture.h"

#include <cstdlib>

using namespace engine;

namespace {

class Sound : public testsupport::EngineTest {
protected:
    GameObject* speaker = GameObject::Create("Speaker");
    AudioSource* src = speaker->AddComponent<AudioSource>();
};

}  // namespace

TEST_F(Sound, HistoryRecordsWhatPlayedWithSourceAndVolume) {
    EXPECT_TRUE(Audio::History().empty());  // each world starts with none
    src->clip = "coin";
    src->volume = 0.8f;
    Frames(1);
    src->Play();
    src->PlayOneShot("click", 0.5f);
    src->mute = true;
    src->PlayOneShot("click");
    ASSERT_EQ(Audio::History().size(), 3u);
    const AudioPlay& first = Audio::History()[0];
    EXPECT_EQ(first.clip, "coin");
    EXPECT_EQ(first.source, "Speaker");
    EXPECT_FLOAT_EQ(first.volume, 0.8f);
    EXPECT_FALSE(first.oneShot);
    EXPECT_FALSE(first.muted);
    // One frame has run before the play, so the recorded time is 1/60 s.
    EXPECT_NEAR(first.time, 1.0 / 60, 1e-6);
    EXPECT_TRUE(Audio::History()[1].oneShot);
    // The one-shot's scale multiplies the source's volume: 0.8 * 0.5 = 0.4.
    EXPECT_FLOAT_EQ(Audio::History()[1].volume, 0.4f);
    EXPECT_TRUE(Audio::History()[2].muted);
    // The muted one-shot is counted as well; muting marks a play but does not drop it.
    EXPECT_EQ(Audio::PlayCount("click"), 2);
    Audio::ClearHistory();
    EXPECT_TRUE(Audio::History().empty());
    src->clip.clear();
    src->Play();  // no clip: nothing plays
    EXPECT_TRUE(Audio::History().empty());
    EXPECT_FALSE(src->isPlaying());
}

TEST_F(Sound, IsPlayingFollowsTheClipLengthInRealTime) {
    const float coin = Audio::ClipLength("coin");  // listed in Audio/clips.json
    EXPECT_GT(coin, 0.1f);
    // 1 s is the length given to clips that are not listed, so a different value proves that the
    // table was read.
    EXPECT_NE(coin, 1.f);
    EXPECT_FLOAT_EQ(Audio::ClipLength("unlisted"), 1.f);
    src->clip = "coin";
    src->Play();
    Time::SetTimeScale(0);  // sound is not paused by the game's pause
    // Stops 0.05 s before the end; the next 0.1 s lands 0.05 s after it.
    Seconds(coin - 0.05);
    EXPECT_TRUE(src->isPlaying());
    Seconds(0.1);
    EXPECT_FALSE(src->isPlaying());
    Time::SetTimeScale(1);
    src->clip = "music_menu";
    src->loop = true;
    src->Play();
    Seconds(120);
    EXPECT_TRUE(src->isPlaying());
    EXPECT_TRUE(Audio::History().back().loop);
    src->Stop();
    EXPECT_FALSE(src->isPlaying());
    src->Play();
    speaker->SetActive(false);  // a deactivated source stops
    EXPECT_FALSE(src->isPlaying());
}

TEST_F(Sound, VibrationsAreCounted) {
    EXPECT_EQ(Audio::VibrationCount(), 0);
    Audio::Vibrate();
    Audio::Vibrate();
    EXPECT_EQ(Audio::VibrationCount(), 2);
}

TEST_F(Sound, MixerFallsBackToHeadlessWithoutADevice) {
    Log::Capture cap;
    // SDL reads the driver name when audio is opened, so it has to be set before the mixer is
    // asked for.
    setenv("SDL_AUDIODRIVER", "no_such_driver", 1);
    EXPECT_FALSE(Audio::UseMixer());
    EXPECT_FALSE(Audio::usingMixer());
    EXPECT_EQ(cap.Count(LogLevel::Warning), 1);
    src->clip = "coin";
    src->Play();
    EXPECT_EQ(Audio::PlayCount("coin"), 1);
    unsetenv("SDL_AUDIODRIVER");
}

TEST_F(Sound, MixerPlaysTheClipsSoundFilesAndAMissingOneIsSilentWithOneLogLine) {
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    const bool opened = Audio::UseMixer();
    // Unset before the possible skip, so that later tests do not inherit the driver.
    unsetenv("SDL_AUDIODRIVER");
    if (!opened) GTEST_SKIP() << "SDL has no dummy audio driver here";
    EXPECT_TRUE(Audio::usingMixer());
    Log::Capture cap;
    src->clip = "music_level";
    src->loop = true;
    src->Play();
    src->PlayOneShot("click");
    src->PlayOneShot("click");  // the file is read once and reused
    for (int i = 0; i < 40; ++i) src->PlayOneShot("pop");  // more than there are channels
    src->PlayOneShot("no_such_clip");
    src->PlayOneShot("no_such_clip");
    src->PlayOneShot("../clips");  // never a path out of the sound folder
    src->volume = 0.3f;
    Frames(2);
    src->Stop();
    EXPECT_EQ(Audio::PlayCount("pop"), 40);
    // no_such_clip is played twice but logged once, and the refused path gives the other line.
    EXPECT_EQ(cap.Count(LogLevel::Warning), 2) << "one line for each clip without a sound";
    Audio::Shutdown();
    EXPECT_FALSE(Audio::usingMixer());
}
