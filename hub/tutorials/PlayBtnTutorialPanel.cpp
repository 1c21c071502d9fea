/*
 * Waits on the level map, then puts a ring on the Play button and turns its tap into a start of
 * the selected level. Start takes the back key and begins the routine; the routine shows the page
 * and sets shown_, which OnClick needs before it acts.
 */
#include "hub/tutorials/PlayBtnTutorialPanel.h"

#include "core/DataController.h"
#include "core/ServiceLinks.h"
#include "engine/Log.h"
#include "hub/detail/DetailPanelController.h"
#include "hub/map/LevelSelectorController.h"
#include "kitchen/tutorials/PointerPageBuilder.h"
#include "platform/Analytics.h"
#include "platform/Services.h"

namespace jambry {

engine::Template PlayBtnTutorialPanel::Template() {
    return [](engine::GameObject* parent) {
        auto* root = PointerPageBuilder::Root(parent, "PlayBtnTutorial");
        auto* panel = root->AddComponent<PlayBtnTutorialPanel>();
        engine::Ref<PlayBtnTutorialPanel> ref(panel);
        auto page = PointerPageBuilder::AddPage(root, "Page", "tut_play_button", {0, 0}, {0, -700}, [ref] {
            if (auto* p = ref.get()) p->OnClick();
        });
        panel->focus = page.tap;
        panel->hand = page.hand;
        panel->children = {page.root};
        panel->ShowChildren(false);
        return root;
    };
}

void PlayBtnTutorialPanel::Start() {
    LockBack("play-button pointer");
    StartRoutine(Reveal());
}

engine::Routine PlayBtnTutorialPanel::Reveal() {
    co_await engine::WaitForSeconds(RevealDelay);
    // A missing selector and a selector without a Play button both leave play null and take the
    // same way out.
    auto* selector = LevelSelectorController::Instance();
    auto* play = selector ? selector->playBtn.get() : nullptr;
    if (!play) {
        // Nothing to point at: give the key back and go.
        engine::Log::Warning("Play-button pointer: no Play button on the level map, skipped");
        engine::Destroy(gameObject());
        co_return;
    }
    DetailPanelController::SetCanShowHand(false);
    PlaySound(popUpClip);
    ShowChildren(true);
    PlaceOver(focus.get(), play);
    shown_ = true;
}

void PlayBtnTutorialPanel::OnClick() {
    // shown_ is tested first, so an early tap does not reach BeginClose and the panel stays open.
    if (!shown_ || !BeginClose()) return;
    // The funnel step needs the data controller, for the paying type, and a linked logger; if one
    // is missing it is skipped and the tap goes on.
    if (auto* dc = DataController::Instance.get(); dc && ServiceLinks::funnelLog)
        ServiceLinks::funnelLog("Level 1&2", 7, "Play level 2", "", "", dc->PayingType());
    DetailPanelController::SetCanShowHand(true);
    platform::Services::analytics().LogEvent("tut_playbtn_click");
    if (auto* selector = LevelSelectorController::Instance()) selector->OnClickPlay();
    UnlockBack();
    engine::Destroy(gameObject());
}

}  // namespace jambry
