#include "engine/MixerAudioBackend.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <numbers>

namespace engine {

namespace {

constexpr int kChannels = 32;

uint32_t Fnv1a(const std::string& s) {
    uint32_t h = 2166136261u;
    for (unsigned char c : s) {
        h ^= c;
        h *= 16777619u;
    }
    return h;
}

double NoteHz(int midi) { return 440.0 * std::pow(2.0, (midi - 69) / 12.0); }

// Adds a decaying sine note at start (seconds) to mono samples.
void AddNote(std::vector<float>& out, int rate, double start, double length, double hz, double amp) {
    const size_t s0 = static_cast<size_t>(start * rate);
    const size_t n = static_cast<size_t>(length * rate);
    for (size_t i = 0; i < n && s0 + i < out.size(); ++i) {
        const double t = static_cast<double>(i) / rate;
        const double attack = std::min(1.0, t / 0.005);
        const double decay = std::exp(-4.0 * t / length);
        const double release = std::min(1.0, (length - t) / 0.01);
        out[s0 + i] += static_cast<float>(amp * attack * decay * std::max(0.0, release) *
                                          std::sin(2 * std::numbers::pi * hz * t));
    }
}

}  // namespace

double MixerAudioBackend::PitchOf(const std::string& clip) { return NoteHz(57 + static_cast<int>(Fnv1a(clip) % 24)); }

std::unique_ptr<MixerAudioBackend> MixerAudioBackend::Open(std::string* error) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        if (error) *error = SDL_GetError();
        return nullptr;
    }
    if (Mix_OpenAudio(44100, AUDIO_S16SYS, 2, 1024) != 0) {
        if (error) *error = Mix_GetError();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    int freq = 0, channels = 0;
    Uint16 format = 0;
    if (Mix_QuerySpec(&freq, &format, &channels) == 0 || format != AUDIO_S16SYS || channels < 1 || freq <= 0) {
        if (error) *error = "the audio device has an unsupported format";
        Mix_CloseAudio();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    Mix_AllocateChannels(kChannels);
    return std::unique_ptr<MixerAudioBackend>(new MixerAudioBackend(freq, channels));
}

MixerAudioBackend::MixerAudioBackend(int frequency, int channels)
    : frequency_(frequency), channels_(channels), channelVoice_(kChannels, 0) {}

MixerAudioBackend::~MixerAudioBackend() {
    Mix_HaltChannel(-1);
    for (auto& [name, s] : sounds_)
        if (s.chunk) Mix_FreeChunk(s.chunk);
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

Mix_Chunk* MixerAudioBackend::ChunkFor(const std::string& clip, bool loop) {
    const std::string key = (loop ? "loop:" : "once:") + clip;
    auto it = sounds_.find(key);
    if (it != sounds_.end()) return it->second.chunk;
    const int base = 57 + static_cast<int>(Fnv1a(clip) % 24);
    std::vector<float> mono;
    if (loop) {
        // A soft figure of four notes over two seconds, then it repeats.
        mono.assign(static_cast<size_t>(2.0 * frequency_), 0.f);
        const int steps[] = {0, 4, 7, 12};
        for (int i = 0; i < 4; ++i) AddNote(mono, frequency_, i * 0.25, 0.24, NoteHz(base - 12 + steps[i]), 0.12);
    } else {
        mono.assign(static_cast<size_t>(0.2 * frequency_), 0.f);
        AddNote(mono, frequency_, 0, 0.2, NoteHz(base), 0.3);
    }
    Sound s;
    s.pcm.resize(mono.size() * static_cast<size_t>(channels_));
    for (size_t i = 0; i < mono.size(); ++i) {
        const auto v = static_cast<int16_t>(std::clamp(mono[i], -1.f, 1.f) * 32767.f);
        for (int c = 0; c < channels_; ++c) s.pcm[i * channels_ + c] = v;
    }
    s.chunk = Mix_QuickLoad_RAW(reinterpret_cast<Uint8*>(s.pcm.data()),
                                static_cast<Uint32>(s.pcm.size() * sizeof(int16_t)));
    // The vector's buffer does not move when the Sound is moved into the map.
    return sounds_.emplace(key, std::move(s)).first->second.chunk;
}

int MixerAudioBackend::Play(const std::string& clip, float volume, bool loop) {
    Mix_Chunk* chunk = ChunkFor(clip, loop);
    if (!chunk) return -1;
    const int ch = Mix_PlayChannel(-1, chunk, loop ? -1 : 0);
    if (ch < 0 || ch >= kChannels) return -1;  // every channel busy: the sound is skipped
    Mix_Volume(ch, static_cast<int>(std::clamp(volume, 0.f, 1.f) * MIX_MAX_VOLUME));
    const int voice = nextVoice_++;
    if (int old = channelVoice_[ch]) voiceChannel_.erase(old);
    channelVoice_[ch] = voice;
    voiceChannel_[voice] = ch;
    return voice;
}

int MixerAudioBackend::ChannelOf(int voice) const {
    auto it = voiceChannel_.find(voice);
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
    if (ch >= 0) Mix_Volume(ch, static_cast<int>(std::clamp(volume, 0.f, 1.f) * MIX_MAX_VOLUME));
}

}  // namespace engine
