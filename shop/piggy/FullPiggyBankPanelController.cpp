/*
 * Runs the full-pig sequence as one coroutine, paced by fixed waits and not by events from the
 * animation. Template builds the overlay with its bar and confetti hidden and hands those parts to
 * the component; Init then stores the destination and the callback and starts the coroutine, so a
 * copy that is never given to Init shows a still pig. Parts are fetched again from their refs
 * after a wait, and a missing one only skips its own step. The panel destroys itself at the end
 * and then runs the callback.
 */
#include "shop/piggy/FullPiggyBankPanelController.h"

#include "core/AudioController.h"
#include "engine/SkeletonAnimation.h"
#include "engine/Tween.h"
#include "engine/Tweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiBuild.h"
#include "platform/Analytics.h"
#include "platform/Services.h"

namespace jambry {

void FullPiggyBankPanelController::Init(engine::GameObject* piggyIcon, std::function<void()> callback) {
    PiggyIcon = piggyIcon;
    Callback = std::move(callback);
    StartRoutine(Play());
}

// The three weights sum to 1, so t = 0 gives p0, t = 1 gives p2, and t = 0.5 gives a quarter of
// p0, half of p1 and a quarter of p2.
engine::Vec3 FullPiggyBankPanelController::CalculateQuadraticBezierPoint(float t, engine::Vec3 p0, engine::Vec3 p1,
                                                                       engine::Vec3 p2) {
    const float u = 1 - t;
    return p0 * (u * u) + p1 * (2 * u * t) + p2 * (t * t);
}

engine::Routine FullPiggyBankPanelController::Play() {
    platform::Services::analytics().LogEvent("show_piggy");
    auto pig = [this](const char* name, bool loop) {
        if (auto* p = pigAnim.get()) p->state().SetAnimation(0, name, loop);
    };
    pig("jumpin_x", false);
    co_await engine::WaitForSeconds(1.3f);
    pig("suckindiamond_x", false);
    co_await engine::WaitForSeconds(0.3f);
    // The bar grows from the size it has now to 275 x 42. From the template's 0 x 42, k = 0.5
    // gives a width of 137.5. The tween goes on across the waits below, so it holds a ref and
    // checks it on each call.
    if (auto* bar = progressImg.get()) {
        bar->SetActive(true);
        if (auto* rt = bar->GetComponent<engine::RectTransform>()) {
            engine::Ref<engine::RectTransform> ref(rt);
            const engine::Vec2 from = rt->sizeDelta;
            engine::Tweens::Value(0, 1, 2.0f, [ref, from](float k) {
                if (auto* r = ref.get()) r->sizeDelta = {from.x + (275 - from.x) * k, from.y + (42 - from.y) * k};
            })
                .SetEase(engine::Ease::OutQuint)
                .SetTarget(bar);
        }
    }
    for (int i = 0; i < 10; ++i) {
        if (auto* audio = AudioController::instance(); audio && !IncreaseGoldAudio.empty()) audio->PlaySfx(IncreaseGoldAudio);
        co_await engine::WaitForSeconds(0.02f);
    }
    co_await engine::WaitForSeconds(1.6f);
    if (auto* c = ConfettiBlast.get()) c->SetActive(true);
    pig("jumpin_loop", true);
    if (auto* bar = progressImg.get()) bar->SetActive(false);
    co_await engine::WaitForSeconds(1.0f);
    if (auto* c = ConfettiBlast.get()) c->SetActive(false);
    // Without an icon the target stays the pig's own position, so it only shrinks in place.
    if (auto* p = pigAnim.get()) {
        engine::Vec3 target = p->transform().position();
        if (auto* icon = PiggyIcon.get()) target = icon->transform().position() + engine::Vec3{0, 0.5f, 0};
        engine::Tweens::Move(p->gameObject(), target, 0.75f).SetEase(engine::Ease::OutQuint);
        engine::Tweens::Scale(p->gameObject(), engine::Vec3{0.6f, 0.6f, 1}, 0.75f);
    }
    co_await engine::WaitForSeconds(0.75f + 0.25f);
    // Copied out first, because the member goes away with the component that Destroy removes.
    auto done = Callback;
    engine::Destroy(gameObject());
    if (done) done();
}

engine::Template FullPiggyBankPanelController::Template() {
    return [](engine::GameObject* parent) {
        auto* root = engine::GameObject::Create("FullPiggyBankPanel", parent);
        engine::RectTransform::Stretch(root);
        // The shade takes the taps meant for the hub below; the pig, bar and confetti let them
        // through to it.
        engine::UiBuild::AddImage(root, "Shade", "popup_shade", {0, 0}, {1080, 1920})->raycastTarget = true;
        auto* anim = root->AddComponent<FullPiggyBankPanelController>();
        auto* pig = engine::UiBuild::AddImage(root, "Pig", "piggy_bank", {0, 100}, {480, 440});
        pig->raycastTarget = false;
        anim->pigAnim = pig->gameObject()->AddComponent<engine::SkeletonAnimation>("piggy_bank");
        auto* bar = engine::UiBuild::AddImage(root, "Bar", "bar_yellow", {0, -220}, {0, 42});
        bar->raycastTarget = false;
        bar->gameObject()->SetActive(false);
        anim->progressImg = bar->gameObject();
        auto* confetti = engine::UiBuild::AddImage(root, "Confetti", "piggy_confetti", {0, 200}, {900, 700});
        confetti->raycastTarget = false;
        confetti->gameObject()->SetActive(false);
        anim->ConfettiBlast = confetti->gameObject();
        return root;
    };
}

}  // namespace jambry
