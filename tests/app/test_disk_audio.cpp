// The sound a person hears: the window back end (SDL's offscreen video) and SDL_mixer on SDL's disk
// audio driver, which writes what the device would play to a file, during a short level of
// restaurant 1 played by the auto-player. The written audio is not silent, the level music runs
// through it and the serve sound is in it: each found by the frequencies that set its own sound
// file apart from the other's.
#include "core/AudioController.h"
#include "engine/Assets.h"
#include "engine/Audio.h"
#include "engine/Files.h"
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
// others: the frequency that tells a apart in a mix of them.
double Signature(const std::vector<float>& a, const std::vector<std::vector<float>>& others) {
    struct Note {
        double f, p, rest;
    };
    std::vector<Note> notes;
    double top = 0;
    for (int k = 0; k < 72; ++k) {
        const double f = 110.0 * std::pow(2.0, k / 12.0);
        Note n{f, Power(a, 0, a.size(), f), 0};
        for (const auto& o : others) n.rest = std::max(n.rest, Power(o, 0, o.size(), f));
        top = std::max(top, n.p);
        notes.push_back(n);
    }
    double best = 0, bestRatio = 0;
    for (const auto& n : notes)
        if (n.p > 0.1 * top && n.p / (n.rest + 1e-12) > bestRatio) best = n.f, bestRatio = n.p / (n.rest + 1e-12);
    return best;
}

// Every clip of the game but one.
std::vector<std::vector<float>> OtherClips(const std::string& but) {
    std::vector<std::vector<float>> out;
    for (const auto& e : std::filesystem::directory_iterator(engine::Assets::Root() / "Audio"))
        if (e.path().extension() == ".wav" && e.path().stem() != but) out.push_back(LoadClip(e.path().stem().string()));
    return out;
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

    std::ifstream in(file, std::ios::binary);
    std::vector<char> raw((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    ASSERT_GT(raw.size(), static_cast<size_t>(kRate * 4)) << "less than a second of audio written";
    std::vector<float> out(raw.size() / 4);
    double energy = 0;
    for (size_t i = 0; i < out.size(); ++i) {
        int16_t l = 0, r = 0;
        std::memcpy(&l, raw.data() + i * 4, 2);
        std::memcpy(&r, raw.data() + i * 4 + 2, 2);
        out[i] = (static_cast<float>(l) + static_cast<float>(r)) / 65536.f;
        energy += static_cast<double>(out[i]) * out[i];
    }
    EXPECT_GT(std::sqrt(energy / static_cast<double>(out.size())), 0.01) << "the audio written is silent";

    const auto music = LoadClip("music_level"), serve = LoadClip("serve");
    ASSERT_FALSE(music.empty());
    ASSERT_FALSE(serve.empty());
    const double fMusic = Signature(music, OtherClips("music_level")), fServe = Signature(serve, OtherClips("serve"));
    std::vector<double> musicPower, servePower;
    for (size_t at = 0; at + kWindow <= out.size(); at += kWindow) {
        musicPower.push_back(Power(out, at, kWindow, fMusic));
        servePower.push_back(Power(out, at, kWindow, fServe));
    }
    auto median = [](std::vector<double> v) {
        std::nth_element(v.begin(), v.begin() + static_cast<long>(v.size() / 2), v.end());
        return v[v.size() / 2];
    };
    // The music's own note sounds through most of the recording ...
    const double musicAt = *std::max_element(musicPower.begin(), musicPower.end());
    const size_t musicWindows = static_cast<size_t>(
        std::count_if(musicPower.begin(), musicPower.end(), [&](double p) { return p > musicAt * 1e-3; }));
    EXPECT_GT(musicAt, 1e-5) << fMusic << " Hz";
    EXPECT_GT(musicWindows * 2, musicPower.size()) << fMusic << " Hz in " << musicWindows << " of " << musicPower.size();
    // ... and the serve's bell stands out of it where the dish was served.
    const double serveAt = *std::max_element(servePower.begin(), servePower.end());
    EXPECT_GT(serveAt, 20 * median(servePower)) << fServe << " Hz";
    EXPECT_GT(serveAt, 1e-5) << fServe << " Hz";
}
