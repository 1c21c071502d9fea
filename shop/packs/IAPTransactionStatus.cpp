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
    engine::DontDestroyOnLoad(root);
    root->AddComponent<engine::Canvas>()->sortingOrder = kSortingOrder;
    engine::RectTransform::Stretch(root);
    auto* panel = engine::GameObject::Create("Panel", root);
    engine::RectTransform::Stretch(panel);
    // The shade takes the taps, so nothing below is bought twice while the store works.
    auto* shade = engine::UiBuild::AddImage(panel, "Shade", "popup_shade", {0, 0}, {1080, 1920});
    shade->raycastTarget = true;
    auto* frame = engine::UiBuild::AddImage(panel, "Frame", "shop_status_frame", {0, 0}, {760, 420})->gameObject();
    auto* status = root->AddComponent<IAPTransactionStatus>();
    status->transactionStatus = engine::UiBuild::AddText(frame, "Status", engine::Localization::Get("iap_processing"), {0, 110}, {700, 100}, 60);
    status->buyStatus = engine::UiBuild::AddText(frame, "Detail", "", {0, -60}, {700, 220}, 38);
    status->transactionStatus->color = kInk;
    status->buyStatus->color = kInk;
    status->panel = panel;
    panel->SetActive(false);
    return status;
}

void IAPTransactionStatus::Awake() {
    if (instance_ && instance_.get() != this) {
        engine::Destroy(gameObject());
        return;
    }
    instance_ = engine::Ref<IAPTransactionStatus>(this);
}

void IAPTransactionStatus::OnDestroy() {
    if (instance_.get() == this) instance_ = {};
}

bool IAPTransactionStatus::shown() const {
    auto* p = panel.get();
    return p && p->activeSelf();
}

void IAPTransactionStatus::OpenTransactionOverlay() {
    if (auto* t = transactionStatus.get()) t->text = engine::Localization::Get("iap_processing");
    if (auto* t = buyStatus.get()) t->text = "";
    if (auto* p = panel.get()) p->SetActive(true);
}

void IAPTransactionStatus::ShowStatus(bool isSuccess, const std::string& productId,
                                      platform::PurchaseFailureReason reason) {
    if (autoClose) return;
    if (isSuccess) {
        Hide();
    } else {
        if (auto* t = transactionStatus.get()) t->text = engine::Localization::Get("iap_failed");
        if (!productId.empty())
            if (auto* t = buyStatus.get())
                t->text = std::string(platform::PurchaseFailureReasonName(reason)) +
                          "\n\n" + engine::Localization::Get("iap_double_tap_close");
        if (auto* p = panel.get()) p->SetActive(true);
        autoClose = true;
    }
    timeStamp = engine::Time::time();
}

void IAPTransactionStatus::Hide() {
    if (auto* p = panel.get()) p->SetActive(false);
}

void IAPTransactionStatus::Update() {
    if (!autoClose) return;
    const double now = engine::Time::time();
    if (now - timeStamp > 7) {
        Hide();
        autoClose = false;
    }
    if (engine::Input::GetMouseButtonDown(0)) {
        if (clickTimeStamp >= 0 && now - clickTimeStamp < 0.25) {
            Hide();
            autoClose = false;
        }
        clickTimeStamp = now;
    }
}

}  // namespace jambry
