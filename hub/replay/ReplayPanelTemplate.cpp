// The replay and boost panel's layout: the level summary, the booster row and the buttons of both
// modes.
#include "core/ItemType.h"
#include "core/dialogs/ItemMessagePanel.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiBuild.h"
#include "hub/boosters/FreeBoostPanelController.h"
#include "hub/popups/HubPopupBuild.h"
#include "hub/replay/ReplayPanel.h"
#include "kitchen/boosters/GamePlayItemBtn.h"
#include "kitchen/panels/LevelPanelsBuilder.h"

#include <fmt/format.h>

namespace jambry {

namespace {

using engine::GameObject;
using engine::UiBuild;
using B = HubPopupBuild;

// Must keep the order of kBoosterIds: BoosterRow pairs picture i with id i, and the teaser finds
// its picture in the same list by the id's index.
const std::vector<std::string> kBoosters{"booster_anti_overcook", "booster_double_coin", "booster_instant_cook",
                                         "booster_auto_serve"};

// Builds the four booster slots and links them to the panel. The callbacks go through a Ref, so a
// slot that outlives the panel does nothing when tapped.
void BoosterRow(ReplayPanel* panel, GameObject* frame) {
    engine::Ref<ReplayPanel> ref(panel);
    for (int i = 0; i < 4; ++i) {
        const int id = FreeBoostPanelController::kBoosterIds[i];
        // The slots are 200 apart and centred on the frame: i from 0 to 3 gives x of -300, -100,
        // 100 and 300.
        auto* image = UiBuild::AddImage(frame, fmt::format("Booster{}", i), "booster_slot", {-300.0f + 200.0f * i, 20}, {180, 180});
        // The slot picture itself takes the taps for the Button added to the same object below.
        image->raycastTarget = true;
        auto* obj = image->gameObject();
        auto* item = obj->AddComponent<GamePlayItemBtn>();
        item->itemId = id;
        item->boosterImage = UiBuild::AddImage(obj, "Icon", kBoosters[static_cast<size_t>(i)], {0, 0}, {140, 140});
        // Index 0 holds the grey picture and index 1 the coloured one, so the two can't be
        // swapped.
        item->boostSprites = {kBoosters[static_cast<size_t>(i)] + "_grey", kBoosters[static_cast<size_t>(i)]};  // locked: its own picture in greys, under the lock
        auto* badge = UiBuild::AddImage(obj, "Badge", "badge", {65, 65}, {64, 64})->gameObject();
        item->itemCount = UiBuild::AddText(badge, "Count", "0", {0, 0}, {60, 56}, 34);
        item->plusIcon = UiBuild::AddImage(obj, "Plus", "icon_plus", {65, -65}, {56, 56})->gameObject();
        item->tick = UiBuild::AddImage(obj, "Tick", "icon_tick", {0, 0}, {100, 100})->gameObject();
        item->recommendTag = UiBuild::AddImage(obj, "Recommend", "tag_recommend", {0, 95}, {160, 44})->gameObject();
        item->lockObj = UiBuild::AddImage(obj, "Lock", "icon_lock", {0, 0}, {90, 90})->gameObject();
        auto* levelObj = GameObject::Create("LevelCaption", obj);
        engine::RectTransform::Place(levelObj, {0, -110}, {180, 40});
        item->levelUnlock = B::Label(levelObj, "Text", "", {0, 0}, {180, 40}, 28);
        item->levelObj = levelObj;
        // Choosing a booster adds its id to the panel's activeItems and the callback below takes
        // it out again; that list is what a replay or play later uses.
        item->addItem = [ref](int itemId) {
            if (auto* p = ref.get()) p->AddItem(itemId);
        };
        item->listChosenBeforeLevel = true;
        item->removeItem = [ref](int itemId) {
            if (auto* p = ref.get()) p->RemoveItem(itemId);
        };
        // The id is captured by value, so each slot opens the purchase panel for its own booster
        // after the loop has ended.
        item->onClickBuy.AddListener([ref, id] {
            if (auto* p = ref.get()) p->OnClickOpenBuyItemPanel(id);
        });
        obj->AddComponent<engine::Button>()->onClick.AddListener(B::Call(item, &GamePlayItemBtn::OnClick));
        panel->gamePlayItemBtns.emplace_back(item);
    }
}

// A video button: the label, and the booster teaser at its left.
engine::Image* VideoButton(GameObject* frame, const char* name, engine::Vec2 pos, const std::string& label,
                           std::function<void()> onClick, GameObject** out) {
    // The button's own label stays empty because the text is added separately, moved 40 to the
    // right to leave room for the teaser.
    auto* btn = B::Button(frame, name, "btn_video", pos, {380, 130}, "", std::move(onClick));
    UiBuild::AddText(btn->gameObject(), "Label", label, {40, 0}, {280, 110}, 38);
    *out = btn->gameObject();
    // Starts on the first booster's picture; the caller keeps the returned image for the teaser
    // routines to change.
    return UiBuild::AddImage(btn->gameObject(), "Teaser", kBoosters[0], {-130, 0}, {100, 100});
}

}  // namespace

// Builds one tree for both modes. It comes out ready for replay; SetupPlayPanel switches it to
// play, and Start fills in the level's values.
engine::Template ReplayPanel::Template() {
    return [](GameObject* parent) {
        auto* root = B::PopupRoot(parent, "ReplayPanel");
        auto* panel = root->AddComponent<ReplayPanel>();
        // The order of these three lists is the level data's type order: Init uses type minus 1,
        // so objective type 2 shows "goal_heart".
        panel->objectiveSprites = {"goal_gold", "goal_heart", "goal_dish"};
        panel->limitSprites = {"limit_time", "limit_customers"};
        panel->conditionSprites = {"condition_no_burn", "condition_no_toss", "condition_no_leave"};
        panel->iconSprites = kBoosters;
        panel->buyItemPanelController = LevelPanelsBuilder::BuyItemTemplate();
        panel->randomBoosterPanel = FreeBoostPanelController::Template();
        auto* frame = B::Frame(root, "Layer", {940, 1200});
        // The layer is the frame and not the root, so the opening and closing scale leaves the
        // root's own size alone.
        panel->layer = frame;
        panel->levelTxt = B::Label(frame, "Level", "", {0, 500}, {800, 100}, 64);
        B::Label(frame, "GoalCaption", B::Loc("replay_goal", "Goal"), {0, 400}, {800, 60}, 38);
        panel->objectiveIcon = UiBuild::AddImage(frame, "Objective", "goal_gold", {-260, 300}, {110, 110});
        panel->objectiveText = B::Label(frame, "ObjectiveText", "", {-140, 300}, {160, 80}, 44);
        panel->limitIcon = UiBuild::AddImage(frame, "Limit", "limit_time", {40, 300}, {110, 110});
        panel->conditionIcon = UiBuild::AddImage(frame, "Condition", "condition_no_burn", {260, 300}, {110, 110});
        B::Label(frame, "BoostersCaption", B::Loc("pause_boosters", "Boosters"), {0, 170}, {800, 60}, 38);
        BoosterRow(panel, frame);
        GameObject* obj = nullptr;
        // Shares its place with the video button below; Start and Countdown show one of the two at
        // a time.
        panel->btnReplayNormal = B::Button(frame, "ReplayBtn", "btn_green", {-210, -220}, {380, 130}, B::Loc("lose_replay", "Play again"),
                                           B::Call(panel, &ReplayPanel::OnClickReplayNormal))
                                     ->gameObject();
        panel->iconImage = VideoButton(frame, "ReplayAdsBtn", {-210, -220}, B::Loc("replay_ads", "Play + booster"),
                                       B::Call(panel, &ReplayPanel::OnClickReplayAds), &obj);
        panel->btnReplayAds = obj;
        // A child of the video button, so the countdown disappears with it.
        panel->counttxt = B::Label(obj, "Count", "", {0, -90}, {300, 50}, 32);
        panel->btnUpgrade = B::Button(frame, "UpgradeBtn", "btn_blue", {210, -220}, {380, 130}, B::Loc("replay_upgrade", "Upgrade"),
                                      B::Call(panel, &ReplayPanel::OnClickUpgrade))
                                ->gameObject();
        panel->btnplay = B::Button(frame, "PlayBtn", "btn_green", {210, -400}, {380, 130}, B::Loc("replay_play", "Play"),
                                   B::Call(panel, &ReplayPanel::OnClickPlay))
                             ->gameObject();
        // Writes its button into obj again, which is why the replay video button was stored in
        // btnReplayAds before this call.
        panel->iconImagePlay = VideoButton(frame, "PlayAdsBtn", {-210, -400}, B::Loc("replay_ads", "Play + booster"),
                                           B::Call(panel, &ReplayPanel::OnClickPlayAds), &obj);
        panel->btnplayads = obj;
        // Play mode's buttons start off and SetupPlayPanel turns them on, so replay mode needs no
        // setup call.
        panel->btnplay->SetActive(false);
        panel->btnplayads->SetActive(false);
        // Closes through HideInfo, which only hides the panel; OnHide would leave for the hub
        // instead.
        B::Button(frame, "CloseBtn", "btn_close", {410, 540}, {100, 100}, "", B::Call(panel, &ReplayPanel::HideInfo));
        // A locked booster's unlock message shows over the panel.
        engine::Ref<ItemMessagePanel> message(ItemMessagePanel::Build(root));
        // Runs after BoosterRow, since it walks the list filled there. The slots share one message
        // panel, held by a Ref.
        for (const auto& item : panel->gamePlayItemBtns)
            if (auto* i = item.get())
                i->showMessage = [message](const std::string& text) {
                    if (auto* m = message.get()) m->Show(text);
                };
        return root;
    };
}

}  // namespace jambry
