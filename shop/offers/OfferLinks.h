#pragma once
// What the offers (piggy bank, seasonal packs, customer skins, energy refill) ask of the layers
// beside and above them: the hub's canvases, fly-in effects and popup chain, the shop's ruby tab
// and the analytics facades they report to. Each link is set by the app when it wires the game
// together; a link that is not set logs once and does nothing, so the offers run alone in their
// own tests. Money purchases go through the store button (CookingIAPButton).
#include "engine/GameObject.h"
#include "engine/Link.h"
#include "engine/Math.h"

#include <functional>
#include <string>

namespace jambry {

class OfferLinks {
public:
    // ---- Hub ----
    // The hub's camera canvas (parent of the offer popups); null outside the hub.
    inline static engine::Link<engine::GameObject*()> cameraCanvas{"OfferLinks::cameraCanvas", "shop"};
    // Continues the hub's post-level popup chain.
    inline static engine::Link<void()> displayMenuPanel{"OfferLinks::displayMenuPanel", "shop"};
    // Display-only item flight from a world position.
    inline static engine::Link<void(engine::Vec3 from)> increaseItem{"OfferLinks::increaseItem", "shop"};
    // Opens the shop on a tab (3: rubies).
    inline static engine::Link<void(int tab)> openShopPanel{"OfferLinks::openShopPanel", "shop"};

    // ---- Analytics ----
    inline static engine::Link<void(int ruby)> logEventPiggy{"OfferLinks::logEventPiggy", "shop"};
    inline static engine::Link<void(int rubyAmount, const std::string& source)> logEventEarnRuby{"OfferLinks::logEventEarnRuby", "shop"};
    inline static engine::Link<void(const std::string& nameEvent)> logEventYearBuySuccess{"OfferLinks::logEventYearBuySuccess", "shop"};

    static engine::GameObject* CameraCanvas();
    static void DisplayMenuPanel();
    static void IncreaseItem(engine::Vec3 from);
    static void OpenShopPanel(int tab);
    static void LogEventPiggy(int ruby);
    static void LogEventEarnRuby(int rubyAmount, const std::string& source);
    static void LogEventYearBuySuccess(const std::string& nameEvent);

    // The grant of a piggy or seasonal product that no popup waits for any more (the pack table's
    // "own contents" hook); false for any other product.
    static bool GrantOwnContents(const std::string& productId, class DataController& data);

    // Drops every link (tests, a new run).
    static void Clear();
};

}  // namespace jambry
