/*
 * Runs the rating popup, from five stars to the store or a feedback panel. Build creates it
 * hidden, and OnShow resets the stars and registers it with UIController. A star press stores the
 * choice in currentStar and reveals the continue button, which saves the rating and picks the next
 * step. shown_ keeps the registration in OnShow paired with the pop in Close.
 */
#include "hub/popups/RateUsController.h"

#include "core/AudioController.h"
#include "core/FirebaseServiceController.h"
#include "core/UIController.h"
#include "engine/Animator.h"
#include "engine/Log.h"
#include "engine/Preferences.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiBuild.h"
#include "hub/popups/HubPopupBuild.h"
#include "hub/popups/StoreLink.h"

#include <fmt/format.h>

#include <algorithm>

namespace jambry {

namespace {
void Play(engine::GameObject* obj, const char* state) {
    if (!obj) return;
    if (auto* anim = obj->GetComponent<engine::Animator>()) anim->Play(state);
}
}  // namespace

void RateUsController::Spawn(engine::GameObject* parent, bool forceSpawn) {
    // A saved 5 stops the prompt; a lower rating, or none (read as 0), lets it come back.
    // forceSpawn shows it regardless.
    if (engine::PlayerPrefs::GetInt("rating", 0) < 5 || forceSpawn) OnShow(parent);
}

void RateUsController::OnShow(engine::GameObject*) {
    // Showing the popup again while shown_ is set replays and resets it without registering a
    // second time.
    if (!shown_)
        if (auto* ui = UIController::Instance()) ui->SetUIRateGame(this);
    shown_ = true;
    // Read afresh on each show and kept, so that OnHide picks the closing animation that pairs
    // with this opening one.
    rateconfig = FirebaseServiceController::GetRateConfig();
    gameObject()->SetActive(true);
    Play(gameObject(), rateconfig == "0" ? "Appear" : "Appear1");
    if (auto* audio = AudioController::instance(); audio && !popUpClip.empty()) audio->PlaySfx(popUpClip);
    // Hidden until a star is chosen, because continuing needs a rating from 1 to 5.
    if (auto* c = continueBtn.get()) c->SetActive(false);
    if (auto* p = RateusPanel.get()) p->SetActive(true);
    for (auto& s : stars)
        if (auto* o = s.get()) o->SetActive(false);
    currentStar = 0;
}

void RateUsController::OnClickStar(int star) {
    currentStar = std::clamp(star, 1, 5);
    // Lights the stars up to the chosen one: star 3 turns on indexes 0 to 2 and turns off 3 and 4,
    // so a lower second choice also clears stars.
    for (size_t i = 0; i < stars.size(); ++i)
        if (auto* o = stars[i].get()) o->SetActive(static_cast<int>(i) < currentStar);
    if (auto* c = continueBtn.get()) {
        c->SetActive(true);
        Play(c, "BtnAppear");
    }
}

void RateUsController::OnClickContinue() {
    // Without a chosen star nothing is saved, so the 0 set by OnShow never overwrites an earlier
    // rating.
    if (currentStar < 1) return;
    engine::PlayerPrefs::SetInt("rating", currentStar);
    // Ratings of 1 to 4 lead to the feedback panel when there is one; only 5 opens the store.
    if (currentStar < 5) {
        if (auto* f = feedBackPanel.get()) {
            f->SetActive(true);
            Play(f, "Appear");
        } else {
            engine::Log::Info("Rate us: no feedback panel here");
        }
    } else {
        StoreLink::Open(storeUrl);
    }
    Play(gameObject(), "Disappear");
    if (auto* p = RateusPanel.get()) p->SetActive(false);
}

void RateUsController::Close(const char* state) {
    // Pops only what OnShow registered, so a second Close does not take another popup off the
    // stack.
    if (shown_)
        if (auto* ui = UIController::Instance()) ui->PopUiOutStack();
    shown_ = false;
    Play(gameObject(), state);
    if (auto* p = RateusPanel.get()) p->SetActive(false);
}

void RateUsController::OnHide() { Close(rateconfig == "0" ? "Disappear" : "Disappear1"); }

void RateUsController::OnClickLater() { Close("Disappear"); }

void RateUsController::OnClickOpenStore() {
    StoreLink::Open(storeUrl);
    OnHide();
}

RateUsController* RateUsController::Build(engine::GameObject* parent) {
    using B = HubPopupBuild;
    auto* root = engine::GameObject::Create("RateUsPanel", parent);
    engine::RectTransform::Stretch(root);
    root->AddComponent<engine::Animator>("level_popup");
    auto* rate = root->AddComponent<RateUsController>();
    rate->popUpClip = "popup";
    auto* page = B::PopupRoot(root, "Rate");
    rate->RateusPanel = page;
    auto* frame = B::Frame(page, "Frame", {860, 760});
    B::Label(frame, "Title", B::Loc("rate_title", "Do you like the game?"), {0, 280}, {780, 100}, 52);
    for (int i = 0; i < 5; ++i) {
        // Slots stand 150 apart and centred, from x = -300 for i = 0 to 300 for i = 4. The empty
        // star is the button itself, and the full one is a child image that OnClickStar switches.
        auto* slot = B::Button(frame, fmt::format("Star{}", i + 1), "rate_star_empty", {-300.0f + 150.0f * i, 80}, {130, 130}, "",
                               [ref = engine::Ref<RateUsController>(rate), i] {
                                   if (auto* r = ref.get()) r->OnClickStar(i + 1);
                               });
        rate->stars.emplace_back(engine::UiBuild::AddImage(slot->gameObject(), "Full", "icon_star", {0, 0}, {120, 120})->gameObject());
    }
    rate->continueBtn = B::Button(frame, "ContinueBtn", "btn_green", {0, -140}, {420, 130}, B::Loc("rate_continue", "Rate"),
                                  B::Call(rate, &RateUsController::OnClickContinue))
                            ->gameObject();
    B::Button(frame, "LaterBtn", "btn_blue", {0, -290}, {320, 100}, B::Loc("rate_later", "Later"), B::Call(rate, &RateUsController::OnClickLater), 36);
    // Stays inactive until OnShow activates it.
    root->SetActive(false);
    return rate;
}

}  // namespace jambry
