/*
 * Builds the tutorial panel from a table with one row per step. Step turns a row into an inactive
 * object with a GachaTut, filling the references that GachaTut works with, and the template hands
 * these objects to a step machine in table order. The machine begins once all steps exist, and the
 * whole panel is destroyed when it finishes.
 */
#include "rewards/gacha/GachaTutorialBuilder.h"

#include "engine/Animator.h"
#include "engine/GameObject.h"
#include "engine/StepMachine.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiBuild.h"
#include "rewards/RewardPopupBuild.h"
#include "rewards/gacha/GachaTut.h"

#include <fmt/format.h>

namespace jambry {

namespace {

using B = RewardPopupBuild;
using engine::GameObject;
using engine::UiBuild;

struct StepLook {
    const char* key;
    bool pointer;      // the tap target is a hand over a control (else the whole screen)
    const char* text;  // dialog (empty: none)
    float dialogY;
};

// Row order is the order of play. Each key must match a branch in GachaTut::Setup, since a step
// with an unknown key would wire no tap and never end, and it also forms the dialog's text key,
// such as gacha_tut_3.
const StepLook kSteps[] = {
    {"1", true, "Your lucky capsules are here! Tap the gacha to open it.", -300},
    {"2", false, "Each machine takes its own tickets. This shows how many you have and how many a roll costs.", -520},
    {"3", false, "Win levels to earn tickets. Bigger machines hold bigger prizes!", -520},
    {"4", false, "Out of tickets? Watch a short video for free ones.", -520},
    {"5", false, "", 0},
    {"6", true, "", 0},
    {"7", true, "", 0},
    {"8", false, "Every roll gives rubies and a surprise. Come back when you have more tickets!", -520},
};

GameObject* Step(GameObject* root, engine::StepMachine* machine, const StepLook& look) {
    GameObject* obj = GameObject::Create(fmt::format("Step{}", look.key), root);
    engine::RectTransform::Stretch(obj);
    auto* step = obj->AddComponent<GachaTut>();
    step->key = look.key;
    step->delay = 0.2f;
    step->stateMachine = machine;
    auto* shade = UiBuild::AddImage(obj, "Block", "popup_shade", {0, 0}, {1080, 1920});
    // Always there to take the taps meant for what lies below; only dimming steps darken it.
    shade->color.a = 0;
    step->blockObj = shade;
    step->childs.emplace_back(shade->gameObject());
    // Waits above the screen area until Setup moves it over a control, which steps 1, 2 and 6 do.
    // It ignores taps so that it can't block the target.
    auto* mask = UiBuild::AddImage(obj, "Mask", "tut_highlight", {0, 2000}, {240, 240});
    mask->raycastTarget = false;
    step->mask = mask->gameObject();
    step->childs.emplace_back(mask->gameObject());
    // An empty text leaves dialogCanvas null, and ShowDialog then does nothing.
    if (look.text[0]) {
        auto* dialog = UiBuild::AddImage(obj, "Dialog", "tut_textbox", {60, look.dialogY}, {900, 320});
        dialog->raycastTarget = false;
        dialog->gameObject()->AddComponent<engine::Animator>("gacha_tut_dialog");
        UiBuild::AddImage(dialog->gameObject(), "Character", "loading_chef", {-380, 40}, {220, 260})->raycastTarget = false;
        B::Label(dialog->gameObject(), "Text", B::Loc(fmt::format("gacha_tut_{}", look.key), look.text), {80, 0}, {680, 260}, 38);
        dialog->gameObject()->SetActive(false);
        step->dialogCanvas = dialog->gameObject();
        step->childs.emplace_back(dialog->gameObject());
    }
    // Created after the shade and the dialog, so it lies above them and gets the tap first.
    engine::Button* tap;
    if (look.pointer) {
        tap = UiBuild::AddButton(obj, "TapTarget", "tut_hand", {0, 2000}, {160, 160}, "");
    } else {
        tap = UiBuild::AddButton(obj, "TapTarget", "", {0, 0}, {1080, 1920}, "");
        // Transparent, but the image stays to catch taps anywhere on the screen. In step 5 no
        // listener is added, so taps there are swallowed.
        tap->gameObject()->GetComponent<engine::Image>()->color = {0, 0, 0, 0};
    }
    // Must be the first entry, because GachaTut wires its taps to interactBtns[0].
    step->interactBtns.emplace_back(tap);
    step->childs.emplace_back(tap->gameObject());
    if (std::string(look.key) == "2") {
        auto* pointer = UiBuild::AddButton(obj, "Pointer", "tut_hand", {0, 2000}, {140, 140}, "");
        pointer->interactable = false;
        // The hand lies over the full-screen target, so taps have to pass through it to end the
        // step.
        pointer->gameObject()->GetComponent<engine::Image>()->raycastTarget = false;
        step->interactBtns.emplace_back(pointer);
        step->childs.emplace_back(pointer->gameObject());
    }
    if (std::string(look.key) == "5") {
        auto* text = B::Label(obj, "FloatingText", "", {0, 0}, {400, 120}, 72);
        step->floatingText = text;
        step->floatingGroup = text->gameObject()->AddComponent<engine::CanvasGroup>();
        text->gameObject()->SetActive(false);
        // The icons get the panel root as their container and not the step, which is switched off
        // while the panel lives on.
        step->ticketContainer = root;
    }
    // Enabling the object is what starts Setup, so it stays off until its turn.
    obj->SetActive(false);
    return obj;
}

}  // namespace

engine::Template GachaTutorialBuilder::Template() {
    return [](GameObject* parent) {
        GameObject* root = GameObject::Create("GachaTutorial", parent);
        engine::RectTransform::Stretch(root);
        auto* machine = root->AddComponent<engine::StepMachine>();
        for (const auto& look : kSteps) machine->steps.emplace_back(Step(root, machine, look));
        engine::Ref<GameObject> self(root);
        machine->onFinished = [self] {
            if (auto* r = self.get()) engine::Destroy(r);
        };
        // Comes last, when the steps and the finish callback are in place.
        machine->Begin();
        return root;
    };
}

}  // namespace jambry
