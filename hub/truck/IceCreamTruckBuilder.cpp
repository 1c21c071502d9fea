/*
 * Assembles the truck on the map and its two popups from images, texts and buttons, and hands the
 * controller references to the parts that change later. Build creates the controller first,
 * because the click handlers and reference fields need it, then the claim popup, the upgrade popup
 * with its effect, and the two tutorial templates. The truck and vendor pictures are picked by
 * SkeletonImageLook from the skeleton's skin or animation, so changing the skeleton is enough to
 * change the picture.
 */
#include "hub/truck/IceCreamTruckBuilder.h"

#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiBuild.h"
#include "hub/popups/HubPopupBuild.h"
#include "hub/truck/IceCreamController.h"
#include "hub/truck/IceCreamPanelController.h"
#include "hub/truck/SkeletonImageLook.h"
#include "engine/SkeletonAnimation.h"

#include <fmt/format.h>

namespace jambry {

namespace {

using engine::GameObject;
using engine::UiBuild;
using B = HubPopupBuild;

const std::vector<std::string> kTruckSprites{"ice_cream_truck_1", "ice_cream_truck_2", "ice_cream_truck_3", "ice_cream_truck_4",
                                             "ice_cream_truck_5"};

// The truck's picture follows its skin (its level + 1).
engine::SkeletonAnimation* Truck(GameObject* image) {
    auto* skeleton = image->AddComponent<engine::SkeletonAnimation>("ice_cream_truck");
    auto* look = image->AddComponent<SkeletonImageLook>();
    // Skins are named from 1 while the list counts from 0: i = 0 gives skin "1" the picture
    // ice_cream_truck_1, i = 4 gives skin "5" ice_cream_truck_5. Reordering the list would
    // therefore change the level pictures.
    for (size_t i = 0; i < kTruckSprites.size(); ++i) look->bySkin[std::to_string(i + 1)] = kTruckSprites[i];
    return skeleton;
}

// The vendor's pose follows its animation.
engine::SkeletonAnimation* Vendor(GameObject* image) {
    image->GetComponent<engine::Image>()->raycastTarget = false;
    auto* skeleton = image->AddComponent<engine::SkeletonAnimation>("ice_cream_vendor");
    auto* look = image->AddComponent<SkeletonImageLook>();
    // No skins are mapped for the vendor, so during any other animation the look falls back to the
    // picture the image awoke with.
    look->byAnimation = {{"idle", "ice_cream_vendor"}, {"idle2", "ice_cream_vendor_wave"}, {"idle3", "ice_cream_vendor_cone"}};
    return skeleton;
}

// A tutorial overlay: a shade, a bubble with the text, and a button under a pointing hand.
engine::Template Tutorial(const char* name, std::string text, engine::Vec2 at, std::string label) {
    // The lambda runs later, when a copy is made, so text, at and label are captured by value.
    // name is captured as a bare pointer and must outlive the template, as a string literal does.
    return [name, text, at, label](GameObject* parent) {
        auto* root = GameObject::Create(name, parent);
        engine::RectTransform::Stretch(root);
        // The shade spans 1080 by 1920 and takes raycasts, so taps beside the button do not reach
        // what lies beneath.
        UiBuild::AddImage(root, "Shade", "tut_shade", {0, 0}, {1080, 1920})->raycastTarget = true;
        auto* box = UiBuild::AddImage(root, "MessageBox", "tut_textbox", {0, at.y + 330}, {860, 220});
        box->raycastTarget = false;
        UiBuild::AddText(box->gameObject(), "Text", text, {0, 0}, {780, 180}, 40)->raycastTarget = false;
        // Created without an action; the controller gives one to the first button of each copy, so
        // no other button may come before this one.
        UiBuild::AddButton(root, "TutorialBtn", "btn_green", at, {380, 130}, label, 42);
        // The hand overlaps the button's lower right part, so it must let taps through.
        UiBuild::AddImage(root, "Hand", "tut_hand", {at.x + 120, at.y - 90}, {150, 150})->raycastTarget = false;
        return root;
    };
}

// frame is an output: the caller adds the content to it, while the returned view sits on the root,
// the object that is shown and hidden.
IceCreamPanelController* Popup(GameObject* parent, const char* name, GameObject*& frame) {
    auto* root = B::PopupRoot(parent, name);
    auto* view = root->AddComponent<IceCreamPanelController>();
    frame = B::Frame(root, "Frame", {880, 1000});
    root->SetActive(false);
    return view;
}

}  // namespace

IceCreamController* IceCreamTruckBuilder::Build(GameObject* mapParent, GameObject* popups) {
    auto* truck = GameObject::Create("IceCreamTruck", mapParent);
    engine::RectTransform::Place(truck, {300, -760}, {240, 190});
    auto* ctrl = truck->AddComponent<IceCreamController>();
    // Filled before the effect is built, since its level picture reads entry 0.
    ctrl->sprEffectLevel = {"ice_cream_level_1", "ice_cream_level_2", "ice_cream_level_3", "ice_cream_level_4"};
    ctrl->tutorialParent = popups;
    auto* car = UiBuild::AddImage(truck, "Car", kTruckSprites[0], {0, 0}, {240, 190});
    car->raycastTarget = true;
    car->gameObject()->AddComponent<engine::Button>()->onClick.AddListener(B::Call(ctrl, &IceCreamController::OnBtnIceCreamCarClick));
    ctrl->iceCreamCar = Truck(car->gameObject());
    ctrl->iceCreamButton = car->gameObject();
    // A child of the car, so it shows and hides with it; the badge and the bubble hang on the
    // truck and are switched separately.
    ctrl->iceCreamHuman = Vendor(UiBuild::AddImage(car->gameObject(), "Vendor", "ice_cream_vendor", {-150, -10}, {90, 120})->gameObject());
    ctrl->notification = UiBuild::AddImage(truck, "Badge", "badge_alert", {100, 80}, {50, 50})->gameObject();
    auto* talk = UiBuild::AddImage(truck, "Talk", "truck_talk", {0, 140}, {300, 90})->gameObject();
    ctrl->talk = talk;
    ctrl->txtTalk = B::Label(talk, "Text", "", {0, 5}, {280, 70}, 28);
    ctrl->notification->SetActive(false);
    // The car is switched off rather than the truck object, which holds the controller and stays
    // active.
    car->gameObject()->SetActive(false);
    talk->SetActive(false);

    // The claim popup.
    GameObject* frame = nullptr;
    ctrl->Panel0 = Popup(popups, "IceCreamPanel0", frame);
    B::Label(frame, "Title", B::Loc("ice_cream_title", "Ice-cream truck"), {0, 420}, {800, 100}, 56);
    UiBuild::AddImage(frame, "Truck", kTruckSprites[0], {0, 170}, {420, 330});
    UiBuild::AddImage(frame, "IceCream", "booster_ice_cream", {-160, -60}, {110, 110});
    ctrl->txtIceCream1 = B::Label(frame, "Stock", "0/15", {0, -60}, {220, 80}, 48);
    ctrl->txtTimeDisPlay = B::Label(frame, "Time", "", {0, -160}, {400, 70}, 44);
    // Locked, claimable and full share one position and size, so no more than one of them should
    // be active at a time. Only the claimable one gets a click handler; all three start hidden.
    auto* off = UiBuild::AddImage(frame, "BtnClaimOff", "btn_locked", {-180, -330}, {380, 130})->gameObject();
    UiBuild::AddText(off, "Label", B::Loc("ice_cream_wait", "Making..."), {0, 0}, {340, 110}, 40);
    ctrl->BtnClaimOff = off;
    auto* on = B::Button(frame, "BtnClaimOn", "btn_green", {-180, -330}, {380, 130}, "", B::Call(ctrl, &IceCreamController::OnBtnClaimClick));
    UiBuild::AddText(on->gameObject(), "Label", B::Loc("ice_cream_claim", "Claim"), {-40, 0}, {240, 110}, 42);
    // Separate from the word "Claim" so that it can change alone; 3 is the first entry of
    // ICESCREAM_MILESTONE.
    ctrl->txtClaim = UiBuild::AddText(on->gameObject(), "Amount", "3", {130, 0}, {90, 90}, 44);
    ctrl->BtnClaimOn = on->gameObject();
    auto* full = UiBuild::AddImage(frame, "BtnFull", "btn_locked", {-180, -330}, {380, 130})->gameObject();
    UiBuild::AddText(full, "Label", B::Loc("ice_cream_full", "Full"), {0, 0}, {340, 110}, 42);
    ctrl->BtnFull = full;
    B::Button(frame, "UpgradeBtn", "btn_blue", {180, -330}, {320, 130}, B::Loc("ice_cream_upgrade", "Upgrade"),
              B::Call(ctrl, &IceCreamController::OnSHowPanel1));
    B::Button(frame, "CloseBtn", "btn_close", {390, 450}, {100, 100}, "", B::Call(ctrl, &IceCreamController::OnHidePanel0));
    off->SetActive(false);
    full->SetActive(false);
    on->gameObject()->SetActive(false);

    // The upgrade popup.
    ctrl->Panel1 = Popup(popups, "IceCreamPanel1", frame);
    B::Label(frame, "Title", B::Loc("ice_cream_upgrade_title", "Bigger batches"), {0, 420}, {800, 100}, 56);
    B::Label(frame, "LevelCaption", B::Loc("ice_cream_level", "Truck level"), {-80, 280}, {400, 70}, 40);
    ctrl->txtLevel = B::Label(frame, "Level", "1", {180, 280}, {100, 70}, 48);
    UiBuild::AddImage(frame, "BarBack", "bar_back", {0, 170}, {700, 60});
    auto* bar = UiBuild::AddImage(frame, "Bar", "bar_green", {0, 170}, {690, 50});
    // A filled image shows progress by its fill fraction while its size stays fixed. At 690 by 50
    // on a back of 700 by 60 it leaves a border of 5 on each side.
    bar->type = engine::ImageType::Filled;
    bar->fillMethod = engine::FillMethod::Horizontal;
    ctrl->imgProgressBar = bar;
    UiBuild::AddImage(frame, "IceCream", "booster_ice_cream", {-160, 40}, {110, 110});
    ctrl->txtIceCream2 = B::Label(frame, "Stock", "0/15", {0, 40}, {220, 80}, 48);
    auto* up = B::Button(frame, "Panel1Upgrade", "btn_green", {0, -300}, {420, 140}, "", B::Call(ctrl, &IceCreamController::OnBtnUpgradeClick));
    UiBuild::AddImage(up->gameObject(), "Ruby", "ruby", {-90, 0}, {70, 70});
    ctrl->txtUpgradeCost = UiBuild::AddText(up->gameObject(), "Cost", "50", {40, 0}, {180, 90}, 48);
    ctrl->Panel1Upgrade = up->gameObject();
    ctrl->Panel1Max = UiBuild::AddImage(frame, "Panel1Max", "upgrade_max", {0, -300}, {360, 130})->gameObject();
    auto* effect = UiBuild::AddImage(frame, "EffectUpgradeIceCream", "roulette_highlight", {0, -110}, {300, 300})->gameObject();
    // The effect opens on the result of the first upgrade: at level 1 the skin is "2", hence entry
    // 1 of kTruckSprites, while the level picture is entry 1 - 1 = 0 of sprEffectLevel.
    ctrl->EffectCar = Truck(UiBuild::AddImage(effect, "Truck", kTruckSprites[1], {20, 0}, {220, 176})->gameObject());
    ctrl->EffectHuman = Vendor(UiBuild::AddImage(effect, "Vendor", "ice_cream_vendor", {-130, -10}, {80, 107})->gameObject());
    ctrl->imgEffectLevel = UiBuild::AddImage(effect, "Level", ctrl->sprEffectLevel[0], {0, 125}, {200, 60});
    ctrl->imgEffectLevel->raycastTarget = false;
    ctrl->EffectUpgradeIceCream = effect;
    effect->SetActive(false);
    B::Button(frame, "CloseBtn", "btn_close", {390, 450}, {100, 100}, "", B::Call(ctrl, &IceCreamController::OnHidePanel1));

    // The first claim and the first upgrade, each shown once.
    ctrl->iceCreamClaimTemplate = Tutorial("IceCreamClaimTutorial",
                                           B::Loc("tut_icecream_claim", "Your first ice creams are ready: claim them!"),
                                           {-180, -330}, B::Loc("ice_cream_claim", "Claim"));
    // The offset is that of UpgradeBtn in the claim popup, just as the claim tutorial uses that of
    // BtnClaimOn; move each pair together.
    ctrl->iceCreamUpgradeTemplate = Tutorial("IceCreamUpgradeTutorial",
                                             B::Loc("tut_icecream_upgrade", "Upgrade the truck for bigger batches."),
                                             {180, -330}, B::Loc("ice_cream_upgrade", "Upgrade"));
    return ctrl;
}

}  // namespace jambry
