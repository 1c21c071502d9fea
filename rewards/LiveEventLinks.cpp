/*
 * Forwards to three optional hooks, testing each before the call, so that a missing one becomes a
 * log line and a null, false or skipped result.
 */
#include "rewards/LiveEventLinks.h"

#include "engine/Log.h"

#include <set>
#include <string>

namespace jambry {

void LiveEventLinks::Absent(const char* name) {
    static std::set<std::string> logged;
    // insert reports true only for a new name. The set is static, so Clear does not make a name
    // log again.
    if (logged.insert(name).second) engine::Log::Info("Live events: no {} link; skipped", name);
}

RewardPanelController* LiveEventLinks::RewardPanel() {
    // A link that is set but returns null counts as absent too.
    if (auto* p = rewardPanel ? rewardPanel() : nullptr) return p;
    Absent("reward popup");
    return nullptr;
}

void LiveEventLinks::OpenMaxResInZone() {
    if (openMaxResInZone) openMaxResInZone();
    else Absent("restaurant choice");
}

bool LiveEventLinks::Purchase(const std::string& productId, std::function<bool()> grant, std::function<void()> onFail) {
    if (!purchase) {
        Absent("store");
        return false;
    }
    purchase(productId, std::move(grant), std::move(onFail));
    return true;
}

void LiveEventLinks::Clear() {
    rewardPanel = {};
    openMaxResInZone = {};
    purchase = {};
}

}  // namespace jambry
