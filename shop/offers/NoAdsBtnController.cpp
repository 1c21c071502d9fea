/*
 * Start decides once per load whether the button shows, a tap spawns the panel template, and the
 * panel reaches back through Instance to hide the button after a reward or purchase.
 */
#include "shop/offers/NoAdsBtnController.h"

#include "core/DataController.h"
#include "engine/Preferences.h"
#include "engine/ui/Button.h"
#include "shop/offers/NoAdsPanelController.h"
#include "shop/offers/OfferBuild.h"

namespace jambry {

void NoAdsBtnController::Awake() { Instance = engine::Ref<NoAdsBtnController>(this); }
void NoAdsBtnController::OnDestroy() {
    // Clears Instance only if it still points here, so a late destroy cannot wipe out a newer
    // button's registration.
    if (Instance.get() == this) Instance = {};
}

void NoAdsBtnController::Start() {
    auto* data = DataController::Instance.get();
    if (!data || data->RemoveAds() == 1) {
        OnHide();
        return;
    }
    const double now = DataController::NowUtc();
    // With no stored video time the default is now, so the elapsed time is about zero and only
    // canShowRemoveAds can show the button.
    const double last = engine::PlayerPrefs::GetFloat(NoAdsPanelController::kVideoKey, static_cast<float>(now));
    gameObject()->SetActive(data->gameData.canShowRemoveAds == 1 || now - last >= 86400);
}

void NoAdsBtnController::OnClickShowNoAdsPanel() {
    if (noAdsPanel) engine::Instantiate(noAdsPanel, overlayCanvas ? overlayCanvas.get() : gameObject()->parent());
}

void NoAdsBtnController::OnHide() { gameObject()->SetActive(false); }

NoAdsBtnController* NoAdsBtnController::Build(engine::GameObject* parent, engine::Vec2 pos, engine::GameObject* overlay) {
    auto* btn = OfferBuild::Button(parent, "NoAdsBtn", "icon_no_ads", pos, {150, 150}, "", {});
    auto* c = btn->gameObject()->AddComponent<NoAdsBtnController>();
    btn->onClick.AddListener(OfferBuild::Call(c, &NoAdsBtnController::OnClickShowNoAdsPanel));
    c->overlayCanvas = overlay;
    c->noAdsPanel = NoAdsPanelController::Template();
    return c;
}

}  // namespace jambry
