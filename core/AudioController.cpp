/*
 * Plays sound effects and music through two audio sources and keeps the player's switches in
 * preferences. The sound and music setters write the switch and its mute flag together; playback
 * looks only at the flags, while vibration reads its switch on each call. The flags start out
 * false, so ResetAudio, or Delay which calls it, has to run before a stored "off" takes effect.
 */
#include "core/AudioController.h"

#include "engine/Audio.h"
#include "engine/GameObject.h"
#include "engine/Preferences.h"

namespace jambry {

namespace {
engine::Ref<AudioController> g_instance;

constexpr const char* kMusicKey = "music_audio";
constexpr const char* kSfxKey = "sfx_audio";
constexpr const char* kVibrationKey = "vibration";

// A key that was never written reads as 1, so a new player starts with the switch on.
bool Switch(const char* key) { return engine::PlayerPrefs::GetInt(key, 1) == 1; }
void SetSwitch(const char* key, bool on) { engine::PlayerPrefs::SetInt(key, on ? 1 : 0); }

engine::AudioSource* MakeSource(engine::GameObject* parent, const char* name) {
    return engine::GameObject::Create(name, parent)->AddComponent<engine::AudioSource>();
}
}  // namespace

AudioController* AudioController::instance() { return g_instance.get(); }

void AudioController::Awake() {
    if (g_instance && g_instance.get() != this) return;  // a duplicate does nothing further
    g_instance = this;
    engine::DontDestroyOnLoad(gameObject());
    if (!sfxSource) sfxSource = MakeSource(gameObject(), "Sfx");
    if (!musicSource) musicSource = MakeSource(gameObject(), "Music");
}

bool AudioController::Music() const { return Switch(kMusicKey); }

void AudioController::SetMusic(bool on) {
    SetSwitch(kMusicKey, on);
    isMusicMute = !on;
    if (!musicSource) return;
    if (on)
        musicSource->Play();
    else
        musicSource->Stop();
}

bool AudioController::SFX() const { return Switch(kSfxKey); }

void AudioController::SetSFX(bool on) {
    SetSwitch(kSfxKey, on);
    isSfxMute = !on;
}

bool AudioController::Vibration() const { return Switch(kVibrationKey); }

void AudioController::SetVibration(bool on) { SetSwitch(kVibrationKey, on); }

void AudioController::PlaySfx(const std::string& clip) {
    if (isSfxMute || clip.empty() || !sfxSource) return;
    sfxSource->PlayOneShot(clip);
}

void AudioController::PlayMusic(const std::string& clip, bool isLoop) {
    if (!musicSource) return;
    musicSource->clip = clip;
    musicSource->loop = isLoop;
    if (!isMusicMute) musicSource->Play();
}

void AudioController::PauseMusic() {
    // Uses the source's own mute and not isMusicMute, so a pause leaves the player's music switch
    // alone.
    if (musicSource) musicSource->mute = true;
}

void AudioController::UnPauseMusic() {
    if (musicSource) musicSource->mute = false;
}

void AudioController::Vibrate() {
    if (Vibration()) engine::Audio::Vibrate();
}

void AudioController::ResetAudio() {
    // Each flag is the inverse of its switch. Only the flags change here: a source that is already
    // playing is not stopped.
    isMusicMute = !Music();
    isSfxMute = !SFX();
}

void AudioController::Delay() { ResetAudio(); }

}  // namespace jambry
