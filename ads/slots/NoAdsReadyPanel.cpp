/*
 * Builds the popup and runs its one-way closing. The template wires OK to OnHide, which plays the
 * closing animation and hands the object to a routine that destroys it after a wait.
 */
#include "ads/slots/NoAdsReadyPanel.h"

#include "sdk/AdsUi.h"
#include "engine/ui/UiBuild.h"
#include "engine/Animator.h"
#include "engine/Localization.h"
#include "engine/Object.h"
#include "engine/Routine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace jambry {

namespace {

engine::Routine HideLater(engine::Ref<engine::GameObject> obj) {
    // The object can be destroyed by other code during this wait, so the reference is resolved
    // again afterwards instead of holding a raw pointer.
    co_await engine::WaitForSecondsRealtime(NoAdsReadyPanel::kHideWait);
    if (auto* o = obj.get()) engine::Destroy(o, NoAdsReadyPanel::kDestroyDelay);
}

}  // namespace

void NoAdsReadyPanel::Start() {
    if (auto* a = gameObject()->GetComponent<engine::Animator>()) a->Play("Appear");
}

void NoAdsReadyPanel::OnHide() {
    // A second tap while the popup is closing would replay the animation and schedule another
    // destroy. The flag is never cleared, so a panel closes once.
    if (hiding_) return;
    hiding_ = true;
    if (auto* a = gameObject()->GetComponent<engine::Animator>()) a->Play("Disappear");
    StartRoutine(HideLater(engine::Ref<engine::GameObject>(gameObject())));
}

engine::Template NoAdsReadyPanel::Template() {
    return [](engine::GameObject* parent) {
        engine::GameObject* root = AdsUi::PopupRoot(parent, "NoAdsReadyPanel");
        root->AddComponent<engine::Animator>("Popup");
        auto* panel = root->AddComponent<NoAdsReadyPanel>();
        engine::UiBuild::AddImage(root, "Frame", "ads_popup_small", {0, 0}, {860, 560})->raycastTarget = false;
        engine::UiBuild::AddText(root, "Title", engine::Localization::Get("no_video_title"), {0, 170}, {760, 100}, 60);
        engine::UiBuild::AddText(root, "Message", engine::Localization::Get("no_video_message"), {0, 30}, {780, 120}, 36)->color = AdsUi::kInk;
        // The listener holds a checked reference, not the raw panel pointer, and does nothing once
        // the panel is gone.
        engine::Ref<NoAdsReadyPanel> self(panel);
        engine::UiBuild::AddButton(root, "OkBtn", "ads_btn_green", {0, -170}, {320, 120}, engine::Localization::Get("message_ok"))->onClick.AddListener([self] {
            if (auto* p = self.get()) p->OnHide();
        });
        return root;
    };
}

}  // namespace jambry
