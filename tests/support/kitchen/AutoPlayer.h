#pragma once
// A player for tests and benchmarks that plays a restaurant level through taps only. It reads the
// customers' order boards (the dish icons on them) and the kitchen as a person sees it (what each
// station, plate and dispenser holds), and taps holders, stations, toppings, dispensers and plates
// by their scene paths, at most one tap every few frames: serve a wanted dish, finish a partly
// made one with a topping or a merge, start a base when more are needed, throw away burned dishes
// and, unless the level forbids it, dishes nobody can want.
#include "engine/Component.h"
#include "engine/Object.h"

#include <map>
#include <string>
#include <vector>

namespace engine {
class GameObject;
class World;
}  // namespace engine

namespace testsupport {

class AutoPlayer {
public:
    // How the player answers a continue offer. A first offer of its kind gives three for free:
    // the player claims them (and uses one when the first-time explanation asks for it).
    enum class OfferAnswer { Decline, Rubies, Video };

    struct Options {
        OfferAnswer offers = OfferAnswer::Decline;
        int framesPerTap = 6;    // one decision every this many frames (0.1 s at 60 Hz)
        bool mayToss = true;     // throw away dishes nobody wants (never in a no-throw level)
        bool serve = true;       // false: only keeps the stations cooking and never serves
        // In a no-throw level, starts a station only when its dish will have a plate to go to (a
        // dish left on the station burns, and binning it breaks the rule).
        bool careful = false;
    };

    AutoPlayer() : AutoPlayer(Options{}) {}
    explicit AutoPlayer(Options options) : options_(options) {}

    // One frame of play: decides (every framesPerTap frames) and queues at most one tap, which the
    // next frame delivers. Call once before each World::Frame.
    void Step();
    // Steps and advances the world at 60 Hz until the level has ended and its end sequence has run,
    // or maxSeconds of game time passed. True when the level ended.
    bool PlayLevel(engine::World& world, double maxSeconds = 900);

    // Taps a button (or tap area) by its scene path, as a person would; false when nothing there
    // takes the tap.
    static bool Press(const std::string& path);

    int taps() const { return taps_; }
    // The items of the continue offers answered, in order (one entry per offer popup).
    const std::vector<int>& offers() const { return offers_; }
    int failedTaps() const { return failedTaps_; }
    // The dish ids on the order boards now (one entry per icon).
    static std::vector<int> WantedDishes();

private:
    bool Tap(const engine::GameObject* obj);
    bool Decide();
    // Answers an open continue-offer popup; true when it tapped.
    bool AnswerOffer();
    // Follows a tutorial: taps the overlay open now (twice for a double tap), or waits while a
    // scripted tutorial is between its steps; true when it tapped or waits.
    bool FollowTutorial();

    Options options_;
    long long frame_ = 0;
    std::string secondTap_;  // the path to tap again (a double tap)
    int taps_ = 0;
    int failedTaps_ = 0;
    std::vector<int> offers_;
    engine::Ref<engine::Component> lastOffer_;  // the popup answered last (null once it is gone)
};

}  // namespace testsupport
