#pragma once
// The game's one sound service: music, sound effects and vibration, with the player's three
// switches kept in preferences ("music_audio", "sfx_audio", "vibration": 1 on, anything else off,
// absent on). A persistent component; the first one becomes the instance and a later duplicate
// stays inert.
#include "engine/AudioSource.h"
#include "engine/Component.h"
#include "engine/Object.h"

#include <string>
#include <vector>

namespace jambry {

class AudioController : public engine::Component {
public:
    static AudioController* instance();

    // Effects play as one-shots on the first, music on the second. When the scene sets none,
    // the service makes its own on child objects "Sfx" and "Music".
    engine::Ref<engine::AudioSource> sfxSource;
    engine::Ref<engine::AudioSource> musicSource;
    // Entry 0: the upgrade sound of the station and ingredient upgrade screens.
    std::vector<std::string> audioClips;

    bool isMusicMute = false;
    bool isSfxMute = false;

    bool Music() const;
    void SetMusic(bool on);  // also starts (from the beginning) or stops the music
    bool SFX() const;
    void SetSFX(bool on);
    bool Vibration() const;
    void SetVibration(bool on);

    // An empty clip name is no clip: nothing plays.
    void PlaySfx(const std::string& clip);
    // The clip stays on the music player while music is off, so switching music on plays it.
    void PlayMusic(const std::string& clip, bool isLoop);
    void PauseMusic();    // mutes the music player; it keeps running silently
    void UnPauseMusic();
    void Vibrate();
    void ResetAudio();    // the mute flags follow the switches again
    void Delay();

    void Awake() override;
};

}  // namespace jambry
