#pragma once
// The start screen: records the player's language code once and applies it, and holds the Play
// handler, the entry from the start screen into the game. Play is pressed by the remote-configuration reader once its
// start-up fetch has ended, or by the player; it runs once per start of the app, a later press
// is ignored.
#include "engine/Component.h"
#include "engine/Object.h"

#include <array>
#include <string>

namespace jambry {

class DataController;

class LoginController : public engine::Component {
public:
    static constexpr std::array<const char*, 12> LANGUAGE{"English", "French",  "Indonesian", "German",
                                                          "Spanish", "Italian", "Chinese",    "Korean",
                                                          "Japanese", "Russian", "Portuguese", "Vietnamese"};
    static constexpr std::array<const char*, 12> LANGUAGE_CODE{"EN", "FR", "ID", "DE", "ES", "IT",
                                                               "CN", "KR", "JP", "RU", "PT", "VN"};

    // The name of the localisation's current language ("" when the table has none for it).
    static std::string CurrentLanguageName();

    void Start() override;
    // Play: fixes the login type, resets audio, loads the save and opens the first scene.
    void OnBtnPlayClick();

private:
    // The data service of the run Play was pressed in (so a new run may press it again).
    inline static engine::Ref<DataController> playedFor_;
};

}  // namespace jambry
