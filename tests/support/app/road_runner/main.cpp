// Follows one grant road of the screen states in the whole game, headless, over a data folder, so
// that a test can kill it (SIGKILL) in the middle of the grant and look at what the disk kept:
//   road_runner make ROAD DIR                  makes the road's player in DIR
//   road_runner run ROAD DIR [FRAME DELAY_US]  follows the road; with FRAME, the process kills itself
//                                              FRAME frames after the grant's first step began,
//                                              DELAY_US microseconds into that frame
//   road_runner settle ROAD DIR                starts the game over DIR and lets the start-up run
//                                              (a pending win paid, an owed purchase delivered)
// A run to its end prints "grant frames N", the frames from the grant's first step to the end.
// Exit code 0 when the road (or the settling run) came through, 1 with the reason printed.
#include "engine/Random.h"
#include "tests/support/app/ScreenStates.h"

#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>

namespace {

using testsupport::GrantRoad;
using testsupport::ScreenState;
using testsupport::ScreenStates;

int Usage() {
    std::fprintf(stderr, "usage: road_runner make|run|settle ROAD DIR [FRAME DELAY_US]\n");
    return 2;
}

int Report(const std::string& why) {
    if (why.empty()) return 0;
    std::printf("%s\n", why.c_str());
    return 1;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 4) return Usage();
    const std::string what = argv[1];
    const GrantRoad* road = ScreenStates::FindGrantRoad(argv[2]);
    const std::filesystem::path dir = argv[3];
    if (!road) {
        std::fprintf(stderr, "no grant road '%s'\n", argv[2]);
        return 2;
    }
    std::setvbuf(stdout, nullptr, _IONBF, 0);
    testsupport::FollowOptions how;
    how.seed = 3;
    if (what == "make") return Report(ScreenStates::MakePlayer(road->state, dir));
    if (what == "settle") {
        ScreenState s = road->state;
        s.road.clear();
        s.shows.clear();
        s.settle = std::max(360, s.settle + 120);
        return Report(ScreenStates::Follow(s, dir, {}, how));
    }
    if (what != "run") return Usage();
    const long long killAt = argc > 4 ? std::atoll(argv[4]) : -1;
    const long long delayUs = argc > 5 ? std::atoll(argv[5]) : 0;
    long long frames = -1;  // since the grant's first step began
    size_t lastStep = static_cast<size_t>(-1);
    bool armed = false;
    how.everyFrame = [&](size_t step) {
        // Each step starts from the same random numbers, whatever runs came before (the same
        // prizes on every road taken).
        if (step != lastStep) engine::Random::InitState(static_cast<std::uint32_t>(11 + step));
        lastStep = step;
        if (step < road->grantFrom) return;
        if (++frames != killAt) return;
        armed = true;
        std::thread([delayUs] {
            std::this_thread::sleep_for(std::chrono::microseconds(delayUs));
            ::kill(::getpid(), SIGKILL);
        }).detach();
    };
    const std::string why = ScreenStates::Follow(road->state, dir, {}, how);
    // A kill asked for near the end comes, after the run's last writes if need be.
    while (armed) ::pause();
    if (why.empty()) std::printf("grant frames %lld\n", frames + 1);
    return Report(why);
}
