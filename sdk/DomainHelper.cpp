/*
 * Keeps two sets of base addresses: Load and the DomainConfig overload of SetDomain fill the
 * stored ones, and the Environment overload copies them into the active ones that the login and
 * event-log URLs are built from. After a configuration reply, the environment switch has to run
 * again before requests use the new bases. The pin set by PointAllAt makes both writers return at
 * once.
 */
#include "sdk/DomainHelper.h"

#include "engine/Log.h"
#include "sdk/net/ServiceAddress.h"

namespace jambry {

void DomainHelper::Load(const DomainConfig& production, const std::string& configService) {
    // A start-up Load that comes after PointAllAt is ignored, so the pin holds in either order.
    if (pinned_) return;
    _domainSSO = production.sso;
    _domainVarkelProd = production.varkelProd;
    _domainVarkelDev = production.varkelDev;
    _domainGame = production.game;
    _domainAds = production.ads;
    _domainAnalytic = production.varkelAnalytic;
    _domainSessionTime = production.varkelSessionTime;
    domainVarkelConfig = configService;
    SetDomain(Environment::Production);
}

void DomainHelper::PointAllAt(const std::string& base) {
    // The API paths begin with a slash, so trailing ones are cut: "host/" would otherwise give
    // "host//api/config".
    std::string b = base;
    while (!b.empty() && b.back() == '/') b.pop_back();
    // Load does nothing while pinned, so the pin is lifted for this call; otherwise a second
    // PointAllAt would change nothing.
    pinned_ = false;
    Load(DomainConfig{b, b, b, b, b, b, b}, b);
    pinned_ = true;
}

void DomainHelper::SetDomain(Environment environment) {
    switch (environment) {
        case Environment::Production:
            domainVarkel = _domainVarkelProd;
            domainSSO = _domainSSO;
            domainGame = _domainGame;
            domainAds = _domainAds;
            domainAnalytic = _domainAnalytic;
            domainSessionTime = _domainSessionTime;
            break;
        case Environment::Development:
            // All six active addresses share the one development base; domainVarkelConfig stays as
            // it was.
            domainVarkel = domainSSO = domainGame = domainAds = domainAnalytic = domainSessionTime = _domainVarkelDev;
            break;
    }
}

void DomainHelper::SetDomain(const DomainConfig& d) {
    if (pinned_) return;
    // Each address is judged by itself, so one rejected value does not hold back the others.
    auto take = [](std::string& slot, const std::string& value, const char* name) {
        if (auto ok = ServiceAddress::Accept(value, allowPlainHttp_)) {
            slot = *ok;
        } else {
            engine::Log::Warning("Configuration address '{}' is not an accepted http(s) address; keeping the previous one",
                                 name);
        }
    };
    take(_domainGame, d.game, "game");
    take(_domainVarkelProd, d.varkelProd, "varkelProd");
    take(_domainVarkelDev, d.varkelDev, "varkelDev");
    take(_domainSSO, d.sso, "sso");
    take(_domainAds, d.ads, "ads");
    take(_domainAnalytic, d.varkelAnalytic, "varkelAnalytic");
    take(_domainSessionTime, d.varkelSessionTime, "varkelSessionTime");
}

std::string DomainHelper::GetLoginUrl(RequestContentType type) {
    return domainSSO + (type == RequestContentType::MessagePack ? "/api/auth/sdk/login" : "/api/auth/login");
}

std::string DomainHelper::GetLogEventUrl(RequestContentType type) {
    return domainAnalytic +
           (type == RequestContentType::MessagePack ? "/api/analytic/log/event/batch" : "/api/analytic/log/eventbatch");
}

std::string DomainHelper::GetConfigUrl() { return domainVarkelConfig + "/api/config"; }

void DomainHelper::Reset() {
    // Has to precede Load, which would leave the addresses in place while pinned.
    pinned_ = false;
    allowPlainHttp_ = false;
    Load(DomainConfig{}, "");
}

}  // namespace jambry
