/*
 * Finds a medium's cached file by its name; a refused name has no path and so counts as not
 * cached.
 */
#include "ads/promo/AdsElement.h"

#include "engine/Files.h"

namespace jambry {

std::optional<std::filesystem::path> AdsElement::GetAdsPath() const {
    if (!IsPlainFileName(name)) return std::nullopt;
    return engine::Files::DataPath() / kMediaFolder / name;
}

bool AdsElement::IsAdsAvaiable() const {
    auto path = GetAdsPath();
    return path && engine::Files::Exists(*path);
}

}  // namespace jambry
