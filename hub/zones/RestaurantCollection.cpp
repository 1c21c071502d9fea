/*
 * Sets the look of a zone's restaurant buttons, passes clicks on to the main menu and plays two
 * overlays that are shown once for a zone. The tutorial list in DataController remembers what was
 * shown: 204 for the introduction, 205 and 207 for the switch-zone tutorial of zones 0 and 1.
 * Which zone is current is read from the ZONE_INDEX preference, so that must be set before
 * InitiateResBtns or ShowSwitchZoneTutorial runs. Button clicks do nothing while there is no
 * MainMenuController.
 */
#include "hub/zones/RestaurantCollection.h"

#include "core/DataController.h"
#include "core/ServiceLinks.h"
#include "core/UIController.h"
#include "engine/Animator.h"
#include "engine/Log.h"
#include "engine/Preferences.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "hub/HubLinks.h"
#include "hub/HubProviders.h"
#include "hub/MainMenuController.h"
#include "platform/Analytics.h"
#include "platform/Services.h"

#include <algorithm>

namespace jambry {

namespace {
const engine::Color kLocked{0.45f, 0.45f, 0.5f, 1};
const engine::Color kUnlocked{1, 1, 1, 1};
}  // namespace

void RestaurantButton::OnClick() {
    if (auto* menu = MainMenuController::Instance()) menu->OnSelectRestaurant(resIndex);
}

void RestaurantButton::SetUpMaterial(bool unlocked) {
    for (const auto& ref : resElements)
        if (auto* img = ref.get()) img->color = unlocked ? kUnlocked : kLocked;
    if (auto* lock = lockIcon.get()) lock->SetActive(!unlocked);
}

void RestaurantCollection::Awake() { ShowChristmasDecoration(); }

void RestaurantCollection::ShowChristmasDecoration() {
    // The provider is asked only when there are snow objects, so a collection whose lists are
    // still empty leaves here at once. The change goes one way: nothing here puts the hidden items
    // back.
    const bool christmas = !listSnows.empty() &&
                           HubProviders::Ask<bool>(HubProviders::christmasDecorationActive, "Christmas window", false);
    if (!christmas) return;
    for (const auto& s : listSnows)
        if (auto* o = s.get()) o->SetActive(true);
    for (const auto& h : hidingNoelItems)
        if (auto* o = h.get()) o->SetActive(false);
}

void RestaurantCollection::InitiateResBtns() {
    auto* dc = Data();
    if (!dc) return;
    for (const auto& ref : restaurantButtons)
        if (auto* b = ref.get()) b->SetUpMaterial(dc->IsRestaurantUnlocked(b->resIndex));
    auto& tuts = dc->GetTutorialData();
    if (engine::PlayerPrefs::GetInt(MainMenuController::ZONE_INDEX, -1) == 1 &&
        std::find(tuts.begin(), tuts.end(), 204) == tuts.end()) {
        // Recorded before the routine starts, so a second call during the introduction does not
        // start another.
        tuts.push_back(204);
        StartRoutine(PlayZoneIntroduction());
    }
}

engine::Routine RestaurantCollection::PlayZoneIntroduction() {
    if (!zoneIntroductionTemplate) co_return;
    engine::GameObject* intro = engine::Instantiate(zoneIntroductionTemplate, gameObject());
    // The overlay can be destroyed during the waits, so it is looked up through ref again after
    // each one instead of keeping the raw pointer.
    engine::Ref<engine::GameObject> ref(intro);
    auto* anim = intro ? intro->GetComponentInChildren<engine::Animator>() : nullptr;
    if (anim) anim->Play("Appear");
    co_await engine::WaitForSeconds(1.8f);
    if (auto* o = ref.get())
        if (auto* a = o->GetComponentInChildren<engine::Animator>()) a->Play("Disappear");
    co_await engine::WaitForSeconds(0.2f);
    if (auto* o = ref.get()) engine::Destroy(o);
}

engine::GameObject* RestaurantCollection::GetRestaurantById(int resIndex) const {
    for (const auto& ref : restaurantButtons)
        if (auto* b = ref.get(); b && b->resIndex == resIndex) return b->gameObject();
    // No button need carry index 7: when none does, it stands for the switch-zone button, which
    // may itself be null.
    if (resIndex == 7) return switchZoneBtn.get();
    return nullptr;
}

int RestaurantCollection::LastResIndex() const {
    // Takes the last live button in list order without comparing indices, so the list has to be in
    // ascending resIndex order for the result to be the highest.
    for (auto it = restaurantButtons.rbegin(); it != restaurantButtons.rend(); ++it)
        if (auto* b = it->get()) return b->resIndex;
    return 0;
}

void RestaurantCollection::OnClickSwitchZone() {
    if (auto* menu = MainMenuController::Instance()) menu->OnClickSwitchZone();
}

void RestaurantCollection::OnClickIceCreamCar() {
    if (HubLinks::onIceCreamCarClick) HubLinks::onIceCreamCarClick();
    else engine::Log::Info("Hub: no ice-cream truck in this scene");
}

void RestaurantCollection::ShowSwitchZoneTutorial() {
    auto* dc = Data();
    if (!dc) return;
    auto& tuts = dc->GetTutorialData();
    const int z = engine::PlayerPrefs::GetInt(MainMenuController::ZONE_INDEX, -1);
    // Other zones get id 0, which is neither looked up nor recorded, so there the tutorial appears
    // on every call.
    const int id = z == 0 ? 205 : z == 1 ? 207 : 0;
    if (id != 0) {
        if (std::find(tuts.begin(), tuts.end(), id) != tuts.end()) return;
        tuts.push_back(id);
    }
    if (!zoneTutorialTemplate) return;
    auto* ui = UIController::Instance();
    // Back stays blocked until the overlay's button is clicked. A copy without a button could
    // never release it, so that branch allows back again and removes the copy.
    if (ui) ui->SetCanBack(false);
    auto* menu = MainMenuController::Instance();
    engine::GameObject* tut = engine::Instantiate(zoneTutorialTemplate, menu ? menu->overlayCanvas.get() : gameObject());
    auto* btn = tut ? tut->GetComponentInChildren<engine::Button>() : nullptr;
    if (!btn) {
        if (ui) ui->SetCanBack(true);
        if (tut) engine::Destroy(tut);
        return;
    }
    engine::Ref<engine::GameObject> ref(tut);
    // The listener captures only ref and finds the menu and UI controller at click time, so it
    // does not depend on this collection still existing.
    btn->onClick.AddListener([ref] {
        platform::Services::analytics().LogEvent("tut_switch_zone");
        if (auto* menu = MainMenuController::Instance()) menu->OnClickSwitchZone();
        if (auto* u = UIController::Instance()) u->SetCanBack(true);
        if (auto* o = ref.get()) engine::Destroy(o);
    });
}

}  // namespace jambry
