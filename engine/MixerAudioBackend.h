#pragma once
// Sound through SDL_mixer: each clip is its sound file, assets/Audio/<clip>.wav (or .ogg), loaded
// once when first played and kept; a looping clip repeats sample-exactly on its channel. A missing
// or unreadable file is silence, logged once. Channels mix with a quarter of their volume, so several
// loud sounds at once add up without reaching full scale, and a limiter on the mix brings the level
// back up, turning it down smoothly only where the sum would clip.
#include "engine/AudioBackend.h"

#include <filesystem>
#include <optional>
#include <map>
#include <memory>
#include <string>
#include <vector>

struct Mix_Chunk;

namespace engine {

class MixerAudioBackend : public AudioBackend {
public:
    // Opens the audio device; nullptr and the reason when there is none. Sound files are read
    // from folder (default: the assets' "Audio").
    static std::unique_ptr<MixerAudioBackend> Open(std::string* error, std::filesystem::path folder = {});
    ~MixerAudioBackend() override;

    int Play(const std::string& clip, float volume, bool loop) override;
    void Stop(int voice) override;
    void SetVolume(int voice, float volume) override;
    bool isMixer() const override { return true; }

    // The file a clip plays (the first of .wav, .ogg that exists), or nullopt.
    static std::optional<std::filesystem::path> FileOf(const std::filesystem::path& folder, const std::string& clip);

private:
    explicit MixerAudioBackend(std::filesystem::path folder);
    Mix_Chunk* ChunkFor(const std::string& clip);
    int ChannelOf(int voice) const;
    static void Limit(void* self, unsigned char* stream, int len);  // SDL_mixer's post-mix hook

    std::filesystem::path folder_;
    std::map<std::string, Mix_Chunk*> chunks_;  // null: no sound for the clip (logged once)
    std::vector<int> channelVoice_;             // the voice each mixer channel was last given
    std::map<int, int> voiceChannel_;
    int nextVoice_ = 1;
    float limiterGain_ = 1;  // on the audio thread only
};

}  // namespace engine
