/*
 * Shows the state of a purchase above the game in one overlay that is built on first use and
 * survives scene changes. OpenTransactionOverlay puts up the processing text with the shade on;
 * ShowPending and ShowStatus then turn it into a short note or a failure message. Two separate
 * timers, run in Update, take these down: confirmedAt for notes, and autoClose with timeStamp for
 * failures. While autoClose is set, further outcomes are ignored so the failure stays readable.
 */
#include "shop/packs/IAPTransactionStatus.h"

#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/Localization.h"
#include "engine/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiBuild.h"

namespace jambry {

IAPTransactionStatus* IAPTransactionStatus::Instance() {
    if (auto* live = instance_.get()) return live;
    auto* root = engine::GameObject::Create("IAPTransactionStatus");
    // A scene change during payment must not remove the overlay, since the store's answer may come
    // after it.
    engine::DontDestroyOnLoad(root);
    root->AddComponent<engine::Canvas>()->sortingOrder = kSortingOrder;
    engine::RectTransform::Stretch(root);
    auto* panel = engine::GameObject::Create("Panel", root);
    engine::RectTransform::Stretch(panel);
    // The shade takes the taps, so nothing below is bought twice while the store works.
    auto* shade = engine::UiBuild::AddImage(panel, "Shade", "popup_shade", {0, 0}, {1080, 1920});
    shade->raycastTarget = true;
    auto* frameImage = engine::UiBuild::AddImage(panel, "Frame", "shop_status_frame", {0, 0}, {760, 420});
    // Lets taps on the frame pass to what lies beneath: the shade while it is on, the game while a
    // note is shown.
    frameImage->raycastTarget = false;
    auto* frame = frameImage->gameObject();
    auto* status = root->AddComponent<IAPTransactionStatus>();
    status->shade = shade->gameObject();
    status->transactionStatus = engine::UiBuild::AddText(frame, "Status", engine::Localization::Get("iap_processing"), {0, 110}, {700, 100}, 60);
    status->buyStatus = engine::UiBuild::AddText(frame, "Detail", "", {0, -60}, {700, 220}, 38);
    status->transactionStatus->color = kInk;
    status->buyStatus->color = kInk;
    status->panel = panel;
    // Only the panel is switched off. The component sits on the root, which stays active so that
    // Update can go on running the timers.
    panel->SetActive(false);
    return status;
}

void IAPTransactionStatus::Awake() {
    // A second copy destroys its own object and leaves the registered one in place.
    if (instance_ && instance_.get() != this) {
        engine::Destroy(gameObject());
        return;
    }
    instance_ = engine::Ref<IAPTransactionStatus>(this);
}

void IAPTransactionStatus::OnDestroy() {
    // The check keeps a destroyed duplicate from clearing the reference to the live overlay.
    if (instance_.get() == this) instance_ = {};
}

bool IAPTransactionStatus::shown() const {
    auto* p = panel.get();
    return p && p->activeSelf();
}

void IAPTransactionStatus::OpenTransactionOverlay(engine::Button::Hold hold) {
    hold_ = std::move(hold);
    if (auto* t = transactionStatus.get()) t->text = engine::Localization::Get("iap_processing");
    if (auto* t = buyStatus.get()) t->text = "";
    if (auto* s = shade.get()) s->SetActive(true);
    if (auto* p = panel.get()) p->SetActive(true);
    // Stops the timer of an earlier note, which would otherwise hide the overlay in the middle of
    // this purchase.
    confirmedAt = -1;
}

std::string IAPTransactionStatus::ReasonText(platform::PurchaseFailureReason reason) {
    const int code = static_cast<int>(reason);
    // Unknown serves as the upper bound: a code below 0 or above it gets Unknown's text. A new
    // reason therefore needs a value below Unknown and its own "iap_reason_" text.
    const int known = static_cast<int>(platform::PurchaseFailureReason::Unknown);
    return engine::Localization::Get("iap_reason_" + std::to_string(code >= 0 && code <= known ? code : known));
}

void IAPTransactionStatus::ShowNote(const char* title, const char* detail) {
    if (auto* t = transactionStatus.get()) t->text = engine::Localization::Get(title);
    if (auto* t = buyStatus.get()) t->text = engine::Localization::Get(detail);
    if (auto* s = shade.get()) s->SetActive(false);  // the game goes on under it
    if (auto* p = panel.get()) p->SetActive(true);
    // Unscaled time lets the note expire even while the game's clock is stopped.
    confirmedAt = engine::Time::unscaledTime();
}

void IAPTransactionStatus::ShowPending() {
    if (autoClose) return;
    ShowNote("iap_pending", "iap_pending_detail");
}

void IAPTransactionStatus::ShowStatus(bool isSuccess, const std::string& productId,
                                      platform::PurchaseFailureReason reason) {
    if (autoClose) return;
    if (isSuccess) {
        ShowNote("iap_done", "iap_done_detail");
    } else {
        // Cancels a running note timer, so it cannot take the failure message down early.
        confirmedAt = -1;
        if (auto* t = transactionStatus.get()) t->text = engine::Localization::Get("iap_failed");
        // Without a product id the detail text is left as it was.
        if (!productId.empty())
            if (auto* t = buyStatus.get())
                t->text = ReasonText(reason) + "\n\n" + engine::Localization::Get("iap_double_tap_close");
        if (auto* s = shade.get()) s->SetActive(true);
        if (auto* p = panel.get()) p->SetActive(true);
        autoClose = true;
    }
    timeStamp = engine::Time::time();
}

void IAPTransactionStatus::Hide() {
    if (auto* p = panel.get()) p->SetActive(false);
    // Gives up the overlay's hold on the pressed button, whichever way the overlay was closed.
    hold_.reset();
}

void IAPTransactionStatus::Update() {
    // A negative confirmedAt means no note is waiting to close.
    if (confirmedAt >= 0 && engine::Time::unscaledTime() - confirmedAt > kConfirmationSeconds) {
        Hide();
        confirmedAt = -1;
    }
    if (!autoClose) return;
    const double now = engine::Time::time();
    if (now - timeStamp > 7) {
        Hide();
        autoClose = false;
    }
    if (engine::Input::GetMouseButtonDown(0)) {
        // Two presses less than 0.25 s apart close the message: 10.0 and 10.2 do, 10.0 and 10.3 do
        // not. The press at 10.3 then counts as the first of a new pair, so another at 10.5 closes
        // it.
        if (clickTimeStamp >= 0 && now - clickTimeStamp < 0.25) {
            Hide();
            autoClose = false;
        }
        clickTimeStamp = now;
    }
}

}  // namespace jambry
