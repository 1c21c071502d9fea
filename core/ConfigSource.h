#pragma once
// Where configuration texts come from: the remote-configuration value of a key when it is not
// empty, else a built-in text asset. This is the one place that asks the platform's remote
// configuration service; tests (and tools) can put their own getter in its place.
#include "engine/Json.h"
#include "engine/Log.h"

#include <functional>
#include <optional>
#include <string>

namespace jambry {

class ConfigSource {
public:
    // The remote value of a key, "" when absent or when the service is unavailable.
    // Without a getter set, the platform's remote configuration answers.
    using RemoteGetter = std::function<std::string(const std::string& key)>;
    static void SetRemote(RemoteGetter getter);
    static std::string RemoteValue(const std::string& key);

    // The remote value when not empty, else the built-in text at assetPath (nullopt when missing).
    static std::optional<std::string> Text(const std::string& key, const std::string& assetPath);
    static std::optional<std::string> Text(const std::string& key) { return Text(key, key); }
    static std::optional<std::string> BuiltIn(const std::string& assetPath);

    // The configuration texts of the game, by key.
    static std::optional<std::string> GetDeviceId() { return Text("deviceid_data"); }
    static std::optional<std::string> GetVersionApp() { return Text("version_data"); }
    static std::optional<std::string> GetExtraJobData() { return Text("extrajob_data"); }
    static std::optional<std::string> GetAdsRewardData() { return BuiltIn("ads_reward_data"); }
    static std::optional<std::string> GetEventConfig() { return Text("event_config"); }
    static std::optional<std::string> GetFreeBoostLevelConfig() { return Text("free_boost_level_data"); }
    static std::optional<std::string> GetItemsData(const std::string& key) { return Text(key); }
    static std::optional<std::string> GetRestaurantData(const std::string& key) { return BuiltIn("RestaurantsData/" + key); }
    static std::optional<std::string> GetLevelData(const std::string& key) { return Text(key, "LevelsData/" + key); }
    static std::optional<std::string> GetEventLevelData(const std::string& key) {
        return Text(key, "Events/LevelsData/" + key);
    }
    static std::optional<std::string> GetAchivement() { return Text("achivement_datas", "achivement"); }
    static std::optional<std::string> GetPlayerClassifyData() { return Text("player_classify_data"); }
    static std::optional<std::string> GetNewUpdateData() { return Text("new_update"); }
    static std::optional<std::string> GetEventData() { return Text("event_data"); }
    static std::optional<std::string> GetTrialData() { return Text("trial_data"); }
    static std::optional<std::string> GetCheckInternetConfigDataData() { return Text("internet_config"); }
    static std::optional<std::string> GetGachaPanelConfig() { return Text("gacha_panel_config"); }
    static std::optional<std::string> GetCustommerPanelConfig() { return Text("customer_panel_config"); }
    static std::optional<std::string> GetRemoteCMPData() { return Text("remote_CMP"); }
    static std::optional<std::string> GetEventPassData() { return Text("event_pass_data"); }
    static std::optional<std::string> GetItemEventPassData() { return Text("item_event_pass_data"); }

    // The record of a key: its remote value when that is set and reads well (parses and passes
    // validate), else the built-in text at assetPath, else the defaults. Each bad text logs one
    // error naming the key.
    template <class T>
    static T Load(const std::string& key, const std::string& assetPath,
                  const std::function<std::optional<std::string>(const T&)>& validate = {}) {
        std::string remote = RemoteValue(key);
        if (!remote.empty()) {
            if (auto r = TryRead<T>(key, remote, validate)) return *r;
        }
        return LoadBuiltIn<T>(key, assetPath, validate);
    }
    template <class T>
    static T Load(const std::string& key, const std::function<std::optional<std::string>(const T&)>& validate = {}) {
        return Load<T>(key, key, validate);
    }
    // The record of a built-in text only.
    template <class T>
    static T LoadBuiltIn(const std::string& key, const std::string& assetPath,
                         const std::function<std::optional<std::string>(const T&)>& validate = {}) {
        auto text = BuiltIn(assetPath);
        if (!text) {
            engine::Log::Error("Configuration \"{}\" has no built-in text; using defaults", key);
            return T{};
        }
        if (auto r = TryRead<T>(key, *text, validate)) return *r;
        return T{};
    }

private:
    template <class T>
    static std::optional<T> TryRead(const std::string& key, const std::string& text,
                                    const std::function<std::optional<std::string>(const T&)>& validate) {
        T record{};
        if (!engine::FromJsonText(text, record)) {
            engine::Log::Error("Configuration \"{}\" does not parse", key);
            return std::nullopt;
        }
        if (validate) {
            if (auto problem = validate(record)) {
                engine::Log::Error("Configuration \"{}\" is out of range: {}", key, *problem);
                return std::nullopt;
            }
        }
        return record;
    }
};

}  // namespace jambry
