#pragma once
// One medium of a cross-promotion campaign: its kind ("1" icon, "4"/"5" portrait/landscape
// interstitial picture, "6"/"7" portrait/landscape video), where to download it and the file name
// it is cached under. Cached media live in their own folder of the data folder, and only plain file
// names ([A-Za-z0-9._-], no leading dot) are ever used, so a campaign reply cannot reach any other
// file.
#include "engine/Files.h"
#include "engine/Json.h"

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace jambry {

struct AdsElement {
    static constexpr const char* kMediaFolder = "ads_inhouse";

    std::string type;
    std::string url;
    std::string name;
    std::string targetUrl;
    std::string id;

    // The cached file exists.
    bool IsAdsAvaiable() const;
    // The cached file's path; nullopt when the name is not a plain file name.
    std::optional<std::filesystem::path> GetAdsPath() const;
    static bool IsPlainFileName(std::string_view name) { return engine::Files::IsPlainFileName(name); }
};
JAMBRY_JSON_RECORD(AdsElement, type, url, name, targetUrl, id)

}  // namespace jambry
