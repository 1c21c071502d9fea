/*
 * Manages the provider slots: reports a missing one, forwards shop requests, runs the shop's
 * closing callback and resets the whole set.
 */
#include "hub/HubProviders.h"

#include "engine/Log.h"

#include <set>

namespace jambry {

namespace {
std::set<std::string>& Logged() {
    static std::set<std::string> names;
    return names;
}
}  // namespace

// The name goes into the set on the first call, so repeated queries do not flood the log. The
// false result lets Run return it directly.
bool HubProviders::Absent(const char* name) {
    if (Logged().insert(name).second) engine::Log::Info("Hub: no {} provider yet; skipped", name);
    return false;
}

void HubProviders::OpenShop(int tab) {
    if (openShopPanel) {
        openShopPanel(tab);
        return;
    }
    Absent("shop");
}

void HubProviders::ShopClosed() {
    // Moved out and emptied before it runs, so a callback that sets a new onShopClose does not
    // have it wiped, and a second close does not run the old one again.
    auto run = std::move(onShopClose);
    onShopClose = {};
    if (run) run();
}

void HubProviders::Clear() {
    isQuestUnlocked = {};
    displayQuestTutorial = {};
    canClaimDailyReward = {};
    openDailyReward = {};
    gachaButton = {};
    checkCanShowGacha = {};
    checkGacha = {};
    buildGacha = {};
    eventPassActive = {};
    eventPassInvitationDue = {};
    showEventPassInvitation = {};
    eventPassLastTicketRequire = {};
    eventPassIcon = {};
    openEventLevelSelector = {};
    spawnEventIntro = {};
    christmasDecorationActive = {};
    showFreeCoin = {};
    onShopClose = {};
    canOpenPackPanel = {};
    checkAndOpenPackPanel = {};
    hasRemoveAdsPack = {};
    openRemoveAdsPack = {};
    openStarterPack = {};
    canDisplaySeasonalPack = {};
    openSeasonalPack = {};
    checkCanShowCustomer = {};
    customerTutorial = {};
    canShowFullPiggyPanel = {};
    showFullPiggyPanel = {};
    openRateUs = {};
    openSettings = {};
    uploadCloudSave = {};
    openShopPanel = {};
    buildShop = {};
    // Forgets the logged names too, so absences are reported anew afterwards.
    Logged().clear();
}

}  // namespace jambry
