/*
 * Parses the settings asset's JSON into a VarkelSettings and serves ad units by name. LoadSettings
 * fills the list fields first, then LoadDict derives the name-keyed maps from them, and the two
 * getters search those maps rather than the lists. A record filled in some other way therefore
 * needs LoadDict before its first lookup.
 */
#include "sdk/VarkelSettings.h"

#include "engine/Assets.h"
#include "engine/Log.h"

namespace jambry {

std::optional<VarkelSettings> VarkelSettings::LoadSettings() {
    auto text = engine::Assets::Text(VARKEL_SETTING_RESOURCE);
    if (!text) return std::nullopt;
    VarkelSettings s;
    if (!engine::FromJsonText(*text, s)) {
        engine::Log::Error("The settings asset {} is not a JSON object", VARKEL_SETTING_RESOURCE);
        return std::nullopt;
    }
    s.LoadDict();
    return s;
}

namespace {
template <class U>
void Fill(std::map<std::string, U>& dict, const std::vector<U>& list) {
    // Clearing first lets LoadDict run again without keeping units that have left the list. When
    // two units share an adName, the later one wins.
    dict.clear();
    for (const auto& u : list) dict[u.adName] = u;
}
}  // namespace

void VarkelSettings::LoadDict() {
    Fill(dictAndroidMaxUnitIds, androidMAXUnitIds);
    Fill(dictIOSMaxUnitIds, iosMAXUnitIds);
    Fill(dictAndroidAdmobUnitIds, androidAdmobUnitIds);
    Fill(dictIOSAdmobUnitIds, iosAdmobUnitIds);
}

std::optional<MAXAdUnit> VarkelSettings::GetMAXAdUnit(const std::string& name) const {
    if (auto it = dictAndroidMaxUnitIds.find(name); it != dictAndroidMaxUnitIds.end()) return it->second;
    engine::Log::Error("Not found MaxAdUnit with name: '{}'", name);
    return std::nullopt;
}

std::optional<AdmobAdUnit> VarkelSettings::GetAdmobAdUnit(const std::string& name) const {
    if (auto it = dictAndroidAdmobUnitIds.find(name); it != dictAndroidAdmobUnitIds.end()) return it->second;
    engine::Log::Error("Not found AdmobAdUnit with name: '{}'", name);
    return std::nullopt;
}

}  // namespace jambry
