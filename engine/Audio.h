#pragma once
// Sound: clips by name, played by AudioSource components through one back end.
//
// Headless (the default) plays nothing and records what played for tests; the window app calls
// Audio::UseMixer(), which plays each clip's sound file (assets/Audio/<clip>.wav) through SDL_mixer
// and falls back to headless with one log line when there is no audio device. Either way every play is recorded in the current world's History().
// A clip lasts as long as "Audio/clips.json" says ({"name": seconds, ...}), else 1 s.
#include <memory>
#include <string>
#include <vector>

namespace engine {

class AudioBackend;

struct AudioPlay {
    std::string clip;
    std::string source;  // path of the source's object ("" when played without a source)
    float volume = 1;    // the volume asked for (source volume × one-shot scale)
    bool loop = false;
    bool oneShot = false;
    bool muted = false;  // the source was muted: nothing was heard
    double time = 0;     // unscaled game time of the play
};

class Audio {
public:
    // Opens SDL_mixer; false (and headless) when no audio device is available.
    static bool UseMixer();
    static void UseHeadless();
    static bool usingMixer();
    static void Shutdown();

    // Seconds of a clip: from "Audio/clips.json", else 1.
    static float ClipLength(const std::string& clip);

    // What played in the current world, oldest first (a long run keeps only the latest plays, at
    // least the last 1000).
    static const std::vector<AudioPlay>& History();
    static void ClearHistory();
    static int PlayCount(const std::string& clip);

    // A short vibration of the device (recorded; the desktop has no vibrator).
    static void Vibrate();
    static int VibrationCount();

    // Engine internal: the back end in use (never null).
    static AudioBackend& Backend();
    static void Record(AudioPlay play);
};

}  // namespace engine
