#pragma once
// What the hub asks of the reward, event, shop and settings features that live in the layers
// beside it: quests, the daily login calendar, the gacha, the season pass, the event restaurants,
// the Christmas window, the shop and its offers, the piggy bank and the settings. Each provider is
// set by the layer that owns the feature (or by the app). While a provider is absent the hub logs
// once and skips what it backs: the popup-chain row it answers does not hold, its button opens
// nothing.
#include "engine/GameObject.h"
#include "engine/Math.h"

#include <functional>
#include <string>

namespace jambry {

struct HubSceneParts;

class HubProviders {
public:
    // ---- Quests ----
    inline static std::function<bool()> isQuestUnlocked;
    inline static std::function<void()> displayQuestTutorial;
    // ---- Daily login ----
    inline static std::function<bool()> canClaimDailyReward;
    inline static std::function<void()> openDailyReward;
    // ---- Gacha ----
    // The gacha button (the target of the ticket flights); null: the tickets land on the HUD.
    inline static std::function<engine::GameObject*()> gachaButton;
    inline static std::function<bool()> checkCanShowGacha;
    inline static std::function<void()> checkGacha;
    // Puts the gacha's button and controller into the hub scene being built (its "CanvasCamera"
    // and overlay canvas); the hub's own controller is on the overlay's parent.
    inline static std::function<void(engine::GameObject* canvasCamera, engine::GameObject* overlay)> buildGacha;
    // ---- Season pass ----
    inline static std::function<bool()> eventPassActive;
    // The season-pass invitation is due (active, its opening level played, not shown, in its window).
    inline static std::function<bool()> eventPassInvitationDue;
    inline static std::function<void()> showEventPassInvitation;
    // ticketRequire of the last entry of the season-pass item list.
    inline static std::function<int()> eventPassLastTicketRequire;
    inline static std::function<engine::GameObject*()> eventPassIcon;
    // ---- Event restaurants (51 and 52) ----
    inline static std::function<void(int chapter)> openEventLevelSelector;
    // The intro popup of event restaurant index (0: 51, 1: 52) under parent.
    inline static std::function<void(int index, engine::GameObject* parent)> spawnEventIntro;
    // ---- Christmas window ----
    inline static std::function<bool()> christmasDecorationActive;
    // ---- Shop and offers ----
    // Builds the shop, its buttons and offers into a new hub scene (its canvases).
    inline static std::function<void(const HubSceneParts& parts)> buildShop;
    // Opens the shop on a tab (1 packs, 2 boosters, 3 rubies).
    inline static std::function<void(int tab)> openShopPanel;
    // Run once by the shop (or the booster buying popup) when it closes; a booster button sets it to
    // show its choosing pointer after a purchase.
    inline static std::function<void()> onShopClose;
    // Runs onShopClose once and clears it.
    static void ShopClosed();
    inline static std::function<bool()> canOpenPackPanel;
    inline static std::function<void()> checkAndOpenPackPanel;
    inline static std::function<bool()> hasRemoveAdsPack;
    inline static std::function<void()> openRemoveAdsPack;
    inline static std::function<void()> openStarterPack;
    // A seasonal offer by its event-data field name ("valentine", ...): can it show, and open it.
    inline static std::function<bool(const std::string& holiday)> canDisplaySeasonalPack;
    inline static std::function<void(const std::string& holiday)> openSeasonalPack;
    inline static std::function<bool()> checkCanShowCustomer;
    inline static std::function<void()> customerTutorial;
    // ---- Piggy bank ----
    inline static std::function<bool()> canShowFullPiggyPanel;
    inline static std::function<void()> showFullPiggyPanel;
    // ---- Free gold ----
    // The free-gold rewarded-video popup with its amount, under parent (the detail panel offers
    // it once per hub visit when closed with nothing left to upgrade).
    inline static std::function<void(int amount, engine::GameObject* parent)> showFreeCoin;
    // ---- Settings ----
    inline static std::function<void()> openRateUs;
    inline static std::function<void()> openSettings;
    // ---- Cloud save ----
    // Uploads the save after the hub applied a won level (the account's cloud copy).
    inline static std::function<void()> uploadCloudSave;

    // Logs that a provider is absent (once per name) and answers false.
    static bool Absent(const char* name);
    // f() when set, else fallback (after logging the absence).
    template <class R>
    static R Ask(const std::function<R()>& f, const char* name, R fallback) {
        if (f) return f();
        Absent(name);
        return fallback;
    }
    // Runs f when set; false (logged) when absent.
    static bool Run(const std::function<void()>& f, const char* name) {
        if (f) {
            f();
            return true;
        }
        return Absent(name);
    }

    static void OpenShop(int tab);

    static void Clear();
};

}  // namespace jambry
