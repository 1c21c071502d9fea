#pragma once
// The season-pass claims and the gold pass: a claim opens the shared reward popup with the tier's
// free or gold reward (or the chest's rubies), which grants it; the status becomes 2 (claimed) when
// the popup closes. A claim runs only for a status at 1 and only once at a time, so a double press
// opens one popup and a claimed reward is never granted again. The gold track needs the gold pass,
// a store purchase that sets "ep_BuyPack" once the store reports it complete.
#include <functional>
#include <string>

namespace jambry {

class EventPassClaims {
public:
    static constexpr const char* GoldPassProduct = "com.brenmo.game.cooking.quorvo.jambry.goldpass";

    // Starts the claim of tier k's free (vip false) or gold reward; done runs after the status became 2.
    // False when nothing was started (not claimable, a claim of it under way, no reward popup).
    static bool ClaimReward(bool vip, int k, std::function<void()> done);
    // The final chest (gold track, index 30).
    static bool ClaimChest(std::function<void()> done);
    // A claim of that reward is under way (its popup is open).
    static bool Pending(bool vip, int k);

    static bool GoldPassBought();
    // Starts the purchase; bought runs once "ep_BuyPack" is 1 and saved. False when no store answered.
    static bool BuyGoldPass(std::function<void()> bought, std::function<void()> failed = {});
    // The grant of a completed gold-pass purchase: "ep_BuyPack" = 1, written to disk at once.
    static bool GrantGoldPass();

    // Forgets claims under way (tests, a new hub).
    static void Reset();
};

}  // namespace jambry
