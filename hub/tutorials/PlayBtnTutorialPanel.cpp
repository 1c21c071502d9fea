#include "hub/tutorials/PlayBtnTutorialPanel.h"

#include "core/AudioController.h"
#include "core/DataController.h"
#include "core/ServiceLinks.h"
#include "engine/Localization.h"
#include "engine/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiBuild.h"
#include "hub/map/LevelSelectorController.h"
#include "platform/Analytics.h"
#include "platform/Services.h"

namespace jambry {

engine::Template PlayBtnTutorialPanel::Template() {
    return [](engine::GameObject* parent) {
        auto* root = engine::GameObject::Create("PlayBtnTutorial", parent);
        root->AddComponent<engine::Canvas>()->sortingOrder = 90;
        engine::RectTransform::Stretch(root);
        auto* panel = root->AddComponent<PlayBtnTutorialPanel>();
        panel->popUpClip = "popup";
        auto* shade = engine::UiBuild::AddImage(root, "Shade", "tut_shade", {0, 0}, {1080, 1920});
        shade->raycastTarget = true;
        engine::Ref<PlayBtnTutorialPanel> ref(panel);
        shade->gameObject()->AddComponent<engine::Button>()->onClick.AddListener([ref] {
            if (auto* p = ref.get()) p->OnClick();
        });
        auto* box = engine::UiBuild::AddImage(root, "MessageBox", "tut_textbox", {0, 0}, {860, 260});
        box->raycastTarget = false;
        auto* text = engine::UiBuild::AddText(box->gameObject(), "Text", engine::Localization::Get("tut_play_button"), {0, 0},
                                              {780, 200}, 42);
        text->raycastTarget = false;
        auto* hand = engine::UiBuild::AddImage(root, "Hand", "tut_hand", {0, -700}, {170, 170});
        hand->raycastTarget = false;
        panel->hand = hand->gameObject();
        panel->children = {shade->gameObject(), box->gameObject(), hand->gameObject()};
        for (auto& c : panel->children) c->SetActive(false);
        return root;
    };
}

void PlayBtnTutorialPanel::Start() {
    back_ = BackLock::Hold("play-button pointer");
    StartRoutine(Reveal());
}

engine::Routine PlayBtnTutorialPanel::Reveal() {
    co_await engine::WaitForSeconds(RevealDelay);
    auto* selector = LevelSelectorController::Instance();
    auto* play = selector ? selector->playBtn.get() : nullptr;
    if (!play) {
        // Nothing to point at: give the key back and go.
        engine::Log::Warning("Play-button pointer: no Play button on the level map, skipped");
        engine::Destroy(gameObject());
        co_return;
    }
    if (auto* audio = AudioController::instance(); audio && !popUpClip.empty()) audio->PlaySfx(popUpClip);
    for (auto& c : children)
        if (auto* obj = c.get()) obj->SetActive(true);
    if (auto* h = hand.get()) {
        engine::Vec3 p = play->transform().position();
        h->transform().SetPosition({p.x + 60, p.y - 60, h->transform().position().z});
    }
    shown_ = true;
}

void PlayBtnTutorialPanel::OnClick() {
    if (!shown_) return;
    shown_ = false;
    if (auto* dc = DataController::Instance.get(); dc && ServiceLinks::funnelLog)
        ServiceLinks::funnelLog("Level 1&2", 7, "Play level 2", "", "", dc->PayingType());
    platform::Services::analytics().LogEvent("tut_playbtn_click");
    if (auto* selector = LevelSelectorController::Instance()) selector->OnClickPlay();
    BackLock::Release(back_);
    engine::Destroy(gameObject());
}

}  // namespace jambry
