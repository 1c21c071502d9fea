/*
 * Shows an ad card, counts its time down and reports once how it ended. Spawn fills in the fields
 * and then calls Build, which makes the controls; Update advances the clock and the text. The
 * Close button and the automatic end both go through Finish, where finished_ lets only the first
 * call act. The flag passed to onClose says whether the full length had run by then.
 */
#include "platform/AdCard.h"

#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiBuild.h"

#include <cmath>
#include <fmt/format.h>

namespace platform {

using engine::GameObject;
using engine::UiBuild;

namespace {

engine::Text* WhiteText(GameObject* parent, const std::string& name, const std::string& text, engine::Vec2 pos,
                        engine::Vec2 size, int fontSize) {
    auto* label = UiBuild::AddText(parent, name, text, pos, size, fontSize);
    label->color = engine::Color::White();
    return label;
}

}  // namespace

AdCard* AdCard::Spawn(AdKind kind, double length, bool autoComplete) {
    GameObject* root = GameObject::Create(fmt::format("AdCard_{}", AdKindFormat(kind)));
    engine::DontDestroyOnLoad(root);
    auto* canvas = root->AddComponent<engine::Canvas>();
    canvas->sortingOrder = kSortingOrder;
    engine::RectTransform::Stretch(root);
    auto* card = root->AddComponent<AdCard>();
    card->kind = kind;
    // A negative, infinite or NaN length becomes 0, and such a card counts as completed from the
    // start.
    card->length = std::isfinite(length) && length > 0 ? length : 0;
    card->autoComplete = autoComplete;
    // Build reads kind and length for its texts, so it must follow the assignments. Nothing
    // finishes the card in here, not even a length of 0, so the caller can still set onClose on
    // the returned card.
    card->Build();
    return card;
}

void AdCard::Build() {
    GameObject* root = gameObject();
    engine::Ref<AdCard> self(this);
    // The shade takes every tap that misses the card, so nothing of the game below reacts.
    auto* shade = UiBuild::AddImage(root, "Shade", "", {0, 0}, {1080, 1920});
    shade->color = {0.05f, 0.05f, 0.08f, 0.92f};
    GameObject* panel = UiBuild::AddImage(root, "Panel", "ad_card_panel", {0, 40}, {920, 1300})->gameObject();
    WhiteText(panel, "Title", AdKindTitle(kind), {0, 540}, {820, 110}, 64);
    WhiteText(panel, "Sponsor", "Sponsored", {0, 450}, {820, 60}, 36);
    auto* art = UiBuild::AddImage(panel, "Art", "ad_card_art", {0, 60}, {720, 640});
    auto* body = art->gameObject()->AddComponent<engine::Button>();
    body->onClick.AddListener([self] {
        if (auto* c = self.get()) c->Click();
    });
    countdown_ = WhiteText(panel, "Countdown", CountdownText(kind, length), {0, -360}, {820, 90}, 52);
    auto* close = UiBuild::AddImage(panel, "CloseBtn", "ad_card_close", {0, -520}, {400, 130});
    WhiteText(close->gameObject(), "Label", "Close", {0, 0}, {380, 110}, 52);
    close->gameObject()->AddComponent<engine::Button>()->onClick.AddListener([self] {
        if (auto* c = self.get()) c->Close();
    });
}

std::string AdCard::CountdownText(AdKind kind, double secondsLeft) {
    const bool rewarded = kind == AdKind::Rewarded;
    // Written as a negation so that NaN also lands here and never reaches the integer cast.
    if (!(secondsLeft > 0)) return rewarded ? "Reward earned" : "Ad finished";
    // Rounds up, so 2.3 s left shows 3. The small allowance absorbs floating-point error:
    // 3.0000001 shows 3, not 4.
    const long long s = static_cast<long long>(std::ceil(secondsLeft - 1e-6));
    // With less than the allowance left the rounding gives 0; the text shows 1 until the time is
    // really up.
    const long long shown = s < 1 ? 1 : s;
    return rewarded ? fmt::format("Reward in {} s", shown) : fmt::format("Ad ends in {} s", shown);
}

void AdCard::Update() {
    if (finished_) return;
    elapsed_ += engine::Time::unscaledDeltaTime();
    if (countdown_) countdown_->text = CountdownText(kind, length - elapsed_);
    if (autoComplete && completed()) Finish(true);
}

// Closing early is allowed and reports false; from the moment elapsed_ reaches length it reports
// true.
void AdCard::Close() { Finish(completed()); }

void AdCard::Click() {
    if (!finished_ && onClick) onClick();
}

void AdCard::Finish(bool done) {
    if (finished_) return;
    finished_ = true;
    // The callback is moved out before the card is destroyed, so it does not depend on the card's
    // member. As finished_ is already set, a Close call from inside the callback returns at once.
    auto callback = std::move(onClose);
    engine::Destroy(gameObject());
    if (callback) callback(done);
}

}  // namespace platform
