/*
 * Drives one main voice and a short list of overlapping one-shots on the shared audio back end.
 * Play and PlayOneShot start voices and log them; Update then pushes volume or mute changes to
 * them, and disabling or destroying the source stops them. Whether the source is playing is worked
 * out from the clock and clip length, not asked of the back end.
 */
#include "engine/AudioSource.h"

#include "engine/Audio.h"
#include "engine/AudioBackend.h"
#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/World.h"

#include <algorithm>

namespace engine {

namespace {
constexpr size_t kOneShotsKept = 16;
}

AudioSource::~AudioSource() {
    if (World::HasCurrent()) Stop();
}

float AudioSource::EffectiveVolume() const { return mute ? 0.f : std::clamp(volume, 0.f, 1.f); }

void AudioSource::Play() {
    // A restart also cuts off any one-shots still held.
    Stop();
    if (clip.empty()) return;
    AudioBackend& b = Audio::Backend();
    const float v = EffectiveVolume();
    voice_ = b.Play(clip, v, loop);
    // Remembered so that Sync stays idle until the volume or mute really changes.
    appliedVolume_ = v;
    playing_ = true;
    startedAt_ = Time::unscaledTime();
    length_ = Audio::ClipLength(clip);
    Audio::Record({clip, gameObject() ? gameObject()->Path() : "", std::clamp(volume, 0.f, 1.f), loop, false, mute,
                   startedAt_});
}

void AudioSource::Stop() {
    AudioBackend& b = Audio::Backend();
    if (voice_ >= 0) b.Stop(voice_);
    for (auto& s : oneShots_) b.Stop(s.voice);
    oneShots_.clear();
    voice_ = -1;
    playing_ = false;
}

void AudioSource::PlayOneShot(const std::string& clipName, float volumeScale) {
    if (clipName.empty()) return;
    const float scale = std::max(0.f, volumeScale);
    const int voice = Audio::Backend().Play(clipName, EffectiveVolume() * scale, false);
    // A seventeenth one-shot pushes out the oldest id, which Stop and Sync then no longer reach.
    if (oneShots_.size() >= kOneShotsKept) oneShots_.erase(oneShots_.begin());
    oneShots_.push_back({voice, scale});
    Audio::Record({clipName, gameObject() ? gameObject()->Path() : "", std::clamp(volume, 0.f, 1.f) * scale, false,
                   true, mute, Time::unscaledTime()});
}

bool AudioSource::isPlaying() const {
    return playing_ && (loop || Time::unscaledTime() < startedAt_ + length_);
}

void AudioSource::Awake() {
    if (playOnAwake) Play();
}

void AudioSource::Update() { Sync(); }

void AudioSource::OnDisable() { Stop(); }

void AudioSource::Sync() {
    const float v = EffectiveVolume();
    if (v == appliedVolume_) return;
    appliedVolume_ = v;
    AudioBackend& b = Audio::Backend();
    if (voice_ >= 0) b.SetVolume(voice_, v);
    // Each one-shot keeps its own scale: at volume 0.5 and scale 0.8 it gets 0.4, and 0 while
    // muted.
    for (auto& s : oneShots_) b.SetVolume(s.voice, v * s.scale);
}

}  // namespace engine
