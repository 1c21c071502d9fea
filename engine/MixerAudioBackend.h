#pragma once
// Sound through SDL_mixer: each clip is a short tone synthesised in memory (its pitch from the clip's
// name; a looping clip is a soft four-note figure with a rest), so no audio files are needed.
#include "engine/AudioBackend.h"

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

struct Mix_Chunk;

namespace engine {

class MixerAudioBackend : public AudioBackend {
public:
    // Opens the audio device; nullptr and the reason when there is none.
    static std::unique_ptr<MixerAudioBackend> Open(std::string* error);
    ~MixerAudioBackend() override;

    int Play(const std::string& clip, float volume, bool loop) override;
    void Stop(int voice) override;
    void SetVolume(int voice, float volume) override;
    bool isMixer() const override { return true; }

    // The tone's pitch in Hz for a clip name (stable across runs).
    static double PitchOf(const std::string& clip);

private:
    MixerAudioBackend(int frequency, int channels);
    struct Sound {
        std::vector<int16_t> pcm;
        Mix_Chunk* chunk = nullptr;
    };
    Mix_Chunk* ChunkFor(const std::string& clip, bool loop);
    int ChannelOf(int voice) const;

    int frequency_;
    int channels_;
    std::map<std::string, Sound> sounds_;
    std::vector<int> channelVoice_;  // the voice each mixer channel was last given
    std::map<int, int> voiceChannel_;
    int nextVoice_ = 1;
};

}  // namespace engine
