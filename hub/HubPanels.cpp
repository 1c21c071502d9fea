/*
 * Builds the hub's panels and wires them together. BuildHubPanels creates the detail panel, item
 * messages, small popups, truck, level boosters and side menu, and publishes what they can do as
 * callbacks in HubLinks and HubProviders, so callers need not hold the panels. Callbacks bound to
 * a built panel keep an engine::Ref and test it before use. Order matters: the message panel is
 * built first, because the truck and the boosters look it up under the popup parent, and the
 * rate-us controller exists before the menu that takes it.
 */
#include "hub/HubLinks.h"

#include "core/DataController.h"
#include "core/settings/SettingPanelController.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiBuild.h"
#include "engine/Log.h"
#include "hub/detail/DetailPanelBuilder.h"
#include "hub/detail/DetailPanelController.h"
#include "hub/map/LevelSelectorController.h"
#include "hub/HubProviders.h"
#include "hub/boosters/ItemBtnController.h"
#include "hub/boosters/LevelBoostersBuilder.h"
#include "hub/menu/SandwichPanelController.h"
#include "core/dialogs/ItemMessagePanel.h"
#include "hub/popups/ProfilePicController.h"
#include "hub/popups/RateUsController.h"
#include "hub/popups/UpdateVersionPanel.h"
#include "hub/replay/ReplayPanel.h"
#include "hub/truck/IceCreamController.h"
#include "hub/truck/IceCreamTruckBuilder.h"
#include "hub/upgrades/UpgradeWithRubyPanel.h"
#include "kitchen/panels/LosePanelController.h"

#include <algorithm>

namespace jambry {

namespace {

// The settings popup, the side menu that opens it and the player's avatar in the HUD.
void BuildHubMenu(HubSceneParts& parts, engine::GameObject* popups, RateUsController* rateUs) {
    SettingPanelController* settings = SettingPanelController::Build(popups);
    engine::Ref<RateUsController> rate(rateUs);
    settings->openRateUs = [rate](engine::GameObject* parent) {
        if (auto* r = rate.get()) r->Spawn(parent, true);
    };
    engine::Ref<SettingPanelController> ref(settings);
    // Set before the HUD check below, so settings can be opened even in a scene without a Hud
    // object.
    HubProviders::openSettings = [ref] {
        if (auto* s = ref.get()) s->OnShow();
    };
    engine::GameObject* hud = parts.canvas ? parts.canvas->Find("Hud") : nullptr;
    if (!hud) return;
    SandwichPanelController::Build(hud, {-470, 500}, settings, parts.cameraCanvas);
    auto* avatar = engine::UiBuild::AddButton(hud, "Avatar", ProfilePicController::kDefaultPicture, {-470, 645},
                                              {110, 110}, "");
    auto* pic = avatar->gameObject()->AddComponent<ProfilePicController>();
    pic->profilePic = avatar->gameObject()->GetComponent<engine::Image>();
    // Reads the callback stored in openSettings above, so it has to stay after that assignment.
    pic->openSettings = HubProviders::openSettings.function();
    engine::Ref<ProfilePicController> picRef(pic);
    avatar->onClick.AddListener([picRef] {
        if (auto* p = picRef.get()) p->OnClickAvt();
    });
    pic->LoadProfilePicture();
}

}  // namespace

// Takes no scene parts, so the lose panel can be given its replay template without building the
// hub's panels.
void RegisterHubPanelTemplates() { LosePanelController::sharedReplayPanel = ReplayPanel::Template(); }

// The panels add their builders here; each fills its HubLinks entries.
void BuildHubPanels(HubSceneParts& parts) {
    RegisterHubPanelTemplates();
    // Null only when both canvases are missing, so the blocks guarded by parts.canvas use it
    // unchecked.
    engine::GameObject* popups = parts.overlayCanvas ? parts.overlayCanvas : parts.canvas;

    // The restaurant detail panel draws over the level map (its level tab) and below the popups.
    if (parts.canvas) {
        DetailPanelController* detail = DetailPanelBuilder::Build(parts.canvas, parts.levelSelector);
        // With the level map at sibling index 3, the detail panel goes to 4. Without a level map
        // it stays where Build put it.
        if (parts.levelMapPanel) detail->gameObject()->SetSiblingIndex(parts.levelMapPanel->GetSiblingIndex() + 1);
        ItemMessagePanel* message = ItemMessagePanel::Build(popups);
        engine::Ref<ItemMessagePanel> messageRef(message);
        detail->showMessage = [messageRef](const std::string& text) {
            if (auto* m = messageRef.get()) m->Show(text);
        };
        engine::Ref<DetailPanelController> ref(detail);
        HubLinks::openDetailPanel = [ref](int tab) {
            if (auto* d = ref.get()) d->OpenDetailPanel(tab);
        };
        HubLinks::hideDetailPanel = [ref] {
            if (auto* d = ref.get()) d->OnHide();
        };
        // MainMenuController puts the level-up popup under this parent and falls back to its
        // overlay canvas on null.
        HubLinks::detailPanelParent = [ref]() -> engine::GameObject* {
            auto* d = ref.get();
            return d ? d->gameObject()->parent() : nullptr;
        };
    }
    UpgradeWithRubyPanel::Build(popups);

    // The small popups: the new-version popup and the rate-us popup.
    HubLinks::openUpdateVersion = [](engine::GameObject* parent, bool obligatory) {
        // A fresh popup per call; Init is skipped when no object comes back or it lacks the
        // UpdateVersionPanel component.
        auto* obj = engine::Instantiate(UpdateVersionPanel::Template(), parent);
        if (auto* panel = obj ? obj->GetComponent<UpdateVersionPanel>() : nullptr) panel->Init(obligatory);
    };
    engine::Ref<RateUsController> rate(RateUsController::Build(popups));
    HubProviders::openRateUs = [rate] {
        if (auto* r = rate.get()) r->Spawn(nullptr, false);
    };
    BuildHubMenu(parts, popups, rate.get());

    // The ice-cream truck stands over the islands' maps, below the HUD and the popups.
    engine::GameObject* zones = parts.canvas ? parts.canvas->Find("ZoneCanvas") : nullptr;
    if (parts.canvas) {
        engine::GameObject* at = parts.canvas;
        IceCreamController* truck = IceCreamTruckBuilder::Build(at, popups);
        // One place above the maps: ZoneCanvas at index 2 puts the truck at 3.
        if (zones) truck->gameObject()->SetSiblingIndex(zones->GetSiblingIndex() + 1);
        if (auto* message = popups->GetComponentInChildren<ItemMessagePanel>(true)) {
            engine::Ref<ItemMessagePanel> m(message);
            truck->showMessage = [m](const std::string& text) {
                if (auto* p = m.get()) p->Show(text);
            };
        }
        engine::Ref<IceCreamController> ref(truck);
        HubLinks::initIceCreamTruck = [ref] {
            if (auto* t = ref.get()) t->InitIceCreamTruck();
        };
        HubLinks::onIceCreamCarClick = [ref] {
            if (auto* t = ref.get()) t->OnBtnIceCreamCarClick();
        };
        // Shows both the car and its button. The ice-cream tutorial calls this before it lays its
        // hand over that button.
        HubLinks::showIceCreamTruck = [ref] {
            if (auto* t = ref.get()) {
                if (auto* car = t->iceCreamCar.get()) car->gameObject()->SetActive(true);
                if (auto* b = t->iceCreamButton.get()) b->SetActive(true);
            }
        };
    }

    // The booster toggles and the free-booster button of the level map.
    std::function<void(const std::string&)> message;
    // Without a message panel the function stays empty and goes to the boosters builder like that,
    // so the builder has to accept an empty one.
    if (auto* m = popups ? popups->GetComponentInChildren<ItemMessagePanel>(true) : nullptr) {
        engine::Ref<ItemMessagePanel> ref(m);
        message = [ref](const std::string& text) {
            if (auto* p = ref.get()) p->Show(text);
        };
    }
    auto boosters = LevelBoostersBuilder::Build(parts.levelMapPanel, parts.cameraCanvas, message);
    // The callback below outlives this function, so it owns a list of Refs and skips toggles that
    // are gone by the time the level changes.
    std::vector<engine::Ref<ItemBtnController>> toggles(boosters.boosters.begin(), boosters.boosters.end());
    HubLinks::onSelectLevelChange = [toggles] {
        for (const auto& t : toggles)
            if (auto* b = t.get()) b->OnSelectLevelChange();
    };

    // The boost panel before play; its play is the level selector's.
    engine::Ref<LevelSelectorController> selector(parts.levelSelector);
    // Stored in a static of ReplayPanel, so it also serves panels made later from the template.
    ReplayPanel::levelSelectorPlay = [selector] {
        if (auto* s = selector.get()) s->OnClickPlay();
    };
    HubLinks::openBoostPanel = [](engine::GameObject* parent) {
        // The new panel counts as a child already: with 5 children it moves to index 3 and the
        // former last child ends at 4. As the sole child it gets max(-1, 0) = 0.
        auto* obj = engine::Instantiate(ReplayPanel::Template(), parent);
        // One place below the parent's last child, which stays on top.
        if (obj && parent) obj->SetSiblingIndex(std::max(parent->childCount() - 2, 0));
        if (auto* panel = obj ? obj->GetComponent<ReplayPanel>() : nullptr) panel->SetupPlayPanel();
    };
}

}  // namespace jambry
