#include "ads/promo/AdsElement.h"

#include "engine/Files.h"

namespace jambry {

bool AdsElement::IsPlainFileName(std::string_view name) {
    if (name.empty() || name.size() > 128 || name.front() == '.') return false;
    for (unsigned char c : name) {
        const bool ok = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '.' ||
                        c == '_' || c == '-';
        if (!ok) return false;
    }
    return true;
}

std::optional<std::filesystem::path> AdsElement::GetAdsPath() const {
    if (!IsPlainFileName(name)) return std::nullopt;
    return engine::Files::DataPath() / kMediaFolder / name;
}

bool AdsElement::IsAdsAvaiable() const {
    auto path = GetAdsPath();
    return path && engine::Files::Exists(*path);
}

}  // namespace jambry
