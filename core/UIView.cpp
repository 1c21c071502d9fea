#include "core/UIView.h"

#include "engine/Animator.h"
#include "engine/GameObject.h"
#include "engine/ui/CanvasGroup.h"

namespace jambry {

namespace {
void Enter(engine::GameObject* obj, const char* state) {
    if (auto* anim = obj->GetComponent<engine::Animator>()) anim->Play(state, -1, 0.0f);
}

// A closing view takes no taps: its buttons still cover what lies below, but a second tap on a
// buy or claim button while the view animates away does nothing. Undone when the hide ends or is
// cut short, so the view opens again as it was.
class TapsOff {
public:
    explicit TapsOff(engine::GameObject* obj) {
        auto* group = obj->GetComponent<engine::CanvasGroup>();
        if (!group) group = obj->AddComponent<engine::CanvasGroup>();
        if (!group->interactable) return;
        group->interactable = false;
        group_ = engine::Ref<engine::CanvasGroup>(group);
    }
    ~TapsOff() {
        if (auto* g = group_.get()) g->interactable = true;
    }
    TapsOff(const TapsOff&) = delete;
    TapsOff& operator=(const TapsOff&) = delete;

private:
    engine::Ref<engine::CanvasGroup> group_;
};

engine::Routine HideLater(engine::Ref<UIView> view, UIView::HideSteps steps, std::shared_ptr<int> hiding) {
    TapsOff off(view->gameObject());
    if (steps.realtime)
        co_await engine::WaitForSecondsRealtime(steps.delay);
    else
        co_await engine::WaitForSeconds(steps.delay);
    hiding.reset();
    if (!view) co_return;
    if (steps.destroy)
        engine::Destroy(view->gameObject());
    else
        view->gameObject()->SetActive(false);
    if (steps.after) steps.after();
}
}  // namespace

void UIView::ShowWithAppear() {
    if (hiding()) StopRoutine(hideRoutine_);
    gameObject()->SetActive(true);
    BringToFront();
    Enter(gameObject(), "Appear");
}

void UIView::BringToFront() {
    engine::GameObject* self = gameObject();
    engine::GameObject* parent = self->parent();
    if (!parent) return;
    const auto& siblings = parent->children();
    int last = -1;
    for (int i = 0; i < static_cast<int>(siblings.size()); ++i) {
        engine::GameObject* s = siblings[i];
        if (s != self && s->activeSelf() && s->GetComponent<UIView>()) last = i;
    }
    if (last > self->GetSiblingIndex()) self->SetSiblingIndex(last);
}

bool UIView::HideAfterDisappear(HideSteps steps) {
    if (hiding() || !gameObject()->activeInHierarchy()) return false;
    Enter(gameObject(), "Disappear");
    hideRoutine_ = StartRoutine(HideLater(engine::Ref<UIView>(this), std::move(steps), hideToken_));
    return hideRoutine_ != 0;
}

}  // namespace jambry
