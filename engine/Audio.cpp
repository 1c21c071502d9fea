/*
 * Routes sound through one process-wide back end and keeps a log of plays, a vibration count and
 * clip lengths for each world. The back end sits in a static slot that outlives worlds, while the
 * rest lives in a world extension. Starting a voice and logging it are separate steps: callers
 * start the clip on Backend() and then hand the play to Record.
 */
#include "engine/Audio.h"

#include "engine/Assets.h"
#include "engine/AudioBackend.h"
#include "engine/Log.h"
#include "engine/MixerAudioBackend.h"
#include "engine/World.h"

#include "engine/Json.h"

#include <cmath>
#include <map>

namespace engine {

namespace {

// Plays nothing; Audio records every play either way.
class HeadlessAudioBackend : public AudioBackend {
public:
    // Hands out 1, 2, 3 and so on, so a silent play still yields a non-negative id that callers
    // treat as a live voice.
    int Play(const std::string&, float, bool) override { return next_++; }
    void Stop(int) override {}
    void SetVolume(int, float) override {}

private:
    int next_ = 1;
};

std::unique_ptr<AudioBackend>& BackendSlot() {
    static std::unique_ptr<AudioBackend> backend;
    return backend;
}

// What the current world has played; long runs keep the latest entries only.
constexpr size_t kHistoryKept = 2000;

struct AudioWorld : WorldExtension {
    explicit AudioWorld(World&) {}
    std::vector<AudioPlay> history;
    int vibrations = 0;
    bool lengthsRead = false;
    std::map<std::string, float> lengths;
};

AudioWorld& State() { return World::Current().Extension<AudioWorld>(); }

void ReadLengths(AudioWorld& w) {
    // Set before anything can fail, so a missing or broken file is looked at once per world and
    // its warnings don't repeat on each lookup.
    w.lengthsRead = true;
    // The file is optional, and Text would log a warning if it were missing.
    if (!Assets::Exists("Audio/clips")) return;
    auto text = Assets::Text("Audio/clips");
    if (!text) return;
    try {
        std::string error;
        const auto parsed = JsonParse(*text, &error);
        if (!parsed) throw std::runtime_error(error);
        const auto& j = *parsed;
        if (!j.is_object()) throw std::runtime_error("it must map clip names to seconds");
        for (const auto& [name, v] : j.items()) {
            // A length of 0.5 is stored; 0, -2 or a string is left out, so ClipLength falls back
            // to 1.
            if (v.is_number() && std::isfinite(v.get<double>()) && v.get<double>() > 0)
                w.lengths[name] = v.get<float>();
            else
                Log::Warning("Audio/clips.json: the length of \"{}\" is not a positive number; it lasts 1 s", name);
        }
    } catch (const std::exception& e) {
        Log::Warning("Audio/clips.json is unreadable ({}); every clip lasts 1 s", e.what());
    }
}

}  // namespace

AudioBackend& Audio::Backend() {
    auto& b = BackendSlot();
    // Also recreates a headless back end on the first use after Shutdown.
    if (!b) b = std::make_unique<HeadlessAudioBackend>();
    return *b;
}

bool Audio::UseMixer() {
    if (usingMixer()) return true;
    std::string error;
    auto mixer = MixerAudioBackend::Open(&error);
    if (!mixer) {
        Log::Warning("No audio device ({}); sound is off", error);
        return false;
    }
    // The slot changes only once the mixer has opened, so a failed attempt leaves the current back
    // end in place.
    BackendSlot() = std::move(mixer);
    return true;
}

void Audio::UseHeadless() { BackendSlot() = std::make_unique<HeadlessAudioBackend>(); }

bool Audio::usingMixer() { return BackendSlot() && BackendSlot()->isMixer(); }

void Audio::Shutdown() { BackendSlot().reset(); }

float Audio::ClipLength(const std::string& clip) {
    AudioWorld& w = State();
    if (!w.lengthsRead) ReadLengths(w);
    auto it = w.lengths.find(clip);
    return it == w.lengths.end() ? 1.f : it->second;
}

const std::vector<AudioPlay>& Audio::History() { return State().history; }

void Audio::ClearHistory() { State().history.clear(); }

int Audio::PlayCount(const std::string& clip) {
    int n = 0;
    for (auto& p : State().history) n += p.clip == clip ? 1 : 0;
    return n;
}

void Audio::Vibrate() { ++State().vibrations; }

int Audio::VibrationCount() { return State().vibrations; }

void Audio::Record(AudioPlay play) {
    auto& h = State().history;
    // Drops the oldest 1000 entries in one go, so the 2001st play leaves 1001 and the costly shift
    // happens only once per 1000 plays.
    if (h.size() >= kHistoryKept) h.erase(h.begin(), h.begin() + kHistoryKept / 2);
    h.push_back(std::move(play));
}

}  // namespace engine
