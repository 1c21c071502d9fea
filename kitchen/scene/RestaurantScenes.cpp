/*
 * Turns the restaurant data into loadable scenes and opens a single level in them. Register has to
 * run first, because PrepareLevel refuses a restaurant whose scene name is not registered.
 * OpenLevel then chains the rest: ParseLevel splits the text, PrepareLevel brings up the services
 * and makes the level current, and only after that is the scene loaded. A refused text or level
 * comes back as nullopt or false, with the reason in the caller's optional error string.
 */
#include "kitchen/scene/RestaurantScenes.h"

#include "core/AchivementController.h"
#include "core/AudioController.h"
#include "core/DataController.h"
#include "core/LevelDataController.h"
#include "core/MessageManager.h"
#include "core/PlayerClassifyController.h"
#include "core/UIController.h"
#include "engine/Assets.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "kitchen/scene/CustomerLooks.h"
#include "kitchen/scene/RestaurantSceneBuilder.h"
#include "kitchen/tutorials/FirstPlayScenes.h"
#include "kitchen/tutorials/StationTutorialScenes.h"

#include <fmt/format.h>

#include <charconv>

namespace jambry {
namespace {

// Takes the whole text or nothing: from_chars has to stop exactly at the end, so "3a" and " 3"
// fail, and "0" or "-2" fail the lower bound. The cap of six characters keeps the value at 999999
// or less, well inside an int.
std::optional<int> Positive(std::string_view s) {
    if (s.empty() || s.size() > 6) return std::nullopt;
    int v = 0;
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    if (ec != std::errc() || end != s.data() + s.size() || v < 1) return std::nullopt;
    return v;
}

// Lets a caller set the reason and return nullopt in one statement; a null error pointer just
// drops the text.
std::optional<std::string> Fail(std::string* error, std::string why) {
    if (error) *error = std::move(why);
    return std::nullopt;
}

}  // namespace

void RestaurantScenes::Register() {
    for (const auto& name : engine::Assets::List("RestaurantsData")) {
        auto text = engine::Assets::Text("RestaurantsData/" + name);
        RestaurantData r;
        // A file that cannot be read or parsed, or that names no scene, is skipped, so one bad
        // entry does not keep the other restaurants from being registered.
        if (!text || !engine::FromJsonText(*text, r) || r.sceneName.empty()) continue;
        // The IsRegistered check keeps the first registration when two restaurants name the same
        // scene or Register runs again.
        if (!engine::Assets::Exists("Scenes/" + r.sceneName) || engine::SceneManager::IsRegistered(r.sceneName)) continue;
        engine::SceneManager::Register(r.sceneName, &RestaurantSceneBuilder::BuildScene);
    }
    FirstPlayScenes::Register();
    StationTutorialScenes::Register();
}

DataController& RestaurantScenes::EnsureServices() {
    // Services a start scene made stay when a level scene replaces it.
    auto keep = [](engine::Component* c) {
        // Any of the services may be absent at this point, hence the null check; the missing ones
        // are made further down.
        if (c) engine::DontDestroyOnLoad(c->gameObject());
    };
    keep(MessageManager::instance());
    keep(AchivementController::Instance.get());
    keep(LevelDataController::instance.get());
    keep(PlayerClassifyController::Instance.get());
    keep(UIController::Instance());
    keep(AudioController::instance());
    keep(DataController::Instance.get());

    // The shared holder object is created by the first service found missing, so a call that finds
    // them all present leaves no empty object behind.
    engine::GameObject* services = nullptr;
    auto add = [&]<class T>(bool present) {
        if (present) return;
        if (!services) {
            services = engine::GameObject::Create("GameServices");
            engine::DontDestroyOnLoad(services);
        }
        services->AddComponent<T>();
    };
    add.operator()<MessageManager>(MessageManager::instance() != nullptr);
    add.operator()<AchivementController>(static_cast<bool>(AchivementController::Instance));
    add.operator()<LevelDataController>(static_cast<bool>(LevelDataController::instance));
    add.operator()<PlayerClassifyController>(static_cast<bool>(PlayerClassifyController::Instance));
    add.operator()<UIController>(UIController::Instance() != nullptr);
    add.operator()<AudioController>(AudioController::instance() != nullptr);
    add.operator()<DataController>(static_cast<bool>(DataController::Instance));

    // Dereferenced without a check, which relies on the AddComponent call above having set
    // Instance by the time it returns.
    auto& dc = *DataController::Instance.get();
    // An empty restaurant list is the sign that nothing was loaded; later calls skip the load and
    // keep the data already in memory.
    if (dc.restaurantDatas.empty()) {
        // Not loaded yet: the configuration (with the customer definitions), the restaurants and the save.
        dc.LoadLocalData();
    }
    // The level builds its customers from the looks' builders.
    if (CustomerLooks::Fill(dc)) dc.InitCustomerData();
    return dc;
}

std::optional<std::pair<int, int>> RestaurantScenes::ParseLevel(const std::string& text) {
    // Splits at the first dash: "1-3" gives 1 and 3, while "1-2-3" leaves "2-3" as the id, which
    // Positive rejects at the second dash. "-3" fails on its empty chapter.
    const auto dash = text.find('-');
    if (dash == std::string::npos) return std::nullopt;
    auto chapter = Positive(std::string_view(text).substr(0, dash));
    auto id = Positive(std::string_view(text).substr(dash + 1));
    if (!chapter || !id) return std::nullopt;
    return std::make_pair(*chapter, *id);
}

std::optional<std::string> RestaurantScenes::PrepareLevel(int chapter, int levelId, std::string* error) {
    auto& dc = EnsureServices();
    const RestaurantData* restaurant = dc.GetRestaurantById(chapter);
    if (!restaurant) return Fail(error, fmt::format("there is no restaurant {}", chapter));
    if (!engine::SceneManager::IsRegistered(restaurant->sceneName))
        return Fail(error, fmt::format("restaurant {} has no kitchen scene \"{}\"", chapter, restaurant->sceneName));
    auto* levels = LevelDataController::instance.get();
    if (!levels || !levels->LoadLevel(chapter, levelId))
        return Fail(error, fmt::format("restaurant {} has no level {}", chapter, levelId));
    // Set only once the restaurant, its scene and the level have all been accepted, so a refused
    // level leaves the current chapter as it was.
    dc.currentChapter = chapter;
    return restaurant->sceneName;
}

bool RestaurantScenes::OpenLevel(const std::string& chapterDashId, std::string* error) {
    auto level = ParseLevel(chapterDashId);
    if (!level) {
        if (error) *error = fmt::format("'{}' is not a level (CHAPTER-ID, for example 1-3)", chapterDashId);
        return false;
    }
    auto scene = PrepareLevel(level->first, level->second, error);
    if (!scene) return false;
    engine::Log::Info("Opening level {}-{} in {}", level->first, level->second, *scene);
    // Single mode replaces the loaded scenes; the services outlive this because EnsureServices,
    // run inside PrepareLevel, marked them as persistent.
    return engine::SceneManager::LoadScene(*scene, engine::LoadSceneMode::Single) != nullptr;
}

}  // namespace jambry
