#pragma once
// The language list of the settings: one toggle per language the game has texts for (the files
// of the assets' "Localization" folder), each named after its language. Turning one on switches
// the game's language and stores its code; closing the list after a switch loads the hub again so
// every text on screen is read afresh in the new language.
#include "core/UIView.h"
#include "core/settings/Languages.h"
#include "engine/GameObject.h"
#include "engine/Object.h"

#include <string>
#include <vector>

namespace engine {
class RectTransform;
class Toggle;
}  // namespace engine

namespace jambry {

class SettingPanelController;

class LanguagesPanel : public UIView {
public:
    std::vector<engine::Ref<engine::Toggle>> toggles;
    engine::Ref<engine::GameObject> uiLanguagePanel;
    engine::Ref<engine::RectTransform> ContentRect;
    int index = 0;
    bool isScrolled = false;
    int targetScrollValue = 0;
    engine::Ref<SettingPanelController> settingPanel;

    // The list (hidden) under parent, one toggle per available language.
    static LanguagesPanel* Build(engine::GameObject* parent, SettingPanelController* settings);
    // The auto-scroll's target for a toggle position (rows of four).
    static int ScrollTarget(int index);

    void OnShow(engine::GameObject* parent) override;
    void OnHide() override;
    // The position of the toggle named after the current language; index unchanged when none.
    void GetLanguageCode();
    // A toggle's handler: on switches to its language.
    void OnToggle(int position, bool on);
    void Update() override;

    const std::vector<Languages::Language>& languages() const { return languages_; }

private:
    std::vector<Languages::Language> languages_;
    std::string openedWith_;
};

}  // namespace jambry
