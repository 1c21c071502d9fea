#pragma once
// The tap-only test player's part for the hub and the screens around a level: it follows the hub's
// tutorial pointers (taps the ring they show), answers what the hub shows after a level (the
// restaurant tutorial, the level-up popup, the reward popup, the daily calendar, the quest tutorial,
// the season pass's invitation and first-time steps, the key panel, the booster buying popup, the
// truck's tutorials), opens the restaurant of the next
// level, and starts that level from the map with the play button. With `upgrade` it first buys what the
// detail panel's badges say is affordable, in the station and ingredient tabs; with `truck` it
// opens the ice-cream truck once and whenever its badge shows, and claims. In a level it taps the
// win panel's continue button once the level has ended. One decision every few frames, by scene
// paths and the texts on screen only, as a person would tap.
#include <set>
#include <string>

namespace engine {
class GameObject;
}

namespace testsupport {

class HubPlayer {
public:
    struct Options {
        int framesPerTap = 10;
        int chapter = 1;      // the restaurant whose levels it plays; 0: the newest one open
        bool play = true;     // starts the selected level from the map
        bool upgrade = false; // buys the affordable upgrades first
        bool truck = false;   // uses the ice-cream truck
    };

    HubPlayer() : HubPlayer(Options{}) {}
    explicit HubPlayer(Options options) : options_(options) {}

    // One frame: decides (every framesPerTap frames) and queues at most one tap. What it tapped
    // last is in lastAction().
    void Step();
    const std::string& lastAction() const { return last_; }
    Options& options() { return options_; }  // may change between steps
    int plays() const { return plays_; }
    int upgrades() const { return upgrades_; }  // taps on an affordable upgrade button
    int claims() const { return claims_; }      // ice-cream claims

    // The first object named name, active in the hierarchy, over the loaded scenes.
    static engine::GameObject* FindActive(const std::string& name, const std::string& under = "");
    // The number an active text named name shows (-1 when none shows or it is no number).
    static long long Number(const std::string& name, const std::string& under = "");

private:
    bool TapWhereShown(const engine::GameObject* obj, const char* action);
    bool TapNamed(const std::string& name, const std::string& under, const char* action);
    bool TapRestaurant(const std::string& name);
    bool Truck();
    bool Upgrades();
    bool InTab(const std::string& tab);

    Options options_;
    long long frame_ = 0;
    std::string last_;
    int plays_ = 0, upgrades_ = 0, claims_ = 0;
    bool truckOpened_ = false;
    int openedChapter_ = 1;          // the restaurant whose map it opened last (the game opens the first)
    int cooldown_ = 0;               // decisions to wait after an upgrade tap (its refresh)
    std::set<std::string> gaveUp_;   // tabs with nothing affordable left this hub visit
    size_t tried_ = 0;               // strip items tried in the open tab
    std::string openTab_;
};

}  // namespace testsupport
