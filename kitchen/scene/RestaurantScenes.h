#pragma once
// The restaurant level scenes: one scene builder per restaurant whose kitchen layout is among the
// assets, and the direct way into a level that development runs use ("1-3": chapter 1, level 3)
// until the level map opens levels.
#include <optional>
#include <string>
#include <utility>

namespace engine {
class Scene;
}

namespace jambry {

class DataController;

class RestaurantScenes {
public:
    // Registers "Restaurant<n>" for every built-in restaurant whose layout "Scenes/<scene>" exists,
    // and the scripted first-play and station tutorial scenes.
    static void Register();

    // The game core's services, kept persistent, and made on first use where the start-up has not:
    // bus, achievements, level store, player class, popups, audio and the data controller with
    // the customer looks and the save loaded (without the start-up's preparation).
    static DataController& EnsureServices();

    // "CHAPTER-ID" with whole numbers from 1; nullopt for anything else.
    static std::optional<std::pair<int, int>> ParseLevel(const std::string& text);

    // Makes the level current in its restaurant; the scene to load, or nullopt with the reason.
    static std::optional<std::string> PrepareLevel(int chapter, int levelId, std::string* error = nullptr);

    // Prepares the level and loads its scene in place of the loaded ones; false with the reason.
    static bool OpenLevel(const std::string& chapterDashId, std::string* error = nullptr);
};

}  // namespace jambry
