#pragma once
// The full-window card the ad-network stand-in shows for an interstitial or a rewarded video: the
// ad's kind, a real-time countdown and a Close button. A tap on the card body is a click on the ad.
// It runs on real time, so a paused game (time scale 0) does not hold it. With autoComplete (the
// headless runs) it closes itself when the countdown ends.
#include "engine/Component.h"
#include "engine/Object.h"
#include "platform/AdNetwork.h"

#include <functional>
#include <string>

namespace engine {
class Text;
}

namespace platform {

class AdCard : public engine::Component {
public:
    static constexpr int kSortingOrder = 30000;  // above every game canvas

    AdKind kind = AdKind::Interstitial;
    double length = 3;  // seconds of real time
    bool autoComplete = false;
    // Runs once when the card goes; completed: the countdown had ended.
    std::function<void(bool completed)> onClose;
    std::function<void()> onClick;

    // A card on its own overlay canvas at the scene root, kept across scene changes.
    static AdCard* Spawn(AdKind kind, double length, bool autoComplete);

    void Close();
    void Click();
    double elapsed() const { return elapsed_; }
    bool completed() const { return elapsed_ >= length; }
    // "Reward in 5 s", "Ad ends in 3 s"; when done "Reward earned" or "Ad finished".
    static std::string CountdownText(AdKind kind, double secondsLeft);

    void Update() override;

private:
    void Build();
    void Finish(bool completed);

    double elapsed_ = 0;
    bool finished_ = false;
    engine::Ref<engine::Text> countdown_;
};

}  // namespace platform
