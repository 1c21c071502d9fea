/*
 * Shows one promotion icon a short while after its scene starts, and keeps the frame hidden until
 * a picture is really in place. Start runs ShowIcon, which picks an element, copies it into
 * adsData and hands it to the inherited LoadPicture; the callback then reveals the frame and
 * reports the show. A tap goes to the inherited OnClickAds, which reads the same adsData.
 */
#include "ads/promo/TindroAdsIcon.h"

#include "sdk/AdsUi.h"
#include "engine/ui/UiBuild.h"
#include "ads/promo/TindroAdsController.h"
#include "core/DataController.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace jambry {

void TindroAdsIcon::Start() { StartRoutine(ShowIcon()); }

engine::Routine TindroAdsIcon::ShowIcon() {
    engine::GameObject* frame = adsImage ? adsImage->gameObject()->parent() : nullptr;
    if (frame) frame->SetActive(false);
    co_await engine::WaitForSeconds(1.5f);
    auto* controller = TindroAdsController::Instance();
    auto element = controller ? TindroAdsController::PickOne(controller->GetAdsElementWithType("1")) : std::nullopt;
    auto* data = DataController::Instance.get();
    if (!element || !data || data->GetLevelState(1, 1) <= 0 || !element->IsAdsAvaiable()) co_return;
    adsData = *element;
    // The load ends later, so the callback holds a Ref and stops if the icon has been destroyed by
    // then.
    engine::Ref<TindroAdsIcon> self(this);
    LoadPicture(adsData, adsImage, [self](bool ok) {
        auto* icon = self.get();
        if (!icon || !ok) return;
        icon->shown_ = true;
        if (auto* img = icon->adsImage.get())
            if (auto* parent = img->gameObject()->parent()) parent->SetActive(true);
        // Event 1 reports a show; OnApplicationPause sends 2 after a tap.
        if (auto* c = TindroAdsController::Instance()) c->UpdateAdsCampaign(icon->adsData.id, 1, TypeNumber(icon->adsData));
    });
}

engine::Template TindroAdsIcon::Template() {
    return [](engine::GameObject* parent) {
        auto* holder = engine::GameObject::Create("TindroAdsIcon", parent);
        engine::RectTransform::Place(holder, {0, 0}, {220, 220});
        auto* icon = holder->AddComponent<TindroAdsIcon>();
        // The picture sits inside its own frame object because ShowIcon hides the picture's
        // parent; placed straight under holder, it would switch off the icon component's own
        // object.
        auto* frame = engine::UiBuild::AddImage(holder, "Frame", "promo_icon_frame", {0, 0}, {220, 220});
        auto* picture = engine::UiBuild::AddImage(frame->gameObject(), "Icon", "promo_placeholder", {0, 0}, {190, 190});
        picture->preserveAspect = true;
        engine::Ref<TindroAdsIcon> self(icon);
        picture->gameObject()->AddComponent<engine::Button>()->onClick.AddListener([self] {
            if (auto* i = self.get()) i->OnClickAds();
        });
        icon->adsImage = picture;
        return holder;
    };
}

}  // namespace jambry
