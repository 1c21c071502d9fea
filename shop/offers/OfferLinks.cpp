/*
 * Guards each call from the offers to the outer layers: a set link is invoked with the same
 * arguments, an unset one goes to Absent. GrantOwnContents is the exception, asking the piggy bank
 * and seasonal code directly.
 */
#include "shop/offers/OfferLinks.h"

#include "engine/Log.h"
#include "shop/piggy/PiggyBankPanelController.h"
#include "shop/seasonal/SeasonalPack.h"

#include <set>

namespace jambry {

namespace {
void Absent(const char* name) {
    static std::set<std::string> told;
    // insert reports true only for a new name, so each missing link warns once per run. Clear does
    // not empty this set.
    if (told.insert(name).second) engine::Log::Warning("Offers: no {} link; the call does nothing", name);
}
}  // namespace

engine::GameObject* OfferLinks::CameraCanvas() {
    if (!cameraCanvas) {
        Absent("camera canvas");
        // Callers must be ready for null here, unlike the other links, which return nothing.
        return nullptr;
    }
    return cameraCanvas();
}

void OfferLinks::DisplayMenuPanel() {
    if (displayMenuPanel) displayMenuPanel();
    else Absent("popup chain");
}

void OfferLinks::IncreaseItem(engine::Vec3 from) {
    if (increaseItem) increaseItem(from);
    else Absent("item flight");
}

void OfferLinks::OpenShopPanel(int tab) {
    if (openShopPanel) openShopPanel(tab);
    else Absent("shop panel");
}

void OfferLinks::LogEventPiggy(int ruby) {
    if (logEventPiggy) logEventPiggy(ruby);
    else Absent("piggy analytics");
}

void OfferLinks::LogEventEarnRuby(int rubyAmount, const std::string& source) {
    if (logEventEarnRuby) logEventEarnRuby(rubyAmount, source);
    else Absent("ruby analytics");
}

void OfferLinks::LogEventYearBuySuccess(const std::string& nameEvent) {
    if (logEventYearBuySuccess) logEventYearBuySuccess(nameEvent);
    else Absent("seasonal analytics");
}

bool OfferLinks::GrantOwnContents(const std::string& productId, DataController& data) {
    // The seasonal grant is tried only when the piggy bank does not claim the product, so one call
    // never runs both successfully.
    return PiggyBankPanelController::GrantOrphan(productId, data) || SeasonalPack::GrantOrphan(productId);
}

// A link added to the class must be reset here too, or it would carry over into the next run.
void OfferLinks::Clear() {
    cameraCanvas = {};
    displayMenuPanel = {};
    increaseItem = {};
    openShopPanel = {};
    logEventPiggy = {};
    logEventEarnRuby = {};
    logEventYearBuySuccess = {};
}

}  // namespace jambry
