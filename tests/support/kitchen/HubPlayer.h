#pragma once
// The tap-only test player's part for the hub and the screens around a level: it answers what the
// hub shows after a level (the restaurant tutorial, the level-up popup, the reward popup, the key
// panel, a full key box), opens the restaurant of the next level, and starts that level from the
// map with the play button. In a level it taps the win panel's continue button once the level has
// ended. One decision every few frames, by scene paths only, as a person would tap.
#include <string>

namespace engine {
class GameObject;
}

namespace testsupport {

class HubPlayer {
public:
    struct Options {
        int framesPerTap = 10;
        int chapter = 1;  // the restaurant whose levels it plays
    };

    HubPlayer() : HubPlayer(Options{}) {}
    explicit HubPlayer(Options options) : options_(options) {}

    // One frame: decides (every framesPerTap frames) and queues at most one tap. What it tapped
    // last is in lastAction().
    void Step();
    const std::string& lastAction() const { return last_; }
    int plays() const { return plays_; }

    // The first object named name, active in the hierarchy, over the loaded scenes.
    static engine::GameObject* FindActive(const std::string& name, const std::string& under = "");

private:
    bool TapNamed(const std::string& name, const std::string& under, const char* action);

    Options options_;
    long long frame_ = 0;
    std::string last_;
    int plays_ = 0;
};

}  // namespace testsupport
