/*
 * Exercises AudioController's stored switches, its music and effect playback, and the press
 * feedback of ButtonClickAudio, reading what was played from the engine's audio history. AudioTest
 * opens preferences in the test's folder and clears that history; ButtonFeedback adds a controller
 * and one scaled button on a canvas. Tests act through the setters or write preferences directly,
 * and the two differ: a directly written preference reaches effects after ResetAudio or Delay,
 * while Vibrate sees it at once.
 */
#include "core/AudioController.h"
#include "core/ButtonClickAudio.h"
#include "engine/Audio.h"
#include "engine/Input.h"
#include "engine/Preferences.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "tests/support/EngineFixture.h"

#include <optional>

using namespace jambry;
using engine::Audio;
using engine::GameObject;
using engine::PlayerPrefs;

namespace {

class AudioTest : public testsupport::EngineTest {
protected:
    AudioTest() {
        PlayerPrefs::Open(data.path());
        // The history is static, so plays from an earlier test would otherwise be counted here.
        Audio::ClearHistory();
    }
    AudioController* Make() { return GameObject::Create("AudioController")->AddComponent<AudioController>(); }

    // Plays of clip on the music player that were heard / not heard.
    int MusicPlays(const std::string& clip, bool muted = false) const {
        // Effects are one-shot plays and are left out, so an effect with the same clip name does
        // not count as music.
        int n = 0;
        for (const auto& p : Audio::History())
            if (p.clip == clip && !p.oneShot && p.muted == muted) ++n;
        return n;
    }
};

}  // namespace

TEST_F(AudioTest, SwitchesReadTheirPreferences) {
    struct Case { std::optional<int> stored; bool on; };
    // A missing key means on; of the stored numbers just 1 does, so 2 and -1 read as off like 0.
    const Case cases[] = {{std::nullopt, true}, {1, true}, {0, false}, {2, false}, {-1, false}};
    // Pointers to the getters let one table drive all three switches.
    struct Switch { const char* key; bool (AudioController::*get)() const; };
    const Switch switches[] = {{"music_audio", &AudioController::Music},
                               {"sfx_audio", &AudioController::SFX},
                               {"vibration", &AudioController::Vibration}};
    auto* audio = Make();
    for (const auto& sw : switches)
        for (const auto& c : cases) {
            // Without the delete, the row with no stored value would read what the previous row
            // left.
            PlayerPrefs::DeleteKey(sw.key);
            if (c.stored) PlayerPrefs::SetInt(sw.key, *c.stored);
            EXPECT_EQ((audio->*sw.get)(), c.on) << sw.key << " " << (c.stored ? *c.stored : 99);
        }
}

TEST_F(AudioTest, SettersStoreTheSwitchAndTheFlag) {
    auto* audio = Make();
    audio->SetSFX(false);
    // The fallback 7 is neither 0 nor 1, so a key that was not written cannot pass for a stored
    // switch.
    EXPECT_EQ(PlayerPrefs::GetInt("sfx_audio", 7), 0);
    EXPECT_TRUE(audio->isSfxMute);
    audio->SetMusic(false);
    EXPECT_EQ(PlayerPrefs::GetInt("music_audio", 7), 0);
    EXPECT_TRUE(audio->isMusicMute);
    audio->SetVibration(false);
    EXPECT_EQ(PlayerPrefs::GetInt("vibration", 7), 0);
    audio->SetSFX(true);
    audio->SetMusic(true);
    EXPECT_FALSE(audio->isSfxMute);
    EXPECT_FALSE(audio->isMusicMute);
    EXPECT_EQ(PlayerPrefs::GetInt("music_audio", 7), 1);
}

TEST_F(AudioTest, EffectsFollowTheSwitchFromResetAudio) {
    auto* audio = Make();
    PlayerPrefs::SetInt("sfx_audio", 0);
    audio->PlaySfx("pop");  // flags start false: still heard
    EXPECT_EQ(Audio::PlayCount("pop"), 1);
    // PlaySfx goes by the mute flag, not the preference; ResetAudio brings the flag in line with
    // the stored 0.
    audio->ResetAudio();
    audio->PlaySfx("pop");
    audio->PlaySfx("");
    EXPECT_EQ(Audio::PlayCount("pop"), 1);
    PlayerPrefs::SetInt("sfx_audio", 1);
    // Delay also takes over the stored switch, so both following plays are heard and the count
    // goes from 1 to 3.
    audio->Delay();
    audio->PlaySfx("pop");
    audio->PlaySfx("pop");  // effects overlap
    EXPECT_EQ(Audio::PlayCount("pop"), 3);
}

TEST_F(AudioTest, MusicOffStopsAndOnRestartsTheLastClip) {
    auto* audio = Make();
    audio->PlayMusic("theme", true);
    EXPECT_EQ(MusicPlays("theme"), 1);
    EXPECT_TRUE(audio->musicSource->isPlaying());
    audio->SetMusic(false);
    EXPECT_FALSE(audio->musicSource->isPlaying());

    audio->PlayMusic("hub", false);  // only remembered while music is off
    EXPECT_EQ(MusicPlays("hub"), 0);
    // Clip and loop are stored on the player even while music is off, which is how SetMusic(true)
    // can start hub instead of theme.
    EXPECT_EQ(audio->musicSource->clip, "hub");
    EXPECT_FALSE(audio->musicSource->loop);
    EXPECT_FALSE(audio->musicSource->isPlaying());

    audio->SetMusic(true);
    EXPECT_EQ(MusicPlays("hub"), 1);
    EXPECT_TRUE(audio->musicSource->isPlaying());
}

TEST_F(AudioTest, PauseMusicMutesTheRunningPlayer) {
    auto* audio = Make();
    audio->PlayMusic("theme", true);
    // Unlike SetMusic(false), pausing leaves the player running, so no new play is needed to hear
    // it again.
    audio->PauseMusic();
    EXPECT_TRUE(audio->musicSource->mute);
    EXPECT_TRUE(audio->musicSource->isPlaying());
    audio->UnPauseMusic();
    EXPECT_FALSE(audio->musicSource->mute);
}

TEST_F(AudioTest, VibrateFollowsItsSwitch) {
    auto* audio = Make();
    // The count is static too, so the test compares with its starting value instead of assuming
    // zero.
    const int before = Audio::VibrationCount();
    audio->Vibrate();  // key absent: on
    EXPECT_EQ(Audio::VibrationCount(), before + 1);
    PlayerPrefs::SetInt("vibration", 0);
    audio->Vibrate();
    EXPECT_EQ(Audio::VibrationCount(), before + 1);
}

TEST_F(AudioTest, FirstServiceIsTheInstanceAndADuplicateStaysInert) {
    auto* first = Make();
    auto* second = Make();
    engine::Ref<AudioController> ref(second);
    Frames(2);
    EXPECT_EQ(AudioController::instance(), first);
    EXPECT_TRUE(ref);  // not destroyed
    // The duplicate has not set up a player of its own, so it has nothing to play music on.
    EXPECT_FALSE(second->musicSource);
}

namespace {

class ButtonFeedback : public AudioTest {
protected:
    ButtonFeedback() {
        audio = Make();
        auto* canvasObj = GameObject::Create("Canvas");
        canvasObj->AddComponent<engine::Canvas>();
        engine::RectTransform::Stretch(canvasObj);
        auto* btnObj = GameObject::Create("Btn", canvasObj);
        engine::RectTransform::Place(btnObj, {0, 0}, {200, 100});
        btnObj->AddComponent<engine::Image>();
        button = btnObj->AddComponent<engine::Button>();
        feedback = btnObj->AddComponent<ButtonClickAudio>();
        feedback->btnClickAudio = "click";
        btnObj->transform().localScale = engine::Vec3(2, 2, 1);  // scaled in the scene
        Frames(1);                                                 // Start takes the scale
    }
    engine::Vec2 Centre() {
        engine::Vec2 p;
        // EXPECT is used because a fatal ASSERT cannot stand in a function that returns a value.
        EXPECT_TRUE(engine::Input::ScreenCentre(button->gameObject(), p));
        return p;
    }
    AudioController* audio = nullptr;
    engine::Button* button = nullptr;
    ButtonClickAudio* feedback = nullptr;
};

}  // namespace

TEST_F(ButtonFeedback, PressShrinksToNinetyPercentOfItsOwnScaleAndReleaseRestores) {
    const auto at = Centre();
    engine::Input::PushPointer(engine::PointerPhase::Down, at);
    Frames(1);
    // Every axis shrinks by its own value: 2 * 0.9 = 1.8 for x and y, 1 * 0.9 = 0.9 for z.
    // Shrinking to a fixed 0.9 would fail on x and y.
    EXPECT_FLOAT_EQ(button->transform().localScale.x, 1.8f);
    EXPECT_FLOAT_EQ(button->transform().localScale.y, 1.8f);
    EXPECT_FLOAT_EQ(button->transform().localScale.z, 0.9f);
    engine::Input::PushPointer(engine::PointerPhase::Up, at);
    Frames(1);
    EXPECT_EQ(button->transform().localScale, engine::Vec3(2, 2, 1));
    EXPECT_EQ(Audio::PlayCount("click"), 1);
}

TEST_F(ButtonFeedback, NotScaleKeepsTheSizeAndMutedEffectsSilenceTheClick) {
    feedback->isNotScale = true;
    PlayerPrefs::SetInt("sfx_audio", 0);
    // Needed for the stored 0 to reach the flag that silences the click.
    audio->ResetAudio();
    const auto at = Centre();
    engine::Input::PushPointer(engine::PointerPhase::Down, at);
    Frames(1);
    EXPECT_EQ(button->transform().localScale, engine::Vec3(2, 2, 1));
    engine::Input::PushPointer(engine::PointerPhase::Up, at);
    Frames(1);
    EXPECT_EQ(Audio::PlayCount("click"), 0);
}
