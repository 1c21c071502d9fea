// Every picture the shop and its offers show has a file in assets/Sprites/: the hub shop with
// all its tabs, the starter, sale, remove-ads and no-ads popups and icons, the in-level ruby
// popup, the transaction overlay and the store card.
#include "engine/Assets.h"
#include "engine/ui/Image.h"
#include "platform/StoreCard.h"
#include "shop/offers/NoAdsBtnController.h"
#include "shop/offers/NoAdsPanelController.h"
#include "shop/offers/PackPanelController.h"
#include "shop/offers/PacksLogicController.h"
#include "shop/offers/RemoveAdsPackController.h"
#include "shop/offers/StarterPackController.h"
#include "shop/packs/IAPTransactionStatus.h"
#include "shop/panel/GamePlayBuyRuby.h"
#include "shop/panel/ShopBuilder.h"
#include "shop/panel/ShopController.h"
#include "shop/panel/ShopItemBtnController.h"
#include "tests/shop/ShopFixture.h"

#include <filesystem>
#include <set>

namespace {

// Collects picture names from g and everything below it. It never asks whether an object is
// active, so a hidden panel's pictures count too. Empty sprite names are left out, as they would
// be looked up as a file called just ".svg".
void Walk(const engine::GameObject* g, std::set<std::string>& out) {
    for (auto* im : g->GetComponents<engine::Image>())
        if (!im->sprite.empty()) out.insert(im->sprite);
    // An item button keeps further picture names in its own list; reading the images alone would
    // miss those not on show.
    if (auto* item = g->GetComponent<jambry::ShopItemBtnController>())
        for (const auto& s : item->itemSprites) out.insert(s);
    for (auto* ch : g->children()) Walk(ch, out);
}

class ShopSprites : public shoptest::ShopTest {};

}  // namespace

TEST_F(ShopSprites, EveryPictureHasAFile) {
    auto* shop = jambry::ShopBuilder::Build(canvas);
    shop->OpenShopPanel(jambry::ShopController::kRubiesTab);
    // The walk sees only the names set at that moment, so this one is put on a button by hand to
    // be checked whatever tab is open.
    shop->tabButtons.front()->sprite = "shop_tab_on";
    for (int c = 0; c < 5; ++c) engine::Instantiate(shop->rubyPanelTemplates[static_cast<std::size_t>(c)], canvas);
    auto* starter = jambry::StarterPackController::Build(canvas, {0, 0}, canvas);
    for (const auto& t : starter->starterPackPanels) engine::Instantiate(t, canvas);
    auto* sale = jambry::PacksLogicController::Build(canvas, {0, 0}, canvas);
    engine::Instantiate(sale->salePacksLevel1[0], canvas);
    engine::Instantiate(jambry::RemoveAdsPackController::PanelTemplate(), canvas);
    jambry::NoAdsBtnController::Build(canvas, {0, 0}, canvas);
    engine::Instantiate(jambry::NoAdsPanelController::Template(), canvas);
    engine::Instantiate(jambry::GamePlayBuyRuby::Template(), canvas);
    jambry::IAPTransactionStatus::Instance();
    platform::StoreCard::Spawn(*store, store->Products().front());

    std::set<std::string> names;
    // Starts from the roots of each loaded scene, not from the canvas, because the overlay and the
    // store card are made without being given the canvas as parent.
    for (auto& s : world().scenes())
        if (s->isLoaded())
            for (auto* r : s->GetRootGameObjects()) Walk(r, names);
    // Guards against a walk that found next to nothing, which would leave no name to miss and
    // pass.
    ASSERT_GT(names.size(), 20u);
    std::string missing;
    for (const auto& n : names)
        if (!std::filesystem::exists(engine::Assets::Root() / "Sprites" / (n + ".svg"))) missing += " " + n;
    EXPECT_EQ(missing, "");
}
