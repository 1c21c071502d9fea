#pragma once
// The service base addresses: stored bases (changed by the configuration reply) and the active
// addresses the requests use (copied from the stored bases by the environment switch). Main thread.
#include "sdk/net/RequestContentType.h"
#include "sdk/wire/DomainConfig.h"
#include "sdk/wire/Environment.h"

#include <string>

namespace jambry {

class DomainHelper {
public:
    // Stored bases.
    inline static std::string _domainSSO;
    inline static std::string _domainVarkelProd;
    inline static std::string _domainVarkelDev;
    inline static std::string _domainGame;
    inline static std::string _domainAds;
    inline static std::string _domainAnalytic;
    inline static std::string _domainSessionTime;
    inline static std::string domainVarkelConfig;
    // Active addresses.
    inline static std::string domainVarkel;
    inline static std::string domainSSO;
    inline static std::string domainGame;
    inline static std::string domainAds;
    inline static std::string domainAnalytic;
    inline static std::string domainSessionTime;

    // The start-up addresses (from the settings asset): stored bases, the development host and the
    // configuration service; the active addresses become the production ones.
    static void Load(const DomainConfig& production, const std::string& configService);
    // Every address, the configuration service's included, becomes this one, and configuration
    // replies no longer change the bases (playing against a local back end).
    static void PointAllAt(const std::string& base);
    static bool IsPinned() { return pinned_; }
    // Plain http accepted from a configuration reply for hosts other than loopback.
    static void SetAllowPlainHttp(bool on) { allowPlainHttp_ = on; }

    static void SetDomain(Environment environment);
    // New stored bases from a configuration reply; each one that is not an acceptable address
    // keeps the previous value (logged). The active addresses are not touched.
    static void SetDomain(const DomainConfig& domains);

    static std::string FormatUrl(const std::string& domain, const std::string& api) { return domain + api; }
    static std::string GetLoginUrl(RequestContentType type);
    static std::string GetLogEventUrl(RequestContentType type);
    static std::string GetConfigUrl();

    // Empty addresses, not pinned (tests).
    static void Reset();

private:
    inline static bool pinned_ = false;
    inline static bool allowPlainHttp_ = false;
};

}  // namespace jambry
