/*
 * Builds the hub's gacha objects and answers the hub's questions about them. Link stores Build and
 * the query lambdas in HubProviders; nothing is created until the hub calls buildGacha with its
 * canvases. The lambdas keep no pointer but search for the controller at each call, so they give
 * null or false, or do nothing, while no controller exists.
 */
#include "app/GachaWiring.h"

#include "core/scenes/HubButtonSlots.h"
#include "engine/World.h"
#include "engine/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "hub/HubProviders.h"
#include "hub/MainMenuController.h"
#include "rewards/gacha/GachaController.h"
#include "rewards/gacha/GachaPanelBuilder.h"
#include "rewards/gacha/GachaTables.h"
#include "rewards/gacha/GachaTutorialBuilder.h"

namespace jambry {

namespace {

GachaController* Controller() { return engine::FindObjectOfType<GachaController>(); }

void Build(engine::GameObject* canvasCamera, engine::GameObject* overlay) {
    if (!canvasCamera || !overlay) return;
    engine::GameObject* buttons = canvasCamera->Find("btnsContainer");
    // The row is shared with other hub buttons and may exist already, so it is made only when
    // absent; a second one of the same name would split the column.
    if (!buttons) {
        buttons = engine::GameObject::Create("btnsContainer", canvasCamera);
        engine::RectTransform::Stretch(buttons);
    }
    auto* holder = engine::GameObject::Create("GachaController", canvasCamera);
    auto* gacha = holder->AddComponent<GachaController>();
    gacha->gachaBtn = GachaPanelBuilder::Button(buttons, gacha, HubButtonSlots::kGacha);
    gacha->gachaPanelTemplate = GachaPanelBuilder::Template(GachaTables::Load());
    gacha->gachaTutPanel = GachaTutorialBuilder::Template();
    gacha->container = overlay;
    gacha->canvasCamera = overlay;  // the tutorial draws over the popups
    // The ticket icons are taken from the menu on the overlay's parent. Without that menu the
    // gacha is still built, but its ticket fields are left as they were.
    if (auto* menu = overlay->parent() ? overlay->parent()->GetComponent<MainMenuController>() : nullptr) {
        gacha->ticket1Prop = menu->ticket1Prop;
        gacha->ticket2Prop = menu->ticket2Prop;
        gacha->ticket3Prop = menu->ticket3Prop;
    }
}

}  // namespace

void GachaWiring::Link() {
    HubProviders::buildGacha = Build;
    HubProviders::gachaButton = []() -> engine::GameObject* {
        auto* gc = Controller();
        auto* button = gc ? gc->gachaBtn.get() : nullptr;
        // A hidden button is reported as null, so a caller never gets a target that isn't on
        // screen.
        return button && button->activeInHierarchy() ? button : nullptr;
    };
    HubProviders::checkCanShowGacha = [] {
        auto* gc = Controller();
        return gc && gc->CheckCanShowGacha();
    };
    HubProviders::checkGacha = [] {
        if (auto* gc = Controller()) gc->CheckGacha();
    };
}

}  // namespace jambry
