#pragma once
// Where sound goes: the recording headless back end, or SDL_mixer in the window.
#include <string>

namespace engine {

class AudioBackend {
public:
    virtual ~AudioBackend() = default;
    // Starts a clip; returns a voice id (-1 when nothing could be played).
    virtual int Play(const std::string& clip, float volume, bool loop) = 0;
    virtual void Stop(int voice) = 0;
    virtual void SetVolume(int voice, float volume) = 0;
    virtual bool isMixer() const { return false; }
};

}  // namespace engine
