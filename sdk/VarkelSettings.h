#pragma once
// The SDK's settings asset "VarkelSettings" (assets/VarkelSettings.json): application id, start-up
// switch, time-out and sender intervals, mediation and ad-network units, reported versions, and the
// service addresses.
#include "engine/Json.h"
#include "sdk/wire/AdmobAdUnit.h"
#include "sdk/wire/DomainConfig.h"
#include "sdk/wire/MAXAdUnit.h"

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace jambry {

struct VarkelSettings {
    static constexpr const char* VARKEL_SETTING_RESOURCE = "VarkelSettings";
    static constexpr const char* PATH = "assets/VarkelSettings.json";

    bool autoInit = true;
    std::string appId;
    bool logRuntime = false;
    std::int32_t requestTimeOut = 2;
    std::int32_t backgroundInterval = 5000;
    std::int32_t backgroundIntervalMax = 10000;
    bool isMaxEnable = false;
    std::string maxSdkKey;
    std::vector<MAXAdUnit> androidMAXUnitIds;
    std::vector<MAXAdUnit> iosMAXUnitIds;
    std::map<std::string, MAXAdUnit> dictAndroidMaxUnitIds;
    std::map<std::string, MAXAdUnit> dictIOSMaxUnitIds;
    bool isAdmobEnable = false;
    std::string admobSDKVersion;
    std::string AdMobAndroidAppId;
    std::vector<AdmobAdUnit> androidAdmobUnitIds;
    std::map<std::string, AdmobAdUnit> dictAndroidAdmobUnitIds;
    std::string AdMobIosAppId;
    std::vector<AdmobAdUnit> iosAdmobUnitIds;
    std::map<std::string, AdmobAdUnit> dictIOSAdmobUnitIds;
    std::string firebaseSDKVersion;
    // Service addresses (production bases and the development host), the configuration service,
    // the geo lookup, and whether configuration replies may name plain-http hosts beyond loopback.
    DomainConfig domains;
    std::string domainVarkelConfig;
    std::string geoLookupUrl;
    bool allowPlainHttp = false;

    // The asset by its name, with its maps built; nullopt when it is missing or unreadable.
    static std::optional<VarkelSettings> LoadSettings();
    void LoadDict();
    std::optional<MAXAdUnit> GetMAXAdUnit(const std::string& name) const;
    std::optional<AdmobAdUnit> GetAdmobAdUnit(const std::string& name) const;
};

JAMBRY_JSON_RECORD(VarkelSettings, autoInit, appId, logRuntime, requestTimeOut, backgroundInterval,
                   backgroundIntervalMax, isMaxEnable, maxSdkKey, androidMAXUnitIds, iosMAXUnitIds, isAdmobEnable,
                   admobSDKVersion, AdMobAndroidAppId, androidAdmobUnitIds, AdMobIosAppId, iosAdmobUnitIds,
                   firebaseSDKVersion, domains, domainVarkelConfig, geoLookupUrl, allowPlainHttp)

}  // namespace jambry
