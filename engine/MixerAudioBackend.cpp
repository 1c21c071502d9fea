/*
 * Plays clips on a fixed set of mixer channels and hands out voice numbers that stay tied to one
 * playback even after its channel is reused. Play finds or loads the clip's chunk, starts it on a
 * free channel and records the pairing in two tables that Stop and SetVolume consult. Volumes are
 * scaled down per channel, and a callback on the audio thread scales the mix back up under a
 * limiter.
 */
#include "engine/MixerAudioBackend.h"

#include "engine/Assets.h"
#include "engine/Log.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <cstring>

namespace engine {

namespace {
constexpr int kChannels = 32;
// What a channel's volume is scaled by in the mix, and the level the limiter keeps the mix under.
constexpr float kHeadroom = 0.25f;
constexpr float kCeiling = 0.89f;  // about -1 dB
// Per stereo frame at 44.1 kHz: the limiter's gain recovers about 60 % in 50 ms.
constexpr float kRelease = 0.0004f;

// MIX_MAX_VOLUME is 128, so full volume becomes 32 and 0.5 becomes 16.
int MixVolume(float volume) { return static_cast<int>(std::lround(std::clamp(volume, 0.f, 1.f) * kHeadroom * MIX_MAX_VOLUME)); }
}  // namespace

std::unique_ptr<MixerAudioBackend> MixerAudioBackend::Open(std::string* error, std::filesystem::path folder) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        if (error) *error = SDL_GetError();
        return nullptr;
    }
    if (Mix_OpenAudio(44100, AUDIO_S16SYS, 2, 1024) != 0) {
        if (error) *error = Mix_GetError();
        // Undoes the subsystem start above, as no backend exists yet whose destructor would do it.
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    Mix_Init(MIX_INIT_OGG);  // WAV needs nothing; without OGG support .ogg files are logged as unreadable
    Mix_AllocateChannels(kChannels);
    if (folder.empty()) folder = Assets::Root() / "Audio";
    auto backend = std::unique_ptr<MixerAudioBackend>(new MixerAudioBackend(std::move(folder)));
    // The hook keeps a raw pointer; moving the unique_ptr leaves the object's address unchanged.
    Mix_SetPostMix(&MixerAudioBackend::Limit, backend.get());
    return backend;
}

MixerAudioBackend::MixerAudioBackend(std::filesystem::path folder)
    : folder_(std::move(folder)), channelVoice_(kChannels, 0) {}

MixerAudioBackend::~MixerAudioBackend() {
    // Playback stops and the hook is removed before the chunks and the limiter state they use go
    // away.
    Mix_HaltChannel(-1);
    Mix_SetPostMix(nullptr, nullptr);
    for (auto& [name, c] : chunks_)
        if (c) Mix_FreeChunk(c);
    Mix_Quit();
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

std::optional<std::filesystem::path> MixerAudioBackend::FileOf(const std::filesystem::path& folder,
                                                               const std::string& clip) {
    // Clip names are plain names: nothing that could leave the folder.
    if (clip.empty() || clip.find_first_of("/\\") != std::string::npos || clip.find("..") != std::string::npos)
        return std::nullopt;
    std::error_code ec;
    for (const char* ext : {".wav", ".ogg"}) {
        auto p = folder / (clip + ext);
        if (std::filesystem::is_regular_file(p, ec)) return p;
    }
    return std::nullopt;
}

Mix_Chunk* MixerAudioBackend::ChunkFor(const std::string& clip) {
    auto it = chunks_.find(clip);
    if (it != chunks_.end()) return it->second;
    Mix_Chunk* chunk = nullptr;
    if (auto file = FileOf(folder_, clip)) {
        chunk = Mix_LoadWAV(file->string().c_str());
        if (!chunk) Log::Warning("Sound file {} can't be read ({}); the clip \"{}\" is silent", file->string(), Mix_GetError(), clip);
    } else {
        Log::Warning("No sound file for the clip \"{}\" in {}; it is silent", clip, folder_.string());
    }
    // A failed load is stored as null, so later plays neither touch the disk nor warn again.
    chunks_.emplace(clip, chunk);
    return chunk;
}

int MixerAudioBackend::Play(const std::string& clip, float volume, bool loop) {
    Mix_Chunk* chunk = ChunkFor(clip);
    if (!chunk) return -1;
    const int ch = Mix_PlayChannel(-1, chunk, loop ? -1 : 0);
    if (ch < 0 || ch >= kChannels) return -1;  // every channel busy: the sound is skipped
    Mix_Volume(ch, MixVolume(volume));
    // Numbers start at 1, leaving 0 in channelVoice_ to mean that a channel has had no voice yet.
    const int voice = nextVoice_++;
    // Drops the voice this channel last carried, which also keeps the map to at most one entry per
    // channel.
    if (int old = channelVoice_[ch]) voiceChannel_.erase(old);
    channelVoice_[ch] = voice;
    voiceChannel_[voice] = ch;
    return voice;
}

int MixerAudioBackend::ChannelOf(int voice) const {
    auto it = voiceChannel_.find(voice);
    // A voice that has ended or lost its channel gives -1, so a stale number cannot touch the
    // sound now playing there.
    if (it == voiceChannel_.end() || channelVoice_[it->second] != voice) return -1;
    return Mix_Playing(it->second) ? it->second : -1;
}

void MixerAudioBackend::Stop(int voice) {
    const int ch = ChannelOf(voice);
    if (ch >= 0) Mix_HaltChannel(ch);
    voiceChannel_.erase(voice);
}

void MixerAudioBackend::SetVolume(int voice, float volume) {
    const int ch = ChannelOf(voice);
    if (ch >= 0) Mix_Volume(ch, MixVolume(volume));
}

void MixerAudioBackend::Limit(void* self, unsigned char* stream, int len) {
    // The device format is fixed at open: 16-bit stereo in the machine's byte order.
    auto* me = static_cast<MixerAudioBackend*>(self);
    float gain = me->limiterGain_;
    const int frames = len / 4;
    constexpr float kMakeUp = 1.f / kHeadroom;
    for (int f = 0; f < frames; ++f) {
        Sint16 s[2];
        std::memcpy(s, stream + f * 4, 4);
        const float l = s[0] / 32768.f * kMakeUp, r = s[1] / 32768.f * kMakeUp;
        const float peak = std::max(std::fabs(l), std::fabs(r));
        // Recovery is gradual, but the reduction below is immediate. Two full-scale peaks that
        // coincide arrive as 0.5, become 2.0 after make-up and need a gain of 0.89 / 2 = 0.445.
        // Both sides share the gain, so the stereo balance holds.
        gain += (1.f - gain) * kRelease;
        if (peak * gain > kCeiling) gain = kCeiling / peak;
        // The magnitude is at most about 0.89 * 32767, or 29163, so the cast cannot overflow.
        s[0] = static_cast<Sint16>(std::lround(l * gain * 32767.f));
        s[1] = static_cast<Sint16>(std::lround(r * gain * 32767.f));
        std::memcpy(stream + f * 4, s, 4);
    }
    // Carried to the next buffer, or the level could jump at the boundary.
    me->limiterGain_ = gain;
}

}  // namespace engine
