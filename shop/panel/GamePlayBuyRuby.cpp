/*
 * Builds the in-level ruby popup and decides at its start what the player sees. Template creates
 * ten cards, two for each of five player classes, and Start leaves one of each pair showing, or
 * opens the full shop instead when the player's data says so. The close button and a finished
 * purchase both end in OnHide, which takes the popup off the back stack and destroys it.
 */
#include "shop/panel/GamePlayBuyRuby.h"

#include "core/DataController.h"
#include "core/PlayerClassifyController.h"
#include "core/UIController.h"
#include "engine/Animator.h"
#include "engine/Log.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiBuild.h"
#include "shop/packs/IAPPackHelper.h"
#include "shop/panel/BuyRubyBtnController.h"
#include "shop/panel/ShopBuilder.h"
#include "shop/panel/ShopGamePlayController.h"
#include "shop/panel/ShopEffects.h"

#include <algorithm>
#include <fmt/format.h>

namespace jambry {

void GamePlayBuyRuby::Start() {
    auto* data = DataController::Instance.get();
    if (data && data->isShopGamePlay == 1) {
        // The full shop instead, on its packages tab; this popup shows nothing of its own.
        if (auto* l = Layer0.get()) l->SetActive(false);
        // The shop is looked up or built under this popup's parent, not under the popup itself,
        // because OnHide destroys this object and its children with it.
        engine::GameObject* parent = gameObject()->parent();
        if (auto* shop = ShopGamePlayController::FindOrBuild(parent)) shop->OpenShopPanel(ShopController::kPackagesTab);
        OnHide();
        return;
    }
    if (auto* l = Layer0.get()) l->SetActive(true);
    // The template leaves all cards active, so they are all hidden first and then one is picked
    // from each list.
    for (auto* list : {&firstPacks, &secondPacks})
        for (auto& card : *list)
            if (auto* c = card.get()) c->SetActive(false);
    int cls = 0;
    if (auto* c = PlayerClassifyController::Instance.get()) cls = c->GetPlayerClassifyLevel();
    for (auto* list : {&firstPacks, &secondPacks}) {
        // An empty list must be skipped: its upper bound below would be -1, and std::clamp is
        // undefined when the upper bound is under the lower.
        if (list->empty()) continue;
        // With five cards a class of 7 shows card 4 and a class of -1 shows card 0. Without a
        // classify controller the class stays 0.
        const auto i = static_cast<std::size_t>(std::clamp(cls, 0, static_cast<int>(list->size()) - 1));
        if (auto* c = (*list)[i].get()) c->SetActive(true);
    }
    ShowWithAppear();
}

void GamePlayBuyRuby::OnHide() {
    // Closing can be asked for more than once, by a tap and by a purchase for example; only the
    // first call does the work.
    if (closed_) return;
    closed_ = true;
    // Only the entry the level pushed for this popup goes.
    if (auto* ui = UIController::Instance()) ui->RemoveEntry(UIType::BuyRubyPanel);
    engine::Destroy(gameObject());
}

engine::Template GamePlayBuyRuby::Template() {
    return [](engine::GameObject* parent) {
        auto* root = engine::GameObject::Create("GamePlayBuyRuby", parent);
        engine::RectTransform::Stretch(root);
        root->AddComponent<engine::Animator>("level_popup");
        auto* popup = root->AddComponent<GamePlayBuyRuby>();
        auto* layer = engine::GameObject::Create("Layer0", root);
        engine::RectTransform::Stretch(layer);
        popup->Layer0 = layer;
        engine::UiBuild::AddImage(layer, "Shade", "popup_shade", {0, 0}, {1080, 1920})->raycastTarget = true;
        auto* frame = engine::UiBuild::AddImage(layer, "Frame", "popup_frame", {0, 0}, {960, 900})->gameObject();
        ShopEffects::Ink(engine::UiBuild::AddText(frame, "Title", ShopEffects::Loc("shop_tab_rubies", "Rubies"), {0, 360}, {700, 100}, 60));
        // The cast makes the object's type match the class named in the method pointer. OnHide is
        // virtual, so the override above still runs.
        ShopBuilder::Button(frame, "CloseBtn", "btn_close", {420, 390}, {100, 100}, "", ShopBuilder::Call(static_cast<UIView*>(popup), &UIView::OnHide));
        // Cards are appended in class order, so a card's index in firstPacks or secondPacks is its
        // class; Start relies on that.
        for (int cls = 0; cls < 5; ++cls) {
            const auto products = ShopBuilder::RubyProducts(cls);
            for (int k = 0; k < 2; ++k) {
                // Only the first two products of the class are offered here: ruby1 and ruby2 for
                // class 0, ruby2 and ruby3 for class 3.
                const std::string& id = products[static_cast<std::size_t>(k)];
                auto* card = engine::UiBuild::AddImage(frame, fmt::format("{}Pack{}", k == 0 ? "First" : "Second", cls), "shop_tile",
                                                       {k == 0 ? -220.0f : 220.0f, -40}, {420, 520})->gameObject();
                auto* ruby = card->AddComponent<BuyRubyBtnController>();
                ruby->rubyAmount = IAPPackHelper::GetPackRubyAmount(id);
                // The card closes the popup through this reference, so it must be the root that
                // carries the GamePlayBuyRuby component, not the layer or the frame.
                ruby->rootPanel = root;
                // The picture number follows the product: classes 0 to 2 show pictures 1 and 2,
                // classes 3 and 4 show 2 and 3, in step with RubyProducts.
                engine::UiBuild::AddImage(card, "Icon", fmt::format("shop_ruby_{}", k + (cls >= 3 ? 2 : 1)), {0, 80}, {220, 200})
                    ->raycastTarget = false;
                ShopEffects::Ink(engine::UiBuild::AddText(card, "Amount", std::to_string(ruby->rubyAmount), {0, 210}, {380, 60}, 46));
                ShopBuilder::StoreButton(card, "BuyBtn", id, {0, -170}, {300, 110}, ShopBuilder::Call(ruby, &BuyRubyBtnController::OnClick));
                (k == 0 ? popup->firstPacks : popup->secondPacks).emplace_back(card);
            }
        }
        return root;
    };
}

}  // namespace jambry
