/*
 * Builds the booster widgets of the level map in code: a row of four toggles and, when the panel
 * has a Detail child, the free-booster button, the helper button and the tip bubble. Build runs
 * Toggles first and gathers the results in one struct, so a null panel gives an empty struct and a
 * panel without Detail gives toggles only. The controllers get their references here and their
 * click methods are hung on the buttons, after which the widgets work on their own. The returned
 * pointers are raw and do not keep the widgets alive.
 */
#include "hub/boosters/LevelBoostersBuilder.h"

#include "core/Theme.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiBuild.h"
#include "hub/boosters/FreeBoostPanelController.h"
#include "hub/boosters/FreeBoosterLevelSelectController.h"
#include "hub/boosters/ItemBtnController.h"
#include "hub/boosters/TooltipController.h"
#include "hub/helpers/ItemHelperController.h"
#include "hub/helpers/LevelSelectHelper.h"
#include "hub/helpers/UpgradeHelperController.h"
#include "hub/HubProviders.h"
#include "hub/tutorials/ItemSelectTutorialPanel.h"
#include "hub/popups/HubPopupBuild.h"
#include "kitchen/boosters/GamePlayBuyItemPanelController.h"
#include "kitchen/panels/LevelPanelsBuilder.h"

#include "engine/Log.h"

#include <fmt/format.h>

namespace jambry {

namespace {
// The order must match kBoosterIds, because Toggles takes the id and the picture of a slot with
// the same index.
const std::vector<std::string> kIcons{"booster_anti_overcook", "booster_double_coin", "booster_instant_cook", "booster_auto_serve"};
}  // namespace

// Returns the toggles in the order of kBoosterIds, or an empty vector for a null panel. Each slot
// is switched off, wired completely and then switched on.
std::vector<ItemBtnController*> LevelBoostersBuilder::Toggles(engine::GameObject* mapPanel, engine::GameObject* cameraCanvas,
                                                              std::function<void(const std::string&)> showMessage) {
    using engine::UiBuild;
    using B = HubPopupBuild;
    std::vector<ItemBtnController*> toggles;
    if (!mapPanel) return toggles;
    auto* row = engine::GameObject::Create("Boosters", mapPanel);
    engine::RectTransform::Place(row, {0, -820}, {1080, 140});
    // The slots are 115 wide and stand 125 apart, which leaves a gap of 10. The inner pair ends
    // 277.5 from the middle (335 - 57.5), so 555 units stay free between them.
    const float xs[4] = {-460, -335, 335, 460};  // two each side of the play button
    // The buy callback runs long after this function has returned, so it keeps a Ref and resolves
    // it at the tap instead of holding the raw canvas pointer.
    engine::Ref<engine::GameObject> popups(cameraCanvas);
    for (int i = 0; i < 4; ++i) {
        auto* slot = UiBuild::AddImage(row, fmt::format("Booster{}", i), "booster_slot", {xs[i], 0}, {115, 115});
        // The slot picture takes the tap for the whole toggle; the icon, badge and hand laid over
        // it are taken out of raycasts so that they do not catch it.
        slot->raycastTarget = true;
        auto* obj = slot->gameObject();
        obj->SetActive(false);  // the toggle reads its stock when enabled, once it is wired
        auto* btn = obj->AddComponent<ItemBtnController>();
        btn->itemId = FreeBoostPanelController::kBoosterIds[i];
        UiBuild::AddImage(obj, "Icon", kIcons[static_cast<size_t>(i)], {0, 0}, {90, 90})->raycastTarget = false;
        auto* badge = UiBuild::AddImage(obj, "Badge", "badge", {42, 42}, {44, 44});
        badge->raycastTarget = false;
        btn->countBadge = badge->gameObject();
        btn->itemCount = UiBuild::AddText(badge->gameObject(), "Count", "0", {0, 0}, {42, 40}, 26);
        btn->plusIcon = UiBuild::AddImage(obj, "Plus", "icon_plus", {42, -42}, {40, 40})->gameObject();
        btn->tick = UiBuild::AddImage(obj, "Tick", "icon_tick", {0, 0}, {70, 70})->gameObject();
        btn->recommendTag = UiBuild::AddImage(obj, "Recommend", "tag_recommend", {0, 66}, {110, 30})->gameObject();
        btn->lockObj = UiBuild::AddImage(obj, "Lock", "icon_lock", {0, 0}, {60, 60})->gameObject();
        // The caption has a holder object of its own, so levelObj can be shown or hidden together
        // with the text inside it.
        auto* levelObj = engine::GameObject::Create("LevelCaption", obj);
        engine::RectTransform::Place(levelObj, {0, -70}, {130, 30});
        btn->levelUnlock = UiBuild::AddText(levelObj, "Text", "", {0, 0}, {130, 30}, 22);
        btn->levelUnlock->color = Theme::kInk;  // under the booster, on the panel
        btn->levelObj = levelObj;
        btn->tick->SetActive(false);
        auto* hand = UiBuild::AddImage(obj, "HelperHand", "hub_hand", {30, -50}, {90, 90});
        hand->raycastTarget = false;
        btn->helperHand = hand->gameObject();
        btn->helperHand->SetActive(false);
        btn->showMessage = showMessage;
        // The booster id comes in as an argument and the loop index is not captured, so the
        // callback works the same for all four toggles.
        btn->onClickBuy = [popups](int id) {
            GamePlayBuyItemPanelController::Spawn(LevelPanelsBuilder::BuyItemTemplate(), id, popups.get(),
                                                  [] { HubProviders::ShopClosed(); });
        };
        btn->itemBuyTutorial = ItemSelectTutorialPanel::Template(true);
        btn->itemEquipTutorial = ItemSelectTutorialPanel::Template(false);
        obj->AddComponent<engine::Button>()->onClick.AddListener(B::Call(btn, &ItemBtnController::OnClick));
        // This has to stay after the wiring: enabled earlier, the toggle would start with itemId 0
        // and without its texts and icons.
        obj->SetActive(true);
        toggles.push_back(btn);
    }
    return toggles;
}

LevelBoostersBuilder::Built LevelBoostersBuilder::Build(engine::GameObject* levelMapPanel, engine::GameObject* cameraCanvas,
                                                        std::function<void(const std::string&)> showMessage) {
    using engine::UiBuild;
    using B = HubPopupBuild;
    Built built;
    if (!levelMapPanel) return built;
    built.boosters = Toggles(levelMapPanel, cameraCanvas, showMessage);
    // Everything below hangs on the detail; without it freeBooster stays null, which callers have
    // to expect.
    if (auto* detail = levelMapPanel->Find("Detail")) {
        auto* button = UiBuild::AddButton(detail, "FreeBoosterBtn", "btn_video", {410, -140}, {170, 90}, "");
        auto* free = button->gameObject()->AddComponent<FreeBoosterLevelSelectController>();
        button->onClick.AddListener(B::Call(free, &FreeBoosterLevelSelectController::OnClickPlayWithFreeBoost));
        // The button starts with the first booster's picture; the controller gets the full list
        // just below.
        free->iconImage = UiBuild::AddImage(button->gameObject(), "Icon", kIcons[0], {-40, 0}, {70, 70});
        free->iconImage->raycastTarget = false;
        UiBuild::AddText(button->gameObject(), "Free", B::Loc("free_booster_button", "Free"), {35, 0}, {90, 60}, 28);
        free->iconSprites = kIcons;
        free->RandomBoosterPanel = FreeBoostPanelController::Template();
        free->cameraCanvas = cameraCanvas;
        built.freeBooster = free;

        // The helper button: suggests an upgrade or the recommended booster before play.
        auto* helperBtn = UiBuild::AddButton(detail, "HelperBtn", "btn_blue", {-430, -140}, {100, 90}, "");
        UiBuild::AddImage(helperBtn->gameObject(), "Icon", "icon_helper", {0, 0}, {70, 70})->raycastTarget = false;
        // The component sits on the detail and not on its button, which only forwards the tap.
        auto* helper = detail->AddComponent<LevelSelectHelper>();
        helper->cameraCanvas = cameraCanvas;
        helper->upgradeHelperTemplate = UpgradeHelperController::Template();
        helper->itemHelperTemplate = ItemHelperController::Template();
        helperBtn->onClick.AddListener(B::Call(helper, &LevelSelectHelper::OpenHelperPanel));

        // The tips of the goal, limit and rule icons, in a bubble over the detail.
        auto* tips = detail->AddComponent<TooltipController>();
        auto* bubble = UiBuild::AddImage(detail, "TipPanel", "tut_bubble", {0, 300}, {860, 220});
        // The bubble takes no taps itself. A tip is closed by TooltipController::Update, which
        // watches for the next press anywhere.
        bubble->raycastTarget = false;
        tips->tipPanel = bubble->gameObject();
        tips->icon = UiBuild::AddImage(bubble->gameObject(), "Icon", "goal_gold", {-340, 10}, {100, 100});
        tips->amountText = UiBuild::AddText(bubble->gameObject(), "Amount", "", {-340, -65}, {140, 50}, 34);
        tips->descriptionText = UiBuild::AddText(bubble->gameObject(), "Description", "", {70, 10}, {660, 170}, 34);
        bubble->gameObject()->SetActive(false);
        engine::Ref<TooltipController> ref(tips);
        // The position in this list is the tip kind: 0 objective, 1 limit, 2 condition. The click
        // handler below branches on the same number.
        const char* names[3] = {"DetailLevel/Objective", "DetailLevel/Limit", "DetailLevel/Condition"};
        for (int k = 0; k < 3; ++k) {
            auto* target = detail->Find(names[k]);
            auto* image = target ? target->GetComponent<engine::Image>() : nullptr;
            // A missing object and an object without a picture end up here alike; that icon gets
            // no tip while the others are still wired.
            if (!image) {
                engine::Log::Warning("Level map: no {} icon for its tip", names[k]);
                continue;
            }
            image->raycastTarget = true;
            engine::Ref<engine::Image> img(image);
            // The sprite is read at the tap and not at build time, so the tip shows the picture
            // the icon has then. If the picture is gone, the empty name makes the tip hide its
            // icon.
            target->AddComponent<engine::Button>()->onClick.AddListener([ref, img, k] {
                auto* t = ref.get();
                const std::string sprite = img ? img->sprite : std::string();
                if (!t) return;
                if (k == 0) t->OnClickObjectiveTips(sprite);
                else if (k == 1) t->OnClickLimitTips(sprite);
                else t->OnClickConditionTips(sprite);
            });
        }
    }
    return built;
}

}  // namespace jambry
