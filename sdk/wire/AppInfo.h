/*
 * Gathers one optional record per described service beside the package name, and registers the
 * whole as a single JSON record.
 */
#pragma once
// The app's service set-up, reported for test devices (JSON).
#include "engine/Json.h"
#include "sdk/wire/AdjustInfo.h"
#include "sdk/wire/IronSourceInfo.h"
#include "sdk/wire/MAXInfo.h"
#include "sdk/wire/AdmobInfo.h"
#include "sdk/wire/FacebookInfo.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace jambry {

struct AppInfo {
    // An unset optional means the service was not described; operator== treats that as different
    // from a record whose fields are empty.
    std::optional<AdjustInfo> adjustInfo;
    std::optional<IronSourceInfo> ironSourceInfo;
    std::optional<MAXInfo> maxInfo;
    std::optional<AdmobInfo> admobInfo;
    std::optional<FacebookInfo> facebookInfo;
    std::string packageName;

    // Each setter replaces the whole earlier record, so fields set before are not merged.
    void SetAdjustInfo(AdjustInfo v) { adjustInfo = std::move(v); }
    void SetIronSourceInfo(IronSourceInfo v) { ironSourceInfo = std::move(v); }
    void SetMAXInfo(MAXInfo v) { maxInfo = std::move(v); }
    void SetAdmobInfo(AdmobInfo v) { admobInfo = std::move(v); }
    void SetFacebookInfo(FacebookInfo v) { facebookInfo = std::move(v); }

    bool operator==(const AppInfo&) const = default;
};
JAMBRY_JSON_RECORD(AppInfo, adjustInfo, ironSourceInfo, maxInfo, admobInfo, facebookInfo, packageName)

}  // namespace jambry
