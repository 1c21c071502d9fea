/*
 * Shows slot 1 of the controller's ad store as a small tappable picture. Template builds the
 * objects and wires the tap, Start launches ShowIcon, and ShowIcon waits, fetches the entry and
 * has the controller show it. The entry is kept in adsData, which OnClickIcon reads later, so taps
 * do nothing until an entry was found.
 */
#include "sdk/inhouse/VarkelAdsIcon.h"

#include "sdk/AdsUi.h"
#include "engine/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "platform/Device.h"
#include "platform/Services.h"
#include "sdk/inhouse/AdInhouseController.h"
#include "sdk/inhouse/VarkelAds.h"

namespace jambry {

void VarkelAdsIcon::Start() { StartRoutine(ShowIcon()); }

engine::Routine VarkelAdsIcon::ShowIcon() {
    if (iconBackground) iconBackground->SetActive(false);
    co_await engine::WaitForSecondsRealtime(static_cast<float>(delay));
    // Looked up only after the wait, because the controller may come or go during the delay.
    auto* controller = AdInhouseController::Instance();
    if (!controller) co_return;
    adsData = controller->adsStore.GetAdsData(1);
    if (!adsData) {
        if (iconBackground) iconBackground->SetActive(false);
        // The load is only started here and the routine ends, so this run leaves the background
        // hidden.
        controller->LoadAds(1);
        co_return;
    }
    // The callback holds these two references instead of this, so it does not depend on the icon
    // component still existing.
    engine::Ref<engine::Image> image = adsImage;
    engine::Ref<engine::GameObject> background = iconBackground;
    controller->ShowAd(1, [image, background](const VarkelAdsData& entry) {
        if (!entry.IsAdsAvaiable()) {
            if (background) background->SetActive(false);
            return;
        }
        LoadPicture(entry, image);
        if (background) background->SetActive(true);
    });
}

void VarkelAdsIcon::OnClickIcon() {
    if (!adsData) return;
    // The click is reported before the link is checked, so a tap on an ad with a refused link is
    // reported too.
    VarkelAds::ActionAds(ActionAdsData::AdsActionType::Click, adsData->type, adsData->id);
    if (!AdInhouseController::IsAllowedLink(adsData->urlRedirect)) {
        engine::Log::Warning("House ad: the icon's link is not http(s); not opened");
        return;
    }
    platform::Services::device().OpenLink(adsData->urlRedirect);
}

engine::Template VarkelAdsIcon::Template(engine::Vec2 pos) {
    return [pos](engine::GameObject* parent) {
        auto* holder = engine::GameObject::Create("VarkelAdsIcon", parent);
        engine::RectTransform::Place(holder, pos, {200, 200});
        auto* icon = holder->AddComponent<VarkelAdsIcon>();
        engine::Ref<VarkelAdsIcon> self(icon);
        auto* frame = AdsUi::AddImage(holder, "IconBackground", "promo_icon_frame", {0, 0}, {200, 200});
        icon->iconBackground = frame->gameObject();
        auto* picture = AdsUi::AddImage(frame->gameObject(), "Picture", "promo_placeholder", {0, 0}, {170, 170});
        picture->preserveAspect = true;
        picture->gameObject()->AddComponent<engine::Button>()->onClick.AddListener([self] {
            if (auto* v = self.get()) v->OnClickIcon();
        });
        icon->adsImage = picture;
        return holder;
    };
}

}  // namespace jambry
