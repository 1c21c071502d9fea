/*
 * Leads the player to one menu button by covering the screen and forwarding a single tap. Start
 * clears the tap target and launches SetUp, which dims the screen, finds the real button, moves
 * the mask and target onto it and only then attaches the tap handler. The tap invokes the real
 * button's click and passes to OnClickChangeState, which hides the visuals and lets Finish destroy
 * the overlay.
 */
#include "shop/skins/CustomerPanelTut.h"

#include "engine/Animator.h"
#include "engine/Log.h"
#include "engine/Time.h"
#include "engine/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiBuild.h"
#include "engine/ui/UiTweens.h"
#include "core/dialogs/DialogBuild.h"

namespace jambry {

void CustomerPanelTut::Start() {
    // Leaves the listener added in SetUp as the only one on the tap target.
    if (!interactBtns.empty())
        if (auto* b = interactBtns[0].get()) b->onClick.RemoveAllListeners();
    canvasCamera = engine::GameObject::FindByName("CanvasCamera");
    // With any other key the overlay does nothing by itself: no routine runs and the target gets
    // no handler.
    if (key != "1") return;
    StartRoutine(SetUp());
}

engine::Routine CustomerPanelTut::SetUp() {
    co_await engine::WaitForSeconds(0.5f);
    if (auto* block = blockObj.get()) engine::UiTweens::Fade(block, 0.8f, 0.1f);
    // As long as the fade, so the dialog comes in 0.6 seconds after the start, over a finished
    // shade.
    co_await engine::WaitForSeconds(0.1f);
    if (auto* d = dialogCanvas.get()) {
        d->SetActive(true);
        if (auto* a = d->GetComponent<engine::Animator>()) a->Play("CharacterAppear", -1, 0.0f);
    }
    // Read from the Ref after the waits, as the object may have gone in the meantime.
    auto* camera = canvasCamera.get();
    engine::GameObject* menuBtn = camera ? camera->Find("btnsContainer/CustomerPanelBtn") : nullptr;
    auto* target = interactBtns.empty() ? nullptr : interactBtns[0].get();
    // Without a button to point at, the shade would go on catching taps with no way to leave, so
    // the overlay removes itself.
    if (!menuBtn || !target) {
        engine::Log::Warning("Customer shop intro: no menu button to point at; the overlay closes");
        engine::Destroy(gameObject());
        co_return;
    }
    // World positions are used because the menu button and the overlay's objects have different
    // parents.
    const engine::Vec3 at = menuBtn->transform().position();
    if (auto* m = mask.get()) m->transform().SetPosition(at);
    target->transform().SetPosition(at);
    engine::Ref<engine::GameObject> menu(menuBtn);
    engine::Ref<CustomerPanelTut> self(this);
    // The real button is invoked first, then the overlay starts to close. Both are held by Ref, so
    // either may be gone by the time of the tap.
    target->onClick.AddListener([menu, self] {
        if (auto* m = menu.get())
            if (auto* b = m->GetComponent<engine::Button>()) b->onClick.Invoke();
        if (auto* t = self.get()) t->OnClickChangeState();
    });
}

void CustomerPanelTut::OnClickChangeState() {
    // Keeps a repeated tap during the closing delay from starting Finish twice; OnEnable clears
    // the flag.
    if (hasClickChangeState) return;
    hasClickChangeState = true;
    engine::Time::SetTimeScale(1);
    for (auto& c : childs)
        if (auto* o = c.get()) o->SetActive(false);
    StartRoutine(Finish());
}

engine::Routine CustomerPanelTut::Finish() {
    // Real time keeps the delay the same whatever the time scale is set to while it runs.
    co_await engine::WaitForSecondsRealtime(delay);
    engine::Time::SetTimeScale(1);
    engine::Destroy(gameObject());  // the last step: the overlay ends
}

engine::Template CustomerPanelTut::Template() {
    return [](engine::GameObject* parent) {
        using engine::UiBuild;
        auto* root = engine::GameObject::Create("CustomerPanelTut", parent);
        engine::RectTransform::Stretch(root);
        auto* tut = root->AddComponent<CustomerPanelTut>();
        auto* block = UiBuild::AddImage(root, "Block", "popup_shade", {0, 0}, {1080, 1920});
        // Catches taps from the first moment, even while still fully transparent, so the hub
        // cannot be used before the pointer appears.
        block->raycastTarget = true;
        block->SetAlpha(0);
        tut->blockObj = block;
        auto* mask = UiBuild::AddImage(root, "Mask", "icon_glow", {0, 0}, {220, 220});
        mask->raycastTarget = false;
        tut->mask = mask->gameObject();
        auto* dialog = UiBuild::AddImage(root, "Dialog", "popup_frame", {0, -520}, {900, 320});
        dialog->raycastTarget = false;
        dialog->gameObject()->AddComponent<engine::Animator>("level_popup");
        DialogBuild::Label(dialog->gameObject(), "Text",
                          DialogBuild::Loc("skin_shop_tut"),
                          {0, 0}, {820, 220}, 40);
        dialog->gameObject()->SetActive(false);
        tut->dialogCanvas = dialog->gameObject();
        auto* tap = UiBuild::AddButton(root, "TapTarget", "", {0, 0}, {160, 160}, "");
        // Invisible but still tappable; the mask, which takes no raycasts, marks the place.
        if (auto* img = tap->GetComponent<engine::Image>()) img->SetAlpha(0);
        tut->interactBtns.push_back(tap);
        tut->childs = {block->gameObject(), mask->gameObject(), dialog->gameObject()};
        return root;
    };
}

}  // namespace jambry
