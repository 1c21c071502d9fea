#pragma once
// What the hub asks of the reward, event, shop and settings features that live in the layers
// beside it: quests, the daily login calendar, the gacha, the season pass, the event restaurants,
// the Christmas window, the shop and its offers, the piggy bank and the settings. Each provider is
// set by the layer that owns the feature (or by the app). While a provider is absent the hub logs
// once and skips what it backs: the popup-chain row it answers does not hold, its button opens
// nothing.
#include "engine/GameObject.h"
#include "engine/Link.h"
#include "engine/Math.h"

#include <functional>
#include <string>

namespace jambry {

struct HubSceneParts;

class HubProviders {
public:
    // ---- Quests ----
    inline static engine::Link<bool()> isQuestUnlocked{"HubProviders::isQuestUnlocked", "hub"};
    inline static engine::Link<void()> displayQuestTutorial{"HubProviders::displayQuestTutorial", "hub"};
    // ---- Daily login ----
    inline static engine::Link<bool()> canClaimDailyReward{"HubProviders::canClaimDailyReward", "hub"};
    inline static engine::Link<void()> openDailyReward{"HubProviders::openDailyReward", "hub"};
    // ---- Gacha ----
    // The gacha button (the target of the ticket flights); null: the tickets land on the HUD.
    inline static engine::Link<engine::GameObject*()> gachaButton{"HubProviders::gachaButton", "hub"};
    inline static engine::Link<bool()> checkCanShowGacha{"HubProviders::checkCanShowGacha", "hub"};
    inline static engine::Link<void()> checkGacha{"HubProviders::checkGacha", "hub"};
    // Puts the gacha's button and controller into the hub scene being built (its "CanvasCamera"
    // and overlay canvas); the hub's own controller is on the overlay's parent.
    inline static engine::Link<void(engine::GameObject* canvasCamera, engine::GameObject* overlay)> buildGacha{"HubProviders::buildGacha", "hub"};
    // ---- Season pass ----
    inline static engine::Link<bool()> eventPassActive{"HubProviders::eventPassActive", "hub"};
    // The season-pass invitation is due (active, its opening level played, not shown, in its window).
    inline static engine::Link<bool()> eventPassInvitationDue{"HubProviders::eventPassInvitationDue", "hub"};
    inline static engine::Link<void()> showEventPassInvitation{"HubProviders::showEventPassInvitation", "hub"};
    // ticketRequire of the last entry of the season-pass item list.
    inline static engine::Link<int()> eventPassLastTicketRequire{"HubProviders::eventPassLastTicketRequire", "hub"};
    inline static engine::Link<engine::GameObject*()> eventPassIcon{"HubProviders::eventPassIcon", "hub"};
    // ---- Event restaurants (51 and 52) ----
    inline static engine::Link<void(int chapter)> openEventLevelSelector{"HubProviders::openEventLevelSelector", "hub"};
    // The intro popup of event restaurant index (0: 51, 1: 52) under parent.
    inline static engine::Link<void(int index, engine::GameObject* parent)> spawnEventIntro{"HubProviders::spawnEventIntro", "hub"};
    // ---- Christmas window ----
    inline static engine::Link<bool()> christmasDecorationActive{"HubProviders::christmasDecorationActive", "hub"};
    // ---- Shop and offers ----
    // Builds the shop, its buttons and offers into a new hub scene (its canvases).
    inline static engine::Link<void(const HubSceneParts& parts)> buildShop{"HubProviders::buildShop", "hub"};
    // Opens the shop on a tab (1 packs, 2 boosters, 3 rubies).
    inline static engine::Link<void(int tab)> openShopPanel{"HubProviders::openShopPanel", "hub", "MainMenu"};
    // Run once by the shop (or the booster buying popup) when it closes; a booster button sets it to
    // show its choosing pointer after a purchase.
    inline static std::function<void()> onShopClose;  // one callback at a time, not a link
    // Runs onShopClose once and clears it.
    static void ShopClosed();
    inline static engine::Link<bool()> canOpenPackPanel{"HubProviders::canOpenPackPanel", "hub", "MainMenu"};
    inline static engine::Link<void()> checkAndOpenPackPanel{"HubProviders::checkAndOpenPackPanel", "hub", "MainMenu"};
    inline static engine::Link<bool()> hasRemoveAdsPack{"HubProviders::hasRemoveAdsPack", "hub", "MainMenu"};
    inline static engine::Link<void()> openRemoveAdsPack{"HubProviders::openRemoveAdsPack", "hub", "MainMenu"};
    inline static engine::Link<void()> openStarterPack{"HubProviders::openStarterPack", "hub", "MainMenu"};
    // A seasonal offer by its event-data field name ("valentine", ...): can it show, and open it.
    inline static engine::Link<bool(const std::string& holiday)> canDisplaySeasonalPack{"HubProviders::canDisplaySeasonalPack", "hub", "MainMenu"};
    inline static engine::Link<void(const std::string& holiday)> openSeasonalPack{"HubProviders::openSeasonalPack", "hub", "MainMenu"};
    inline static engine::Link<bool()> checkCanShowCustomer{"HubProviders::checkCanShowCustomer", "hub", "MainMenu"};
    inline static engine::Link<void()> customerTutorial{"HubProviders::customerTutorial", "hub", "MainMenu"};
    // ---- Piggy bank ----
    inline static engine::Link<bool()> canShowFullPiggyPanel{"HubProviders::canShowFullPiggyPanel", "hub", "MainMenu"};
    inline static engine::Link<void()> showFullPiggyPanel{"HubProviders::showFullPiggyPanel", "hub", "MainMenu"};
    // ---- Free gold ----
    // The free-gold rewarded-video popup with its amount, under parent (the detail panel offers
    // it once per hub visit when closed with nothing left to upgrade).
    inline static engine::Link<void(int amount, engine::GameObject* parent)> showFreeCoin{"HubProviders::showFreeCoin", "hub"};
    // ---- Settings ----
    inline static engine::Link<void()> openRateUs{"HubProviders::openRateUs", "hub", "MainMenu"};
    inline static engine::Link<void()> openSettings{"HubProviders::openSettings", "hub", "MainMenu"};
    // ---- Cloud save ----
    // Uploads the save after the hub applied a won level (the account's cloud copy).
    inline static engine::Link<void()> uploadCloudSave{"HubProviders::uploadCloudSave", "hub"};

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
