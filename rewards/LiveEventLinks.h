#pragma once
// What the season pass, the event-restaurant maps and the Christmas packs need of the layers above
// them (the hub and the store): the hub's shared reward popup, the hub's restaurant choice, and
// a store purchase. Each is set by the app when it wires the game together; an absent link logs once
// and does nothing (no popup: nothing is granted; no store: the purchase does not start).
#include "engine/GameObject.h"
#include "engine/Link.h"

#include <functional>
#include <string>

namespace jambry {

class RewardPanelController;

class LiveEventLinks {
public:
    // The hub's shared reward popup; null outside the hub.
    inline static engine::Link<RewardPanelController*()> rewardPanel{"LiveEventLinks::rewardPanel", "rewards"};
    // The hub selects the highest unlocked restaurant of its zone.
    inline static engine::Link<void()> openMaxResInZone{"LiveEventLinks::openMaxResInZone", "rewards"};
    // Starts a store purchase of productId. When it completes, grant runs; the purchase is confirmed
    // to the store only when grant returns true (it has saved what was bought), so a grant that did
    // not reach the save is delivered again at the next start. onFail runs when it does not complete.
    inline static engine::Link<void(const std::string& productId, std::function<bool()> grant,
                                     std::function<void()> onFail)>
        purchase{"LiveEventLinks::purchase", "rewards"};

    static RewardPanelController* RewardPanel();
    static void OpenMaxResInZone();
    // False (logged) when there is no store link; the purchase has not started.
    static bool Purchase(const std::string& productId, std::function<bool()> grant, std::function<void()> onFail);

    static void Clear();

private:
    static void Absent(const char* name);
};

}  // namespace jambry
