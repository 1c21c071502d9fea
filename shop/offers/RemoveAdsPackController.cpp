/*
 * Builds the remove-ads popup in code and opens it on request. Build stores a template on the
 * controller, OpenPackPanel instantiates it, and the popup's own component then handles buying and
 * closing. OpenPackPanel does not ask ShouldDisplayPack itself, so a caller that must respect an
 * earlier purchase has to check first.
 */
#include "shop/offers/RemoveAdsPackController.h"

#include "core/AudioController.h"
#include "core/DataController.h"
#include "engine/Log.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiBuild.h"
#include "shop/offers/OfferBuild.h"
#include "shop/offers/RemoveAdsPackPanel.h"
#include "shop/packs/CookingIAPButton.h"
#include "shop/packs/IAPPackHelper.h"
#include "shop/panel/ShopBuilder.h"
#include "shop/panel/ShopEffects.h"

#include <fmt/format.h>

namespace jambry {

// Without save data the offer counts as open; only a stored flag of exactly 1 closes it. The shop
// tile uses the same test.
bool RemoveAdsPackController::ShouldDisplayPack() {
    auto* data = DataController::Instance.get();
    return !data || data->RemoveAds() != 1;
}

void RemoveAdsPackController::OpenPackPanel() {
    if (!_panelTemplate) {
        engine::Log::Warning("Remove-ads pack: no popup template");
        return;
    }
    // Falls back to this controller's own object as parent when no canvas was set.
    engine::Instantiate(_panelTemplate, cameraCanvas ? cameraCanvas.get() : gameObject());
    if (auto* audio = AudioController::instance(); audio && !popUpClip.empty()) audio->PlaySfx(popUpClip);
}

engine::Template RemoveAdsPackController::PanelTemplate() {
    return [](engine::GameObject* parent) {
        const std::string id = kPackId;
        auto* root = OfferBuild::PopupRoot(parent, "RemoveAdsPackPanel");
        auto* panel = root->AddComponent<RemoveAdsPackPanel>();
        // Read each time a popup is made and kept on the panel, so the amount in the text below is
        // the amount OnClickBuy grants.
        panel->_rubyAmount = IAPPackHelper::GetPackRubyAmount(id);
        auto* frame = OfferBuild::Frame(root, "Frame", "offer_frame", {960, 1100});
        OfferBuild::Label(frame, "Title", OfferBuild::Loc("remove_ads_pack_title", "No More Ads"), {0, 420}, {800, 110}, 64);
        OfferBuild::Button(frame, "CloseBtn", "btn_close", {420, 490}, {100, 100}, "", OfferBuild::Call(panel, &RemoveAdsPackPanel::OnHide));
        // The art takes no raycasts, so it cannot swallow taps meant for the buttons.
        engine::UiBuild::AddImage(frame, "Art", "offer_no_ads", {0, 140}, {520, 360})->raycastTarget = false;
        OfferBuild::Label(frame, "Contents", fmt::format("No more ads between levels + {} rubies", panel->_rubyAmount), {0, -120},
                          {820, 120}, 42);
        ShopBuilder::StoreButton(frame, "BuyBtn", id, {0, -350}, {440, 140}, OfferBuild::Call(panel, &RemoveAdsPackPanel::OnClickBuy));
        ShopEffects::InkLabels(frame);
        return root;
    };
}

RemoveAdsPackController* RemoveAdsPackController::Build(engine::GameObject* parent, engine::GameObject* cameraCanvas) {
    auto* c = engine::GameObject::Create("RemoveAdsPackController", parent)->AddComponent<RemoveAdsPackController>();
    c->cameraCanvas = cameraCanvas;
    c->_panelTemplate = PanelTemplate();
    return c;
}

}  // namespace jambry
