/*
 * Builds a privacy form in code and delivers the player's answer through a callback, once. Open
 * creates the canvas, a main page and a hidden manage page, and wires each button to a method of
 * the form through Bind. Accept and Decline answer at once with fixed values, while Manage swaps
 * the pages so the two flags can be flipped and then saved. All three routes meet in Answer, which
 * destroys the form before it runs the callback. The static current_ follows the form opened last.
 */
#include "core/account/ConsentForm.h"

#include "core/Theme.h"
#include "engine/GameObject.h"
#include "engine/Localization.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiBuild.h"

namespace jambry {

namespace {

using engine::GameObject;
using engine::UiBuild;

// Above every screen and popup.
constexpr int kSortingOrder = 900;
constexpr engine::Color kInk = Theme::kInk;

std::string L(const std::string& key, const char* fallback) { return engine::Localization::GetOr(key, fallback); }

std::string OnOff(bool on) { return on ? L("consent_on", "On") : L("consent_off", "Off"); }

// Takes a pointer to a ConsentForm method and calls it through a weak reference, so a click that
// arrives after the form is destroyed does nothing.
template <class F>
engine::Button* Bind(GameObject* parent, const char* name, const char* sprite, engine::Vec2 pos, engine::Vec2 size,
          const std::string& label, engine::Ref<ConsentForm> form, F f) {
    engine::Button* b = UiBuild::AddButton(parent, name, sprite, pos, size, label, 40);
    b->onClick.AddListener([form, f] {
        if (auto* c = form.get()) (c->*f)();
    });
    return b;
}

}  // namespace

ConsentForm* ConsentForm::Open(Answered answered) {
    GameObject* root = GameObject::Create("ConsentForm");
    // The form outlives scene changes, so loading another scene does not remove it before the
    // player answers.
    engine::DontDestroyOnLoad(root);
    root->AddComponent<engine::Canvas>()->sortingOrder = kSortingOrder;
    engine::RectTransform::Stretch(root);
    auto* form = root->AddComponent<ConsentForm>();
    form->answered_ = std::move(answered);
    current_ = form;
    engine::Ref<ConsentForm> ref(form);

    UiBuild::AddImage(root, "Shade", "popup_shade", {0, 0}, {1080, 1920});
    GameObject* frame = UiBuild::AddImage(root, "Frame", "popup_frame", {0, 0}, {920, 1180})->gameObject();
    UiBuild::AddText(frame, "Title", L("consent_title", "Your privacy"), {0, 480}, {760, 100}, 56)->color = kInk;
    UiBuild::AddImage(frame, "Shield", "consent_shield", {0, 300}, {160, 178})->raycastTarget = false;

    // Main and Manage are sibling containers in one frame, and one is active at a time. The title
    // and shield belong to the frame itself, so they stay visible on both pages.
    form->main_ = GameObject::Create("Main", frame);
    engine::RectTransform::Stretch(form->main_);
    UiBuild::AddText(form->main_, "Text",
                     L("consent_text", "We and our partners use data from this device to show ads that suit you and "
                                       "to learn how the game is played. You can change this later in the settings."),
                     {0, 60}, {800, 280}, 36)
        ->color = kInk;
    Bind(form->main_, "AcceptBtn", "btn_green", {0, -150}, {620, 120}, L("consent_accept", "Accept"), ref,
         &ConsentForm::OnClickAccept);
    Bind(form->main_, "DeclineBtn", "btn_red", {0, -290}, {620, 120}, L("consent_decline", "Decline"), ref,
         &ConsentForm::OnClickDecline);
    Bind(form->main_, "ManageBtn", "btn_blue", {0, -430}, {620, 120}, L("consent_manage", "Manage options"), ref,
         &ConsentForm::OnClickManage);

    form->manage_ = GameObject::Create("Manage", frame);
    engine::RectTransform::Stretch(form->manage_);
    UiBuild::AddText(form->manage_, "AdsText", L("consent_purpose_ads", "Personalised ads"), {-140, 110}, {460, 80}, 38)->color = kInk;
    UiBuild::AddText(form->manage_, "AnalyticsText", L("consent_purpose_analytics", "Game analytics"), {-140, -30},
                     {460, 80}, 38)->color = kInk;
    // These buttons get an empty caption and a separate text child, whose pointer is kept so that
    // ShowToggles can rewrite it after each tap.
    auto* adsToggle =
        Bind(form->manage_, "AdsToggle", "btn_blue", {260, 110}, {240, 110}, "", ref, &ConsentForm::OnClickToggleAds);
    auto* analyticsToggle = Bind(form->manage_, "AnalyticsToggle", "btn_blue", {260, -30}, {240, 110}, "", ref,
                                 &ConsentForm::OnClickToggleAnalytics);
    form->adsLabel_ = UiBuild::AddText(adsToggle->gameObject(), "Label", "", {0, 0}, {220, 90}, 40);
    form->analyticsLabel_ = UiBuild::AddText(analyticsToggle->gameObject(), "Label", "", {0, 0}, {220, 90}, 40);
    Bind(form->manage_, "SaveBtn", "btn_green", {0, -330}, {620, 120}, L("consent_save", "Save choices"), ref,
         &ConsentForm::OnClickSave);
    // The manage page starts hidden. ShowToggles writes through both label pointers without
    // checking them, so it must come after the labels are created.
    form->manage_->SetActive(false);
    form->ShowToggles();
    return form;
}

// Accept and Decline pass fixed values and ignore the flags on the manage page, even if those were
// changed.
void ConsentForm::OnClickAccept() { Answer(ConsentAnswer::Accepted, true, true); }
void ConsentForm::OnClickDecline() { Answer(ConsentAnswer::Declined, false, false); }

void ConsentForm::OnClickManage() {
    main_->SetActive(false);
    manage_->SetActive(true);
}

void ConsentForm::OnClickToggleAds() {
    ads = !ads;
    ShowToggles();
}

void ConsentForm::OnClickToggleAnalytics() {
    analytics = !analytics;
    ShowToggles();
}

// The answer is Managed whatever the flags are. Saving with both untouched sends Managed, false,
// false, which differs from Decline only in the answer value.
void ConsentForm::OnClickSave() { Answer(ConsentAnswer::Managed, ads, analytics); }

bool ConsentForm::managing() const { return manage_ && manage_->activeSelf(); }

void ConsentForm::ShowToggles() {
    adsLabel_->text = OnOff(ads);
    analyticsLabel_->text = OnOff(analytics);
}

void ConsentForm::Answer(ConsentAnswer a, bool personalisedAds, bool analyticsOn) {
    // A second click before the object is gone stops here, so the callback cannot run twice.
    if (done_) return;
    done_ = true;
    // The callback is moved to a local before the form is destroyed, so the call below does not
    // depend on the form's members still existing.
    Answered answered = std::move(answered_);
    engine::Destroy(gameObject());
    if (answered) answered(a, personalisedAds, analyticsOn);
}

void ConsentForm::OnDestroy() {
    // Clears the pointer only if it still names this form. If form B was opened while A existed,
    // current_ is already B, and A's destruction must not erase it.
    if (current_ == this) current_ = nullptr;
}

}  // namespace jambry
