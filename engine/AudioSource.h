#pragma once
// A player of clips on an object: music or effects. Play restarts `clip` from the beginning (looping
// when `loop`); PlayOneShot plays a clip over whatever plays, without changing `clip`. Changes of
// `volume` and `mute` apply to what is playing from the next frame. Audio runs in real time: the
// time scale does not stop it. isPlaying: Play'd and not stopped, and not past the clip's length
// unless looping.
#include "engine/Component.h"

#include <string>
#include <vector>

namespace engine {

class AudioSource : public Component {
public:
    AudioSource() = default;
    explicit AudioSource(std::string clipName, bool looping = false) : clip(std::move(clipName)), loop(looping) {}
    ~AudioSource() override;

    void Play();
    void Stop();
    void PlayOneShot(const std::string& clipName, float volumeScale = 1);
    bool isPlaying() const;

    std::string clip;
    bool loop = false;
    float volume = 1;
    bool mute = false;
    bool playOnAwake = false;

    void Awake() override;
    void Update() override;
    void OnDisable() override;

private:
    struct OneShot {
        int voice;
        float scale;
    };
    float EffectiveVolume() const;
    void Sync();
    int voice_ = -1;  // back-end voice of Play (-1 none)
    double startedAt_ = 0;
    float length_ = 0;
    bool playing_ = false;
    float appliedVolume_ = -1;
    std::vector<OneShot> oneShots_;  // the latest few, for Stop and volume changes
};

}  // namespace engine
