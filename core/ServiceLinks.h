#pragma once
// Calls from the game core into services of the layers above it (the analytics facades, the service
// SDK, rewards and shop features, the consent form). Each link is set by the layer that owns the
// service, or by the app when it wires the game together; a link that is not set does nothing, so
// the core runs alone in its own tests.
#include "core/RemoteCMPData.h"
#include "engine/Link.h"

#include <functional>
#include <string>

namespace jambry {

class ServiceLinks {
public:
    // One funnel step for the in-house event log (funnel, priority, action, group, sub-group, user type).
    inline static engine::Link<void(const std::string&, int, const std::string&, const std::string&,
                                     const std::string&, const std::string&)>
        funnelLog{"ServiceLinks::funnelLog", "core"};
    // The paying type as an analytics user property.
    inline static engine::Link<void()> logPayingType{"ServiceLinks::logPayingType", "core"};
    // One event with this token for the attribution service.
    inline static engine::Link<void(const std::string&)> adjustLogLevel{"ServiceLinks::adjustLogLevel", "core"};
    // One analytics user property (name, value).
    inline static engine::Link<void(const std::string&, const std::string&)> setProperty{"ServiceLinks::setProperty", "core"};
    // The analytics user properties of the player's retention.
    inline static engine::Link<void()> setUserProperty{"ServiceLinks::setUserProperty", "core"};
    // Selects the SDK environment (development for test users, else production) and starts the SDK.
    inline static engine::Link<void(bool development)> startSdk{"ServiceLinks::startSdk", "core"};
    // Shows the consent form for these settings.
    inline static engine::Link<void(const RemoteCMPData&)> showConsent{"ServiceLinks::showConsent", "core"};
    // Reads the Christmas calendar record from the configuration.
    inline static engine::Link<void()> loadChristmasCalendar{"ServiceLinks::loadChristmasCalendar", "core"};
    // Whether today is inside the Christmas window of the calendar (false without a calendar).
    inline static engine::Link<bool()> isChristmasWindow{"ServiceLinks::isChristmasWindow", "core"};
    // The daily quests of the day.
    inline static engine::Link<void()> initiateQuest{"ServiceLinks::initiateQuest", "core"};
    // Writes the daily quests' progress (the level's end saves it with the level's result).
    inline static engine::Link<void()> saveQuests{"ServiceLinks::saveQuests", "core"};
    // Lets the purchase-delivery component hand over pending purchases.
    inline static engine::Link<void()> allowPurchaseDelivery{"ServiceLinks::allowPurchaseDelivery", "core"};
    // The tutorial milestones of the analytics facade: the first-play tutorial has begun, and the
    // upgrade-tools lesson has begun.
    inline static engine::Link<void()> logEventTutStart{"ServiceLinks::logEventTutStart", "core"};
    inline static engine::Link<void()> logEventUserTutStartUpgrade{"ServiceLinks::logEventUserTutStartUpgrade", "core"};
    // Deletes the signed-in account's cloud copy of the save, then done(true), or done(false) when
    // the back end refused or was unreachable; with no account signed in done(true) at once.
    inline static engine::Link<void(std::function<void(bool ok)> done)> clearCloudAccount{"ServiceLinks::clearCloudAccount", "core"};
    // At Play, for a player who was signed in: the account's session again, silently.
    inline static engine::Link<void()> passiveSignIn{"ServiceLinks::passiveSignIn", "core"};

    // Drops every link (tests).
    static void Clear() {
        funnelLog = {};
        logPayingType = {};
        adjustLogLevel = {};
        setUserProperty = {};
        setProperty = {};
        startSdk = {};
        showConsent = {};
        loadChristmasCalendar = {};
        isChristmasWindow = {};
        initiateQuest = {};
        saveQuests = {};
        allowPurchaseDelivery = {};
        logEventTutStart = {};
        logEventUserTutStartUpgrade = {};
        clearCloudAccount = {};
        passiveSignIn = {};
    }
    static bool ChristmasWindow() { return isChristmasWindow && isChristmasWindow(); }
    // Runs in place of pressing Play on the start screen once the remote values are active (the
    // app's direct level start uses it); true when it took that step's place.
    inline static std::function<bool()> playInstead;  // set only by a run option, never wired
};

}  // namespace jambry
