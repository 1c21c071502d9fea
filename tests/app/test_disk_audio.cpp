// The sound a person hears: the window back end (SDL's offscreen video) and SDL_mixer on SDL's disk
// audio driver, which writes what the device would play to a file, during a short level of
// restaurant 1 played by the auto-player. The written audio is not silent, the level music runs
// through it without a gap (effects alone come and go) and the serve sound is in it, found by the
// note that sets its sound file apart from every other clip's. No sample of what is written reaches
// full scale: not in the level, not when every effect of the game starts in the same instant. Every
// clip the game names has a sound file a person hears.
#include "core/AudioController.h"
#include "engine/Assets.h"
#include "engine/Audio.h"
#include "engine/AudioSource.h"
#include "engine/Files.h"
#include "engine/GameObject.h"
#include "engine/Json.h"
#include "engine/render/SdlBackend.h"
#include "tests/kitchen/SceneFixture.h"
#include "tests/support/kitchen/AutoPlayer.h"

#include <SDL.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstring>
#include <optional>
#include <cstdlib>
#include <fstream>
#include <numbers>
#include <thread>
#include <vector>

namespace {

constexpr int kRate = 44100;  // the mixer's device format: 44.1 kHz, 16-bit, stereo
constexpr size_t kWindow = 2048;

// Power of the frequency f in samples [from, from + n), for a unit-amplitude sine about 0.25.
double Power(const std::vector<float>& x, size_t from, size_t n, double f) {
    const double w = 2 * std::numbers::pi * f / kRate;
    double s1 = 0, s2 = 0;
    const double c = 2 * std::cos(w);
    for (size_t i = from; i < from + n && i < x.size(); ++i) {
        const double s0 = x[i] + c * s1 - s2;
        s2 = s1;
        s1 = s0;
    }
    const double re = s1 - s2 * std::cos(w), im = s2 * std::sin(w);
    return (re * re + im * im) / (static_cast<double>(n) * static_cast<double>(n));
}

// A sound file as mono samples at the device rate.
std::vector<float> LoadClip(const std::string& clip) {
    const auto file = engine::Assets::Root() / "Audio" / (clip + ".wav");
    SDL_AudioSpec spec{};
    Uint8* buf = nullptr;
    Uint32 len = 0;
    if (!SDL_LoadWAV(file.string().c_str(), &spec, &buf, &len)) return {};
    SDL_AudioCVT cvt{};
    SDL_BuildAudioCVT(&cvt, spec.format, spec.channels, spec.freq, AUDIO_F32SYS, 1, kRate);
    std::vector<Uint8> data(static_cast<size_t>(len) * std::max(1, cvt.len_mult));
    std::copy(buf, buf + len, data.begin());
    SDL_FreeWAV(buf);
    cvt.buf = data.data();
    cvt.len = static_cast<int>(len);
    if (cvt.needed) SDL_ConvertAudio(&cvt);
    const size_t n = static_cast<size_t>(cvt.needed ? cvt.len_cvt : cvt.len) / sizeof(float);
    std::vector<float> out(n);
    std::memcpy(out.data(), data.data(), n * sizeof(float));
    return out;
}

// The note (A2 .. about 8 kHz, equal-tempered) at which clip a is strongest against every clip of
// others: the frequency that tells it apart in a mix of them.
double Signature(const std::vector<float>& a, const std::vector<std::vector<float>>& others) {
    double best = 0, bestRatio = 0, top = 0;
    std::vector<std::pair<double, double>> notes;  // frequency, power in a
    for (int k = 0; k < 72; ++k) {
        const double f = 110.0 * std::pow(2.0, k / 12.0);
        notes.emplace_back(f, Power(a, 0, a.size(), f));
        top = std::max(top, notes.back().second);
    }
    for (auto [f, p] : notes) {
        if (p < 0.1 * top) continue;
        double rest = 0;
        for (const auto& o : others) rest = std::max(rest, Power(o, 0, o.size(), f));
        if (p / (rest + 1e-12) > bestRatio) best = f, bestRatio = p / (rest + 1e-12);
    }
    return best;
}

// Every clip of the game but one.
std::vector<std::vector<float>> OtherClips(const std::string& but) {
    std::vector<std::vector<float>> out;
    for (const auto& e : std::filesystem::directory_iterator(engine::Assets::Root() / "Audio")) {
        const std::string name = e.path().stem().string();
        if (e.path().extension() != ".wav" || name == but) continue;
        out.push_back(LoadClip(name));
    }
    return out;
}

// What the disk driver wrote: mono samples (the mean of the two channels) and how many 16-bit
// samples of either channel sat at full scale.
struct Written {
    std::vector<float> mono;
    size_t clipped = 0;
};
Written ReadDevice(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::vector<char> raw((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    Written w;
    w.mono.resize(raw.size() / 4);
    for (size_t i = 0; i < w.mono.size(); ++i) {
        int16_t l = 0, r = 0;
        std::memcpy(&l, raw.data() + i * 4, 2);
        std::memcpy(&r, raw.data() + i * 4 + 2, 2);
        for (int16_t v : {l, r}) w.clipped += (v >= 32767 || v <= -32767) ? 1 : 0;
        w.mono[i] = (static_cast<float>(l) + static_cast<float>(r)) / 65536.f;
    }
    return w;
}

double Rms(const std::vector<float>& x) {
    double e = 0;
    for (float v : x) e += static_cast<double>(v) * v;
    return x.empty() ? 0 : std::sqrt(e / static_cast<double>(x.size()));
}

class DiskAudio : public scenetest::SceneTest {
protected:
    DiskAudio() {
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        setenv("SDL_AUDIODRIVER", "disk", 1);
        setenv("SDL_DISKAUDIOFILE", file.string().c_str(), 1);
        backend = std::move(engine::SdlBackend::Open(0.5f).backend);
        if (backend) world().AddSystem(engine::FramePhase::Render, backend.get());
        mixer = engine::Audio::UseMixer();
    }
    ~DiskAudio() override {
        engine::Audio::Shutdown();
        if (backend) world().RemoveSystem(backend.get());
        backend.reset();
        unsetenv("SDL_VIDEODRIVER");
        unsetenv("SDL_AUDIODRIVER");
        unsetenv("SDL_DISKAUDIOFILE");
    }
    std::filesystem::path file = data.path() / "device.raw";
    std::unique_ptr<engine::SdlBackend> backend;
    bool mixer = false;
};

}  // namespace

TEST_F(DiskAudio, AShortLevelWritesTheMusicAndTheServeSound) {
    if (!backend || !mixer) GTEST_SKIP() << "SDL's offscreen video or disk audio driver is not available";
    ASSERT_TRUE(Open(1, 2));
    testsupport::AutoPlayer player;
    // The level runs at twice real time (the disk driver writes in real time) until a dish is
    // served, then a second more, so the serve's sound is written out.
    const auto start = std::chrono::steady_clock::now();
    std::optional<std::chrono::steady_clock::time_point> served;
    for (int frame = 0; frame < 60 * 90; ++frame) {
        player.Step();
        backend->PollEvents(world());
        Frames(1);
        if (!served && engine::Audio::PlayCount("serve") > 0) served = std::chrono::steady_clock::now();
        if (served && std::chrono::steady_clock::now() - *served > std::chrono::seconds(1)) break;
        std::this_thread::sleep_until(start + std::chrono::microseconds(static_cast<long long>(frame) * 1000000 / 120));
    }
    ASSERT_TRUE(served) << "no dish was served";
    EXPECT_GT(engine::Audio::PlayCount("music_level"), 0);
    engine::Audio::Shutdown();  // closes the device: the file is complete

    const Written written = ReadDevice(file);
    const std::vector<float>& out = written.mono;
    ASSERT_GT(out.size(), static_cast<size_t>(kRate)) << "less than a second of audio written";
    EXPECT_EQ(written.clipped, 0u) << "samples at full scale";
    EXPECT_GT(Rms(out), 0.01) << "the audio written is silent";

    const auto serve = LoadClip("serve");
    ASSERT_FALSE(serve.empty());
    // The music is the one sound that never stops: from the first sound on, nearly every window of
    // the recording is heard (effects alone come and go) ...
    const double fServe = Signature(serve, OtherClips("serve"));
    std::vector<double> servePower;
    std::optional<size_t> first;
    size_t heard = 0, windows = 0;
    for (size_t at = 0; at + kWindow <= out.size(); at += kWindow) {
        servePower.push_back(Power(out, at, kWindow, fServe));
        double e = 0;
        for (size_t i = at; i < at + kWindow; ++i) e += static_cast<double>(out[i]) * out[i];
        const bool loud = std::sqrt(e / kWindow) > 1e-3;
        if (loud && !first) first = windows;
        if (first) heard += loud ? 1 : 0;
        ++windows;
    }
    ASSERT_TRUE(first);
    const size_t span = windows - *first;
    EXPECT_GT(heard * 20, span * 19) << "sound in " << heard << " of " << span << " windows";
    auto median = [](std::vector<double> v) {
        std::nth_element(v.begin(), v.begin() + static_cast<long>(v.size() / 2), v.end());
        return v[v.size() / 2];
    };
    // ... and the serve's bell stands out of it where the dish was served.
    const double serveAt = *std::max_element(servePower.begin(), servePower.end());
    EXPECT_GT(serveAt, 20 * median(servePower)) << fServe << " Hz";
    EXPECT_GT(serveAt, 1e-5) << fServe << " Hz";
}

TEST_F(DiskAudio, EveryEffectStartingAtOnceStaysUnderFullScale) {
    if (!backend || !mixer) GTEST_SKIP() << "SDL's offscreen video or disk audio driver is not available";
    auto* source = engine::GameObject::Create("Speaker")->AddComponent<engine::AudioSource>();
    source->clip = "music_level";
    source->loop = true;
    source->Play();
    for (const auto& e : std::filesystem::directory_iterator(engine::Assets::Root() / "Audio"))
        if (e.path().extension() == ".wav" && e.path().stem().string().rfind("music", 0) != 0)
            source->PlayOneShot(e.path().stem().string());
    std::this_thread::sleep_for(std::chrono::milliseconds(1600));  // the longest effect, written in real time
    engine::Audio::Shutdown();
    const Written written = ReadDevice(file);
    ASSERT_GT(written.mono.size(), static_cast<size_t>(kRate)) << "less than a second of audio written";
    EXPECT_GT(Rms(written.mono), 0.05) << "the burst is hardly heard";
    EXPECT_EQ(written.clipped, 0u) << "samples at full scale";
}

// Each clip of the game's list is a file that sounds: heard over its first tenth of a second, never
// at full scale itself, as long as the list says.
TEST(SoundFiles, EveryListedClipIsHeardAndNoneReachesFullScale) {
    const auto list = engine::Files::ReadAll(engine::Assets::Root() / "Audio" / "clips.json");
    ASSERT_TRUE(list);
    const auto parsed = engine::JsonParse(*list);
    ASSERT_TRUE(parsed);
    const auto& clips = *parsed;
    ASSERT_FALSE(clips.empty());
    for (const auto& [clip, seconds] : clips.items()) {
        SCOPED_TRACE(clip);
        const auto samples = LoadClip(clip);
        ASSERT_FALSE(samples.empty()) << "no readable sound file";
        EXPECT_NEAR(static_cast<double>(samples.size()) / kRate, seconds.get<double>(), 0.01) << "length";
        const std::vector<float> start(samples.begin(), samples.begin() + std::min<size_t>(samples.size(), kRate / 10));
        EXPECT_GT(Rms(start), 0.02) << "silent at its start";
        float peak = 0;
        for (float v : samples) peak = std::max(peak, std::fabs(v));
        EXPECT_LT(peak, 0.99f) << "the file itself clips";
    }
}
