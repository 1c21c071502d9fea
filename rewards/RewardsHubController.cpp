/*
 * Builds the hub's quest and achievement buttons and wires them to their controllers and panels.
 * Build creates the objects, fills in the quest menu's buttons, badges, templates and callbacks,
 * and puts the achievement panel on the camera canvas. After that, Update keeps the achievement
 * badge in step with AchivementController, and the panel can force a refresh through refreshBadge.
 * A canvas child looked up by name and not found is replaced by the hub canvas itself.
 */
#include "rewards/RewardsHubController.h"

#include "core/scenes/HubCaption.h"
#include "core/AchivementController.h"
#include "core/scenes/HubButtonSlots.h"
#include "engine/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiBuild.h"
#include "rewards/RewardsUi.h"
#include "rewards/achievements/AchivementPanel.h"
#include "rewards/daily/DailyRewardController.h"
#include "rewards/quests/QuestFloatUpNotification.h"
#include "rewards/quests/QuestMenuController.h"
#include "rewards/quests/QuestPanelController.h"

namespace jambry {

namespace {

using engine::GameObject;
using engine::UiBuild;
using engine::Vec2;

// The column on the right below the event buttons; the quest button's place is also where its
// tutorial pointer points.
constexpr Vec2 kQuestBtn = HubButtonSlots::kQuest;
constexpr Vec2 kAchivementBtn = HubButtonSlots::kAchivement;

// Starts hidden and takes no raycasts, so a tap on the badge is left to the button under it.
// Centred at 50, 50 and 50 wide, it reaches 5 past the corner of a 140-wide button.
GameObject* Badge(GameObject* button) {
    auto* badge = UiBuild::AddImage(button, "Badge", "badge_alert", {50, 50}, {50, 50});
    badge->raycastTarget = false;
    badge->gameObject()->SetActive(false);
    return badge->gameObject();
}

engine::Button* HubButton(GameObject* parent, const std::string& name, const std::string& sprite, Vec2 at,
                          const std::string& label, std::function<void()> onClick) {
    // The button gets an empty label because its caption is a separate text below it: the lower
    // edge is at -70, and the caption spans -62 to -102.
    auto* button = RewardsUi::Button(parent, name, sprite, at, {140, 140}, "", std::move(onClick));
    HubCaption::Plate(UiBuild::AddText(button->gameObject(), "Label", label, {0, -82}, {200, 40}, 28));
    return button;
}

// The one-time pointer at the quest button: a shade over the hub with the button cut out.
engine::Template QuestTutorialTemplate() {
    // The text is looked up when the template runs, not when it is made, so it follows the
    // language in use at that moment.
    return [](GameObject* parent) {
        GameObject* root = GameObject::Create("QuestTutorial", parent);
        engine::RectTransform::Stretch(root);
        UiBuild::AddImage(root, "Shade", "popup_shade", {0, 0}, {1080, 1920});
        // The cut-out is a second button with the same picture at the real one's position, made
        // after the shade. It gets no click handler here.
        UiBuild::AddButton(root, "QuestBtn", "hub_btn_quests", kQuestBtn, {140, 140}, "");
        UiBuild::AddImage(root, "Hand", "hub_hand", {kQuestBtn.x - 110, kQuestBtn.y - 90}, {160, 160})->raycastTarget = false;
        UiBuild::AddText(root, "Tip", RewardsUi::Loc("quest_tutorial", "Daily quests are open! Finish them for gold."),
                         {0, 380}, {900, 100}, 44);
        return root;
    };
}

}  // namespace

void RewardsHubController::Awake() { instance_ = engine::Ref<RewardsHubController>(this); }

void RewardsHubController::OnDestroy() {
    // Cleared only while it still points here; if a newer hub has already registered itself in
    // Awake, its entry must survive this one's end.
    if (instance_.get() == this) instance_ = {};
}

void RewardsHubController::Update() {
    auto* achievements = AchivementController::Instance.get();
    // A missing controller counts as nothing to claim, which hides the badge.
    const int state = achievements && achievements->CheckAchivementNotification() ? 1 : 0;
    // The badge object is touched only when the state differs from the one last applied.
    if (state == shown_) return;
    shown_ = state;
    RewardsUi::Show(achivementNoti, state != 0);
}

void RewardsHubController::RefreshBadges() {
    // -1 matches neither state, so the Update below applies the badge even if nothing has changed.
    shown_ = -1;
    Update();
}

void RewardsHubController::OpenDailyReward() { DailyRewardController::Spawn(cameraCanvas.get()); }

void RewardsHubController::OnClickAchivementBtn() {
    const float now = engine::Time::time();
    // Drops taps less than 0.15 s after the last accepted one: after a tap at 1.00, one at 1.10 is
    // ignored and one at 1.16 opens the panel. An ignored tap does not move the stamp.
    if (now - clickTimeStamp < 0.15f) return;
    clickTimeStamp = now;
    if (auto* panel = achivementPanel.get()) panel->OnShow();
}

// Returns null without a canvas, before the callbacks are moved anywhere. Otherwise the returned
// component sits on the new button column.
RewardsHubController* RewardsHubController::Build(GameObject* hubCanvas, std::function<bool()> isRewarding,
                                                  std::function<void(int)> openShop) {
    if (!hubCanvas) return nullptr;
    GameObject* hud = hubCanvas->Find("Hud");
    GameObject* camera = hubCanvas->Find("CanvasCamera");
    GameObject* overlay = hubCanvas->Find("Overlay");
    GameObject* column = GameObject::Create("RewardButtons", hud ? hud : hubCanvas);
    engine::RectTransform::Stretch(column);
    auto* hub = column->AddComponent<RewardsHubController>();
    hub->cameraCanvas = camera ? camera : hubCanvas;

    // Daily quests.
    GameObject* questHolder = GameObject::Create("Quests", column);
    engine::RectTransform::Stretch(questHolder);
    auto* menu = questHolder->AddComponent<QuestMenuController>();
    auto* questBtn = HubButton(questHolder, "QuestBtn", "hub_btn_quests", kQuestBtn, RewardsUi::Loc("quest_button", "Quests"),
                               RewardsUi::Call(menu, &QuestMenuController::OnClickQuestBtn));
    menu->questBtn = questBtn->gameObject();
    // Both quest badges come from the same helper with the same name and place, so each is renamed
    // to tell them apart under the button.
    menu->newQuestNoti = Badge(questBtn->gameObject());
    menu->newQuestNoti->SetName("NewBadge");
    menu->questCompletedNoti = Badge(questBtn->gameObject());
    menu->questCompletedNoti->SetName("ClaimBadge");
    menu->questPanelTemplate = QuestPanelController::Template();
    menu->questIconTutorialTemplate = QuestTutorialTemplate();
    menu->cameraCanvas = hub->cameraCanvas;
    menu->overlayCanvas = overlay ? overlay : hubCanvas;
    menu->floatUpNotification = QuestFloatUpNotification::Build(questHolder);
    menu->isRewarding = std::move(isRewarding);
    menu->openShop = std::move(openShop);
    // The quest button is inactive when Build returns; the menu holds it as questBtn.
    questBtn->gameObject()->SetActive(false);
    hub->questMenu = menu;

    // Achievements.
    auto* achievements = HubButton(column, "AchivementBtn", "hub_btn_achievements", kAchivementBtn,
                                   RewardsUi::Loc("achi_button", "Awards"),
                                   RewardsUi::Call(hub, &RewardsHubController::OnClickAchivementBtn));
    hub->achivementNoti = Badge(achievements->gameObject());
    AchivementPanel* panel = AchivementPanel::Build(hub->cameraCanvas.get());
    // The panel sits on the camera canvas, not under the button column, so its callback holds a
    // Ref and does nothing once the hub is gone.
    engine::Ref<RewardsHubController> ref(hub);
    panel->refreshBadge = [ref] {
        if (auto* h = ref.get()) h->RefreshBadges();
    };
    hub->achivementPanel = panel;
    return hub;
}

}  // namespace jambry
