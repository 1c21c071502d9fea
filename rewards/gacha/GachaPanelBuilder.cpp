/*
 * Builds the gacha popup, its two inner panels and the hub button in code. The templates are
 * callables that create a fresh object tree under the given parent on each use. Machine index ties
 * the parts together: the same 0 to 2 selects the slot, the pictures, the info tab and the ticket
 * kind that GachaAdsPanel flies. References are wired while building, so components find their
 * buttons and texts before they first need them.
 */
#include "rewards/gacha/GachaPanelBuilder.h"

#include "core/scenes/HubCaption.h"
#include "core/RewardItemController.h"
#include "engine/Animator.h"
#include "engine/SkeletonAnimation.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiBuild.h"
#include "rewards/RewardPopupBuild.h"
#include "rewards/gacha/GachaAdsPanel.h"
#include "rewards/gacha/GachaController.h"
#include "rewards/gacha/GachaInfoPanel.h"
#include "rewards/gacha/GachaMachine.h"
#include "rewards/gacha/GachaPanel.h"
#include "rewards/gacha/RewardIconUI.h"

#include <fmt/format.h>

namespace jambry {

namespace {

using B = RewardPopupBuild;
using engine::GameObject;
using engine::UiBuild;

// For pictures that are only decoration, so they do not catch taps meant for the controls around
// them.
void NoTaps(engine::Image* im) { im->raycastTarget = false; }


GachaMachine* BuildMachine(GameObject* frame, GachaPanel* panel, int index, const GachaMachineData& data) {
    // Indices 0, 1 and 2 give x = -310, 0 and 310. With slots 300 wide this leaves a gap of 10
    // between machines.
    const float x = -310.f + 310.f * static_cast<float>(index);
    GameObject* slot = GameObject::Create(fmt::format("Machine{}", index + 1), frame);
    engine::RectTransform::Place(slot, {x, 80}, {300, 760});
    auto* machine = slot->AddComponent<GachaMachine>();
    machine->gachaPanel = panel;
    auto* picture = UiBuild::AddImage(slot, "Picture", fmt::format("gacha_machine_{}", index + 1), {0, 120}, {290, 420});
    NoTaps(picture);
    machine->skeletonGraphic = picture->gameObject()->AddComponent<engine::SkeletonAnimation>("gacha_machine");
    NoTaps(UiBuild::AddImage(slot, "Ticket", fmt::format("ticket_{}", index + 1), {-80, -140}, {90, 70}));
    machine->txtRollCost = B::Label(slot, "TxtRollCost", "0/1", {40, -140}, {200, 70}, 40);
    auto call = B::Call(machine, &GachaMachine::Roll);
    // The roll button and the ticket button share one position and size. UpdateMachineUI shows one
    // and hides the other, depending on whether the player can pay.
    machine->btnRoll = B::Button(slot, "RollBtn", "btn_green", {0, -250}, {260, 110}, B::Loc("gacha_roll", "Roll"), call)
                           ->gameObject();
    machine->btnTicketInfo = B::Button(slot, "TicketInfoBtn", "btn_blue", {0, -250}, {260, 110},
                                       B::Loc("gacha_get_tickets", "Get tickets"), B::Call(panel, &GachaPanel::OpenAdsPanel), 36)
                                 ->gameObject();
    // Must come after the texts and buttons are assigned, because Setup ends with UpdateMachineUI.
    // Called earlier, it would find empty references and leave both buttons showing.
    machine->Setup(data);
    return machine;
}

GachaInfoPanel* BuildInfo(GameObject* root, GachaPanel* panel) {
    GameObject* obj = GameObject::Create("InfoPanel", root);
    engine::RectTransform::Stretch(obj);
    auto* info = obj->AddComponent<GachaInfoPanel>();
    auto* bg = UiBuild::AddImage(obj, "Background", "popup_shade", {0, 0}, {1080, 1920});
    // The group sits on the shade alone, so Hide can fade the background while the frame shrinks
    // separately.
    info->backgroundCanvasGroup = bg->gameObject()->AddComponent<engine::CanvasGroup>();
    GameObject* frame = B::Frame(obj, {920, 1180}, B::Loc("gacha_prizes", "Prizes"));
    info->panel = frame;
    // The order matters: HandleBtnClick takes index 0 for a plain tab and index 1 for the selected
    // one.
    info->btnSprites = {"gacha_tab", "gacha_tab_selected"};
    for (int i = 0; i < GachaTables::MachineCount; ++i) {
        engine::Ref<GachaPanel> ref(panel);
        auto* tab = B::Button(frame, fmt::format("Tab{}", i + 1), "gacha_tab", {-280.f + 280.f * i, 330}, {250, 100},
                              fmt::format("{} {}", B::Loc("gacha_machine", "Machine"), i + 1), [ref, i] {
                                  if (auto* p = ref.get()) p->ShowInfo(i);
                              }, 36);
        // Images are added in machine order, since HandleBtnClick compares their position with the
        // machine index.
        info->btnImage.emplace_back(tab->gameObject()->GetComponent<engine::Image>());
    }
    GameObject* content = GameObject::Create("Content", frame);
    engine::RectTransform::Place(content, {0, -130}, {760, 700});
    auto* grid = content->AddComponent<engine::GridLayoutGroup>();
    grid->cellSize = {160, 160};
    grid->spacing = {30, 30};
    grid->constraint = engine::GridConstraint::FixedColumnCount;
    // Four cells of 160 with three gaps of 30 take 730, which fits the content width of 760.
    grid->constraintCount = 4;
    info->contentRoot = content;
    info->rewardIconTemplate = GachaPanelBuilder::RewardIconTemplate();
    B::Button(frame, "CloseBtn", "btn_close", {410, 540}, {100, 100}, "", B::Call(info, &GachaInfoPanel::HidePanel));
    // Starts hidden; GachaInfoPanel::Show activates it.
    obj->SetActive(false);
    return info;
}

GachaAdsPanel* BuildAds(GameObject* root, GachaPanel* panel) {
    GameObject* obj = GameObject::Create("AdsPanel", root);
    engine::RectTransform::Stretch(obj);
    // The ticket props are not set here. GachaAdsPanel::Start takes them from the hub's
    // GachaController.
    auto* ads = obj->AddComponent<GachaAdsPanel>();
    ads->gachaPanel = panel;
    UiBuild::AddImage(obj, "Background", "popup_shade", {0, 0}, {1080, 1920});
    GameObject* frame = B::Frame(obj, {880, 980}, B::Loc("gacha_free_tickets", "Free tickets"));
    struct Offer {
        int count;
        void (GachaAdsPanel::*watch)();
    };
    // These counts only feed the labels. The tickets actually paid are set in the OnClickWatchAd
    // handlers, so a change to one must be made in both.
    const Offer offers[] = {{4, &GachaAdsPanel::OnClickWatchAd1}, {2, &GachaAdsPanel::OnClickWatchAd2},
                            {1, &GachaAdsPanel::OnClickWatchAd3}};
    for (int i = 0; i < 3; ++i) {
        // The three rows sit at y = 200, -20 and -240.
        const float y = 200.f - 220.f * i;
        NoTaps(UiBuild::AddImage(frame, fmt::format("Ticket{}", i + 1), fmt::format("ticket_{}", i + 1), {-260, y}, {130, 100}));
        B::Label(frame, fmt::format("Amount{}", i + 1), fmt::format("x{}", offers[i].count), {-90, y}, {160, 80}, 48);
        B::VideoButton(frame, fmt::format("WatchAd{}Btn", i + 1), {200, y}, {320, 120}, B::Loc("gacha_watch", "Watch"),
                    B::Call(ads, offers[i].watch), 40);
    }
    B::Button(frame, "CloseBtn", "btn_close", {390, 440}, {100, 100}, "", B::Call(ads, &GachaAdsPanel::Hide));
    // Left inactive, so that activating it in OpenAdsPanel runs OnEnable and its scale-in.
    obj->SetActive(false);
    return ads;
}

}  // namespace

engine::Template GachaPanelBuilder::RewardIconTemplate() {
    return [](GameObject* parent) {
        GameObject* obj = GameObject::Create("RewardIcon", parent);
        engine::RectTransform::Place(obj, {0, 0}, {160, 160});
        auto* icon = obj->AddComponent<RewardIconUI>();
        NoTaps(UiBuild::AddImage(obj, "Back", "gacha_prize_back", {0, 0}, {160, 160}));
        auto* image = UiBuild::AddImage(obj, "Icon", "icon_gold", {0, 0}, {120, 120});
        NoTaps(image);
        // Image and sprites are both assigned before the object is returned, as ShowRewards calls
        // Setup on it straight away.
        icon->iconImage = image;
        icon->itemSprites = RewardItemController::DefaultSprites();
        return obj;
    };
}

engine::Template GachaPanelBuilder::Template(GachaTables::Machines machines) {
    // The tables are captured by value, so the template can be used long after the caller's copy
    // is gone.
    return [machines](GameObject* parent) {
        GameObject* root = B::Root(parent, "GachaPanel");
        auto* panel = root->AddComponent<GachaPanel>();
        panel->backgroundAnim = root->GetComponent<engine::Animator>();
        GameObject* frame = B::Frame(root, {1020, 1520}, B::Loc("gacha_title", "Lucky capsules"), "gacha_frame");
        // The popup holds three machine slots, so MachineCount must not go above 3.
        for (int i = 0; i < GachaTables::MachineCount; ++i)
            panel->gachaMachines[static_cast<std::size_t>(i)] = BuildMachine(frame, panel, i, machines[static_cast<std::size_t>(i)]);
        B::Button(frame, "InfoBtn", "btn_blue", {-220, -600}, {340, 120}, B::Loc("gacha_prizes", "Prizes"),
                  B::Call(panel, &GachaPanel::OpeninfoPanel));
        B::VideoButton(frame, "AdsBtn", {220, -600}, {380, 120}, B::Loc("gacha_free_tickets", "Free tickets"),
                    B::Call(panel, &GachaPanel::OpenAdsPanel), 36);
        B::Button(frame, "CloseBtn", "btn_close", {450, 700}, {100, 100}, "", B::Call(panel, &GachaPanel::OnHide));
        panel->infoPanel = BuildInfo(root, panel);
        auto* ads = BuildAds(root, panel);
        panel->gachaAdsPanel = ads;
        // Added after the frame and both panels so that it covers them all. It is fully
        // transparent and is not passed to NoTaps, because its purpose is to take the taps during
        // a roll.
        auto* block = UiBuild::AddImage(root, "Block", "", {0, 0}, {1080, 1920});
        block->color = {0, 0, 0, 0};
        panel->block = block->gameObject();
        // It has to start inactive, since OnHide refuses to close the popup while the block is
        // active.
        block->gameObject()->SetActive(false);
        return root;
    };
}

GameObject* GachaPanelBuilder::Button(GameObject* parent, GachaController* controller, engine::Vec2 pos) {
    // The new object is only returned, not stored in the controller. Start and CheckGacha act on
    // the controller's gachaBtn, so that field must be set for them to show or hide this button.
    auto* button = B::Button(parent, "GachaBtn", "hub_btn_gacha", pos, {150, 150}, "", B::Call(controller, &GachaController::OnGachaBtn));
    HubCaption::Plate(B::Label(button->gameObject(), "Label", B::Loc("gacha_button", "Gacha"), {0, -80}, {180, 50}, 32));
    return button->gameObject();
}

}  // namespace jambry
