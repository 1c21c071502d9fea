/*
 * Builds the object trees of the two upgrade tabs and wires them to their controllers. Each public
 * tab builder makes a root with its controller, turns the current restaurant's machines or
 * ingredients into item entries, and passes them to BuildCommon, which creates the strip and the
 * shared detail area. The builder then adds the rows its kind needs, which works only after
 * BuildCommon has filled the tab's detail panel and upgrade button. No values are filled in here:
 * texts start empty, and the controllers write them at run time.
 */
#include "hub/upgrades/UpgradePanelsBuilder.h"

#include "core/DataController.h"
#include "engine/Assets.h"
#include "engine/SkeletonAnimation.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiBuild.h"
#include "hub/popups/HubPopupBuild.h"
#include "hub/truck/SkeletonImageLook.h"
#include "hub/tutorials/BreadMachineUpgradeTutorial.h"
#include "hub/tutorials/PlateUpgradeTutorial.h"
#include "hub/upgrades/IngredientUpgradeController.h"
#include "hub/upgrades/MachineUpgradeController.h"
#include "hub/upgrades/UpgradeItemBtn.h"

#include <fmt/format.h>

#include <cctype>

namespace jambry {

namespace {

using engine::GameObject;
using engine::UiBuild;
using B = HubPopupBuild;

// Turns a display name into a picture name: spaces and dashes become underscores and letters go to
// lower case, so "Bread Machine" gives "bread_machine". The cast to unsigned char is needed
// because tolower is undefined for the negative values a plain char can hold.
std::string Snake(const std::string& name) {
    std::string out;
    for (char c : name) out += c == ' ' || c == '-' ? '_' : static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

// What BuildCommon needs to know of a machine or an ingredient, so that one strip builder serves
// both kinds. The sprites list must not be empty, as its first entry becomes the button's starting
// picture.
struct ItemEntry {
    int id;
    std::string name;
    std::vector<std::string> sprites;
};

// A picture that takes no taps, spawned at a point (the tabs' bursts).
engine::Template Effect(const char* name, const char* sprite, engine::Vec2 size) {
    // The lambda copies the two pointers, not the text behind them, so name and sprite must
    // outlive the template. The calls below pass string literals, which do.
    return [name, sprite, size](GameObject* parent) {
        auto* img = UiBuild::AddImage(parent, name, sprite, {0, 0}, size);
        img->raycastTarget = false;
        return img->gameObject();
    };
}

// The frame of a tab: the strip of item buttons and the detail area; kind-specific rows are added
// by the callers.
void BuildCommon(UpgradeTabController* tab, GameObject* root, const std::vector<ItemEntry>& items) {
    auto* strip = GameObject::Create("Strip", root);
    engine::RectTransform::Place(strip, {0, 420}, {1000, 400});
    for (size_t i = 0; i < items.size(); ++i) {
        // Five buttons to a row, filled from the left. Index 7 gives column 2 and row 1, which
        // places it at x = -360 + 360 = 0 and y = 100 - 190 = -90.
        const int col = static_cast<int>(i % 5), row = static_cast<int>(i / 5);
        // The object takes the item's name, and RefreshDetail reads that object name back as the
        // title of the detail area. Renaming these objects would change the text the player sees.
        auto* image = UiBuild::AddImage(strip, items[i].name, "upgrade_slot", {-360.0f + 180.0f * col, 100.0f - 190.0f * row},
                                        {170, 170});
        image->raycastTarget = true;
        auto* obj = image->gameObject();
        auto* btn = obj->AddComponent<UpgradeItemBtn>();
        btn->itemId = items[i].id;
        btn->itemSprites = items[i].sprites;
        btn->openBoxEffectTemplate = Effect("OpenBoxEffect", "fx_upgrade", {220, 220});
        btn->itemImage = UiBuild::AddImage(obj, "Picture", items[i].sprites.front(), {0, 10}, {130, 130});
        btn->mysteryBox = UiBuild::AddImage(obj, "MysteryBox", "upgrade_mystery_box", {0, 0}, {130, 130})->gameObject();
        btn->mysteryBox->AddComponent<engine::SkeletonAnimation>("mystery_box");
        // The key must stay equal to the animation name that OpenBox plays on the box.
        btn->mysteryBox->AddComponent<SkeletonImageLook>()->byAnimation = {{"click_open", "upgrade_mystery_box_open"}};
        auto* pips = GameObject::Create("UpgradeLevels", obj);
        engine::RectTransform::Place(pips, {0, -65}, {150, 30});
        btn->levelRow = pips;
        // One pip per level, pushed in order from left to right, because ShowLevel lights those
        // whose index is below the level.
        for (int p = 0; p < 3; ++p)
            btn->levels.push_back(UiBuild::AddImage(pips, fmt::format("Pip{}", p), "upgrade_pip", {-40.0f + 40.0f * p, 0}, {30, 30})
                                      ->gameObject());
        btn->focusFrame = UiBuild::AddImage(obj, "Focus", "upgrade_focus", {0, 0}, {180, 180})->gameObject();
        btn->focusFrame->SetActive(false);
        btn->recommendTag = UiBuild::AddImage(obj, "Recommend", "tag_recommend", {0, 95}, {150, 40})->gameObject();
        obj->AddComponent<engine::Button>()->onClick.AddListener(B::Call(btn, &UpgradeItemBtn::OnSelect));
        // The order of this list matters: the tab's Start walks it from the front when it looks
        // for an affordable item, and falls back to its first entry.
        tab->buttons.emplace_back(btn);
    }
    auto* detail = UiBuild::AddImage(root, "DetailPanel", "upgrade_detail_frame", {0, -260}, {960, 760})->gameObject();
    tab->detailPanel = detail;
    tab->itemName = B::Label(detail, "Name", "", {0, 310}, {900, 90}, 56);
    tab->currentValue = B::Label(detail, "CurrentValue", "", {-220, 180}, {260, 80}, 48);
    UiBuild::AddImage(detail, "Arrow", "upgrade_arrow", {0, 180}, {90, 60});
    tab->upgradedValue = B::Label(detail, "UpgradedValue", "", {220, 180}, {260, 80}, 48);
    auto* expRow = UiBuild::AddImage(detail, "ExpRow", "card_exp", {-300, -120}, {90, 90})->gameObject();
    tab->rewardExpText = B::Label(expRow, "RewardExp", "", {110, 0}, {160, 70}, 40);
    auto* cost = GameObject::Create("CostGroup", detail);
    engine::RectTransform::Place(cost, {100, -120}, {460, 90});
    tab->costPanel = cost;
    UiBuild::AddImage(cost, "Coin", "coin", {-150, 0}, {70, 70});
    tab->upgradeCostText = B::Label(cost, "Price", "", {40, 0}, {300, 80}, 44);
    // Takes the same place and size as the upgrade button below. The controller shows this one at
    // level 3 and the upgrade button under that level, so the two don't cover each other.
    tab->btnMax = UiBuild::AddImage(detail, "btnMax", "upgrade_max", {160, -290}, {360, 130})->gameObject();
    tab->upgradeBtn = B::Button(detail, "UpgradeBtn", "btn_green", {160, -290}, {360, 130},
                                B::Loc("upgrade_button", "Upgrade"), B::Call(tab, &UpgradeTabController::OnClickUpgrade));
    tab->trialAdsBtn = B::Button(detail, "TrialBtn", "btn_video", {-240, -290}, {360, 130}, B::Loc("upgrade_trial", "Try"),
                                 B::Call(tab, &UpgradeTabController::OnClickTrail));
    tab->inTrialBtn = UiBuild::AddImage(detail, "InTrial", "upgrade_in_trial", {0, -290}, {360, 130})->gameObject();
    UiBuild::AddText(tab->inTrialBtn.get(), "Label", B::Loc("upgrade_in_trial", "On trial"), {0, 0}, {330, 100}, 40);
    // Both badges start hidden, and the tab's SetupBtns turns them on when the selected item is on
    // trial or at level 3.
    tab->inTrialBtn->SetActive(false);
    tab->btnMax->SetActive(false);
    tab->tapParticle = Effect("TapParticle", "fx_tap", {200, 200});
    tab->upgradeEffect = Effect("UpgradeEffect", "fx_upgrade", {260, 260});
}

GameObject* TabRoot(GameObject* parent, const char* name) {
    auto* root = GameObject::Create(name, parent);
    engine::RectTransform::Place(root, {0, -80}, {1000, 1400});
    return root;
}

}  // namespace

std::vector<std::string> UpgradePanelsBuilder::MachineSprites(const std::string& machineName) {
    const std::string base = Snake(machineName);
    // Only the level 1 file is looked up, and its presence decides for all three names. Either way
    // three entries come back, one for each level ShowLevel can ask for.
    if (!engine::Assets::Exists("Sprites/" + base + "_lv1.svg")) return {"upgrade_station", "upgrade_station", "upgrade_station"};
    return {base + "_lv1", base + "_lv2", base + "_lv3"};
}

std::vector<std::string> UpgradePanelsBuilder::IngredientSprites(const std::string& ingredientName, int ingredientId) {
    std::string pic = "upgrade_ingredient";
    // The first name with a picture wins. For an ingredient with id 4 the order is its own name,
    // then "ingredient_4", then "topping_4", and the generic picture stays if none exists. The
    // loop variable is a copy, so it can be moved into pic, and the break follows at once.
    for (std::string name : {Snake(ingredientName), fmt::format("ingredient_{}", ingredientId), fmt::format("topping_{}", ingredientId)})
        if (engine::Assets::Exists("Sprites/" + name + ".svg")) {
            pic = std::move(name);
            break;
        }
    // An ingredient looks the same at each level, so its one picture is repeated to fit the
    // by-level list of the button.
    return {pic, pic, pic};
}

MachineUpgradeController* UpgradePanelsBuilder::BuildMachineTab(GameObject* parent) {
    auto* root = TabRoot(parent, "MachineUpgrade");
    auto* tab = root->AddComponent<MachineUpgradeController>();
    std::vector<ItemEntry> items;
    // With no data controller or no current restaurant the list stays empty, and the tab is still
    // built, with an empty strip.
    if (auto* r = DataController::Instance ? DataController::Instance->CurrentRestaurant() : nullptr)
        for (const auto& m : r->machines) items.push_back({m.id, m.machineName, MachineSprites(m.machineName)});
    BuildCommon(tab, root, items);
    auto* detail = tab->detailPanel.get();
    tab->upgradeMachineImg = UiBuild::AddImage(detail, "CountIcon", "upgrade_count", {-420, 180}, {70, 70})->gameObject();
    UiBuild::AddImage(detail, "TimeIcon", "clock_cook", {-420, 60}, {70, 70});
    tab->currentCookDuration = B::Label(detail, "CurrentTime", "", {-220, 60}, {260, 80}, 44);
    tab->upgradedCookDuration = B::Label(detail, "UpgradedTime", "", {220, 60}, {260, 80}, 44);
    // The helping hands: on the station to upgrade, then on the upgrade button.
    auto* stationHand = UiBuild::AddImage(root, "MachineHelpingHand", "hub_hand", {0, 0}, {130, 130});
    stationHand->raycastTarget = false;
    tab->machineHelpingHand = stationHand->gameObject();
    // A child of the upgrade button, so it hides and scales together with it. It takes no
    // raycasts, which lets a tap on the hand reach the button beneath.
    auto* upgradeHand = UiBuild::AddImage(tab->upgradeBtn->gameObject(), "UpgradeHelpingHand", "hub_hand", {90, -60}, {130, 130});
    upgradeHand->raycastTarget = false;
    tab->upgradeHelpingHand = upgradeHand->gameObject();
    tab->machineHelpingHand->SetActive(false);
    tab->upgradeHelpingHand->SetActive(false);
    // Restaurant 1's tab carries the upgrade-tools lesson (its toaster and coffee machine).
    if (DataController::Instance && DataController::Instance->currentChapter == 1) {
        tab->breadMachineUpgradeTemplate = BreadMachineUpgradeTutorial::Template();
        tab->plateMachineUpgradeTemplate = PlateUpgradeTutorial::Template();
    }
    return tab;
}

IngredientUpgradeController* UpgradePanelsBuilder::BuildIngredientTab(GameObject* parent) {
    auto* root = TabRoot(parent, "IngredientUpgrade");
    auto* tab = root->AddComponent<IngredientUpgradeController>();
    std::vector<ItemEntry> items;
    if (auto* r = DataController::Instance ? DataController::Instance->CurrentRestaurant() : nullptr)
        for (const auto& i : r->ingredients) items.push_back({i.id, i.ingredientName, IngredientSprites(i.ingredientName, i.id)});
    BuildCommon(tab, root, items);
    // The ingredient kind has no time row. It adds only this coin beside the shared current and
    // upgraded values.
    UiBuild::AddImage(tab->detailPanel.get(), "GoldIcon", "coin", {-420, 180}, {70, 70});
    return tab;
}

}  // namespace jambry
