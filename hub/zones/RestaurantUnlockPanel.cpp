/*
 * Fills and closes the popups for locked restaurants and for zones. A restaurant popup is made by
 * Spawn, which runs Init and then registers the panel with UIController. Close and find share one
 * path: set closing_, take the entry off the UI stack, then play the disappear animation; find
 * also asks the menu for the latest restaurant. The zone popup hands its zone index from Init to
 * OnClickGo through a preference.
 */
#include "hub/zones/RestaurantUnlockPanel.h"

#include "core/AudioController.h"
#include "core/DataController.h"
#include "core/RestaurantData.h"
#include "core/UIController.h"
#include "engine/Localization.h"
#include "engine/Log.h"
#include "engine/Preferences.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "hub/MainMenuController.h"

#include <fmt/format.h>

namespace jambry {

namespace {
// A localised text, or the fallback while the key has no text.
std::string Text(const std::string& key, const char* fallback) { return engine::Localization::GetOr(key, fallback); }
}  // namespace

// Gives null when the template is empty or its copy carries no RestaurantUnlockPanel, so callers
// have to check the result.
RestaurantUnlockPanel* RestaurantUnlockPanel::Spawn(const engine::Template& t, int chapter, engine::GameObject* parent) {
    if (!t) {
        engine::Log::Warning("Hub: no restaurant lock popup in this scene");
        return nullptr;
    }
    engine::GameObject* obj = engine::Instantiate(t, parent);
    auto* panel = obj ? obj->GetComponent<RestaurantUnlockPanel>() : nullptr;
    if (!panel) return nullptr;
    panel->Init(chapter);
    if (auto* ui = UIController::Instance()) ui->SetUIIUnlockRestaurant(panel);
    return panel;
}

void RestaurantUnlockPanel::Init(int chapterIn) {
    chapter = chapterIn;
    ShowWithAppear();
    if (auto* audio = AudioController::instance()) audio->PlaySfx(popUpClip);
    auto* dc = DataController::Instance.get();
    // A chapter of 0 or less, an id without a record and a missing DataController all leave r null
    // and end in the "Coming soon" look.
    const RestaurantData* r = dc && chapter > 0 ? dc->GetRestaurantById(chapter) : nullptr;
    if (chapter <= 0 || !r) {
        if (auto* t = resName.get()) t->text = Text("res_comming_soon", "Coming soon");
        if (auto* t = unlockCondition.get()) t->text = "";
        if (auto* img = resImage.get()) img->sprite = "restaurant_coming_soon";
        return;
    }
    if (auto* t = resName.get()) t->text = Text("res_name_" + std::to_string(chapter), r->restaurantName.c_str());
    const std::string format = Text("res_unlock_message", "You have {0}/{1} keys.");
    std::string msg = format;
    // Replaces the first occurrence of a tag; 3 is the length of "{0}". With 12 keys of 20 the
    // fallback text becomes "You have 12/20 keys." A translation that lacks a tag is left as it
    // is.
    auto put = [&msg](const char* tag, int v) {
        if (auto at = msg.find(tag); at != std::string::npos) msg.replace(at, 3, std::to_string(v));
    };
    // dc needs no check here, since r can only be set when dc was.
    put("{0}", dc->GetTotalKeyGranted());
    put("{1}", r->keyRequired);
    if (auto* t = unlockCondition.get()) t->text = msg;
    if (auto* img = resImage.get()) img->sprite = RestaurantSprite(chapter);
}

void RestaurantUnlockPanel::OnClickClose() {
    // OnHide also leads here, so the flag keeps a second click or a hide during the disappear
    // animation from popping another view's stack entry.
    if (closing_) return;
    closing_ = true;
    if (auto* ui = UIController::Instance()) ui->PopUiOutStack();
    HideAfterDisappear({0.25f, false, true, {}});
}

void RestaurantUnlockPanel::OnClickFind() {
    if (closing_) return;
    closing_ = true;
    // The find button leaves the popup's entry on the stack; its close pops it (the back key
    // reaches a destroyed view and does nothing).
    if (auto* ui = UIController::Instance()) ui->PopUiOutStack();
    HideAfterDisappear({0.25f, false, true, {}});
    if (auto* menu = MainMenuController::Instance()) menu->OpenLastestRestaurant();
}

void ZoneUnlockPanelController::Init(int zoneindex) {
    ShowWithAppear();
    // OnClickGo reads this key back, so the zone opened is the one from the latest Init of any
    // zone popup.
    engine::PlayerPrefs::SetInt("switch_zone_index", zoneindex);
}

void ZoneUnlockPanelController::OnClickGo() {
    // Only passes the choice on: unlike find and close, it neither sets closing_ nor pops the
    // stack.
    if (auto* menu = MainMenuController::Instance())
        menu->OnChooseZone(engine::PlayerPrefs::GetInt("switch_zone_index", 0));
}

void ZoneUnlockPanelController::OnClickFind() {
    if (closing_) return;
    closing_ = true;
    if (auto* ui = UIController::Instance()) ui->PopUiOutStack();
    HideAfterDisappear({0.25f, false, true, {}});
    if (auto* menu = MainMenuController::Instance()) menu->OpenLastestRestaurant();
}

void ZoneUnlockPanelController::OnClickClose() {
    if (closing_) return;
    closing_ = true;
    if (auto* ui = UIController::Instance()) ui->PopUiOutStack();
    HideAfterDisappear({0.25f, false, true, {}});
}

}  // namespace jambry
