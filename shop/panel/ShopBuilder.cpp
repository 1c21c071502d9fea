/*
 * Builds the shop's object tree in code, for the home screen and for a level, and supplies the
 * buttons, sprites and product lists that other shop screens share. Build lays out the frame, the
 * tab heads and the panels, and hands each part to the ShopController, which it returns with the
 * whole tree still inactive. Money tiles go through StoreButton, which runs their grant on a
 * completed purchase, while booster tiles use a plain button. The ruby tab is stored as one
 * template per player class, to be made later. Tabs added with AddTab must be registered before
 * Build, which reads the shared list while it runs.
 */
#include "shop/panel/ShopBuilder.h"

#include "core/DataController.h"
#include "core/TextParse.h"
#include "core/scenes/MainMenuScene.h"
#include "engine/Localization.h"
#include "engine/Animator.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiBuild.h"
#include "shop/offers/RemoveAdsPackInShop.h"
#include "shop/packs/CookingIAPButton.h"
#include "shop/packs/IAPPackHelper.h"
#include "shop/panel/ShopController.h"
#include "shop/panel/ShopGamePlayController.h"
#include "shop/panel/ShopEffects.h"
#include "shop/panel/ShopItemBtnController.h"
#include "shop/panel/ShopPackController.h"
#include "shop/panel/ShopRemoveAds.h"
#include "shop/panel/ShopRubyBtnController.h"
#include "shop/panel/ShopVideoController.h"

#include <fmt/format.h>

#include <algorithm>

namespace jambry {

using engine::GameObject;
using engine::UiBuild;
using engine::Vec2;

namespace {

// The list is a local static, made at the first call, so AddTab works even from another file's
// static initialiser.
std::vector<ShopBuilder::Tab>& Tabs() {
    static std::vector<ShopBuilder::Tab> tabs;
    return tabs;
}

// Product ids are written in this file as bare suffixes. The full id with the prefix is what the
// pack table and the store button are asked for.
std::string Id(const char* suffix) { return std::string(ShopBuilder::kProductPrefix) + suffix; }

// A label in the tiles' dark ink; on a button (ink false) it stays white.
engine::Text* Label(GameObject* parent, const std::string& name, const std::string& text, Vec2 pos, Vec2 size, int font,
                    bool ink = true) {
    auto* t = UiBuild::AddText(parent, name, text, pos, size, font);
    return ink ? ShopEffects::Ink(t) : t;
}

GameObject* Tile(GameObject* parent, const std::string& name, const char* sprite, Vec2 pos, Vec2 size) {
    auto* img = UiBuild::AddImage(parent, name, sprite, pos, size);
    // The background takes no taps; the buttons placed on the tile do.
    img->raycastTarget = false;
    return img->gameObject();
}

std::string Contents(int rubies, const std::vector<int>& ids, const std::vector<int>& counts) {
    int units = 0;
    // Counts pair with ids by index up to the shorter list, and a negative count adds nothing:
    // counts of 2, -1 and 3 for three ids make 5 units. With no units the text names the rubies
    // alone.
    for (std::size_t i = 0; i < std::min(ids.size(), counts.size()); ++i) units += std::max(0, counts[i]);
    if (units > 0)
        return TextParse::FormatIndexed(engine::Localization::Get("shop_contents_with_boosters"),
                                        {std::to_string(rubies), std::to_string(units)});
    return TextParse::FormatIndexed(engine::Localization::Get("shop_contents_rubies"), {std::to_string(rubies)});
}

// A package tile: rubies and boosters for money.
void PackTile(GameObject* panel, const char* suffix, const std::string& title, Vec2 pos, const char* icon) {
    const std::string id = Id(suffix);
    GameObject* tile = Tile(panel, std::string("Pack_") + suffix, "shop_tile_wide", pos, {920, 280});
    auto* pack = tile->AddComponent<ShopPackController>();
    // The controller gets its amounts here, while the tile is built, so a pack table loaded later
    // does not change a tile that already stands.
    pack->rubyAmount = IAPPackHelper::GetPackRubyAmount(id);
    pack->itemIds = IAPPackHelper::GetPackItemIds(id);
    pack->itemCounts = IAPPackHelper::GetPackItemAmounts(id);
    pack->rubyPropTemplate = FlyingIconTemplate("ruby");
    pack->itemPropTemplate = FlyingIconTemplate("icon_item");
    auto* iconImg = UiBuild::AddImage(tile, "Icon", icon, {-330, 0}, {220, 220});
    iconImg->raycastTarget = false;
    // The tile has a single picture, so rubies and items are both given the same icon object.
    pack->rubyIcon = iconImg->gameObject();
    pack->itemIcon = iconImg->gameObject();
    Label(tile, "Title", title, {-30, 60}, {380, 70}, 44);
    // The text is made from the controller's own fields, not from a second lookup, so it has to
    // come after they are filled in.
    Label(tile, "Contents", Contents(pack->rubyAmount, pack->itemIds, pack->itemCounts), {-30, -40}, {380, 110}, 32);
    ShopBuilder::StoreButton(tile, "BuyBtn", id, {300, 0}, {260, 120}, ShopBuilder::Call(pack, &ShopPackController::OnClickBuy));
}

// Places two separate products: the pack that also brings rubies, and the plain removal of ads.
// The caller gives each its position, and each tile has its own controller and grant handler.
void RemoveAdsTiles(GameObject* panel, Vec2 packAt, Vec2 removeAt) {
    {
        const std::string id = Id("removeadpack");
        GameObject* tile = Tile(panel, "RemoveAdsPack", "shop_tile_wide", packAt, {920, 280});
        auto* offer = tile->AddComponent<RemoveAdsPackInShop>();
        offer->tileRoot = tile;
        offer->rubyAmount = IAPPackHelper::GetPackRubyAmount(id);
        offer->rubyPropTemplate = FlyingIconTemplate("ruby");
        auto* icon = UiBuild::AddImage(tile, "Icon", "shop_no_ads", {-330, 0}, {220, 220});
        icon->raycastTarget = false;
        offer->rubyIcon = icon->gameObject();
        Label(tile, "Title", ShopEffects::Loc("shop_remove_ads_pack", "No Ads + Rubies"), {-30, 60}, {380, 70}, 44);
        Label(tile, "Contents", TextParse::FormatIndexed(engine::Localization::Get("shop_contents_no_ads"), {std::to_string(offer->rubyAmount)}), {-30, -40}, {380, 110}, 32);
        // The handler belongs to the base class ShopRubyBtnController, so the offer is cast to it
        // to match the method pointer.
        ShopBuilder::StoreButton(tile, "BuyBtn", id, {300, 0}, {260, 120},
                                 ShopBuilder::Call(static_cast<ShopRubyBtnController*>(offer), &ShopRubyBtnController::OnClickBuyRuby));
    }
    {
        const std::string id = Id("removead");
        GameObject* tile = Tile(panel, "RemoveAds", "shop_tile_wide", removeAt, {920, 280});
        auto* remove = tile->AddComponent<ShopRemoveAds>();
        UiBuild::AddImage(tile, "Icon", "shop_no_ads", {-330, 0}, {220, 220})->raycastTarget = false;
        Label(tile, "Title", ShopEffects::Loc("shop_remove_ads", "Remove Ads"), {-30, 60}, {380, 70}, 44);
        Label(tile, "Contents", ShopEffects::Loc("shop_remove_ads_text", "No ads between levels"), {-30, -40}, {380, 110}, 32);
        ShopBuilder::StoreButton(tile, "BuyBtn", id, {300, 0}, {260, 120}, ShopBuilder::Call(remove, &ShopRemoveAds::OnBtnBuyClick));
    }
}

void BoosterTile(GameObject* panel, int itemId, Vec2 pos) {
    GameObject* tile = Tile(panel, fmt::format("Item{}", itemId), "shop_tile", pos, {290, 370});
    auto* item = tile->AddComponent<ShopItemBtnController>();
    item->itemId = itemId;
    // The order matters: index 0 is the locked picture and index 1 the normal one. The icon and
    // the flying icon below both take index 1.
    item->itemSprites = {ShopBuilder::LockedItemSprite(itemId), ShopBuilder::ItemSprite(itemId)};
    auto* icon = UiBuild::AddImage(tile, "Icon", item->itemSprites[1], {0, 60}, {170, 170});
    icon->raycastTarget = false;
    item->itemIcon = icon;
    item->itemProp = FlyingIconTemplate(item->itemSprites[1]);
    // The zero only fills the space; the label is handed to the controller, which owns the tile's
    // changing texts.
    item->itemCount = Label(tile, "Count", "0", {95, 145}, {90, 50}, 34);
    ShopBuilder::Button(tile, "InfoBtn", "shop_info", {-105, 145}, {60, 60}, "", ShopBuilder::Call(item, &ShopItemBtnController::OnClickInfo));
    // A plain button, not a StoreButton: boosters are paid for in rubies, so the tap goes straight
    // to OnClickBuy with no store purchase in between.
    auto* buy = ShopBuilder::Button(tile, "BuyBtn", "btn_green", {0, -120}, {240, 100}, "",
                                    ShopBuilder::Call(item, &ShopItemBtnController::OnClickBuy));
    item->buyBtn = buy;
    auto* ruby = UiBuild::AddImage(buy->gameObject(), "Ruby", "ruby", {-70, 0}, {56, 56});
    // The ruby lies on top of the button, so it must not catch the taps meant for the button.
    ruby->raycastTarget = false;
    item->rubyIcon = ruby->gameObject();
    // The cost and the word for free are both built on the same button, and the controller gets a
    // reference to each. Both stay white, as they sit on the button and not on the pale tile.
    item->costText = Label(buy->gameObject(), "Cost", "", {30, 0}, {140, 70}, 40, false);
    item->freeCostText = Label(buy->gameObject(), "Free", ShopEffects::Loc("shop_free", "Free"), {0, 0}, {220, 70}, 40, false)->gameObject();
    // The portion comes from the controller's constant, so the label follows when that number is
    // changed.
    Label(tile, "Portion", fmt::format("x{}", ShopItemBtnController::kPortion), {0, -40}, {200, 50}, 32);
    // The tip over the tile's upper part, shown by the info button until the next tap.
    auto* bubble = UiBuild::AddImage(tile, "Tooltip", "tut_bubble", {0, 70}, {280, 200});
    // The tip lies over the info button as well, so taps have to pass through it.
    bubble->raycastTarget = false;
    Label(bubble->gameObject(), "Text", ShopEffects::Loc(fmt::format("shop_tip_{}", itemId), ""), {0, 0}, {250, 170}, 28);
    // Hidden only after its text is added; the controller keeps the reference with which to show
    // it.
    bubble->gameObject()->SetActive(false);
    item->tooltip = bubble->gameObject();
}

GameObject* RubyTabObject(GameObject* parent, int playerClass) {
    GameObject* tab = GameObject::Create("RubyPanel", parent);
    engine::RectTransform::Place(tab, {0, 0}, {960, 1240});
    const auto products = ShopBuilder::RubyProducts(playerClass);
    // Stops at four because the grid has four places; a shorter product list just leaves places
    // empty.
    for (std::size_t i = 0; i < products.size() && i < 4; ++i) {
        const std::string& id = products[i];
        // Two columns by two rows: products 0 and 1 stand at x -235 and 235 on the upper row (y
        // 330), products 2 and 3 at the same x on the lower one (y -110).
        Vec2 pos{i % 2 == 0 ? -235.0f : 235.0f, i < 2 ? 330.0f : -110.0f};
        GameObject* tile = Tile(tab, fmt::format("Ruby{}", i + 1), "shop_tile", pos, {450, 420});
        auto* ruby = tile->AddComponent<ShopRubyBtnController>();
        ruby->rubyAmount = IAPPackHelper::GetPackRubyAmount(id);
        ruby->rubyPropTemplate = FlyingIconTemplate("ruby");
        auto* icon = UiBuild::AddImage(tile, "Icon", fmt::format("shop_ruby_{}", i + 1), {0, 60}, {220, 200});
        icon->raycastTarget = false;
        ruby->rubyIcon = icon->gameObject();
        Label(tile, "Amount", std::to_string(ruby->rubyAmount), {0, 180}, {400, 60}, 46);
        ShopBuilder::StoreButton(tile, "BuyBtn", id, {0, -140}, {300, 110},
                                 ShopBuilder::Call(ruby, &ShopRubyBtnController::OnClickBuyRuby));
    }
    GameObject* video = Tile(tab, "VideoTile", "shop_tile_wide", {0, -470}, {920, 240});
    auto* free = video->AddComponent<ShopVideoController>();
    UiBuild::AddImage(video, "Icon", "shop_video", {-330, 0}, {180, 180})->raycastTarget = false;
    Label(video, "Title", ShopEffects::Loc("shop_free_rubies", "Free rubies"), {-40, 40}, {380, 70}, 44);
    Label(video, "Contents", "2-4", {-40, -40}, {380, 60}, 34);
    auto* watch = ShopBuilder::Button(video, "WatchBtn", "btn_video", {300, 0}, {260, 120}, "",
                                      ShopBuilder::Call(free, &ShopVideoController::OnClickClaim));
    // The controller needs both the button and the label on it, so they are handed over once they
    // exist.
    free->watchBtn = watch;
    free->statusText = Label(watch->gameObject(), "Status", ShopEffects::Loc("shop_watch_video", "Watch"), {0, 0}, {240, 80}, 38, false);
    return tab;
}

// The tiles of the level's shop report their purchases as in-level ones.
void MarkInLevel(GameObject* root) {
    // The argument asks for inactive children too, since a tab's panel may already be switched off
    // when this runs.
    for (auto* t : root->GetComponentsInChildren<ShopRubyBtnController>(true)) t->isInGame = true;
    for (auto* t : root->GetComponentsInChildren<ShopPackController>(true)) t->isInGame = true;
}

}  // namespace

// Adds to the end without looking for duplicates, and the order of the calls is the order of the
// tabs. A shop that is already built keeps the tabs it has.
void ShopBuilder::AddTab(Tab tab) { Tabs().push_back(std::move(tab)); }
void ShopBuilder::ClearTabs() { Tabs().clear(); }

std::string ShopBuilder::ItemSprite(int itemId) {
    switch (itemId) {
        case 100000: return "booster_anti_overcook";
        case 100100: return "item_add_customers";
        case 100200: return "item_add_seconds";
        case 100300: return "item_second_chance";
        case 101000: return "booster_pudding";
        case 102000: return "booster_ice_cream";
        case 110000: return "booster_double_coin";
        case 120000: return "booster_instant_cook";
        case 130000: return "booster_auto_serve";
        // An unknown id gets the general item picture, so a new booster shows that until it has a
        // case here.
        default: return "icon_item";
    }
}

// Each sprite that ItemSprite can return needs a twin with this ending, the general one included:
// an unknown id gives "icon_item_locked".
std::string ShopBuilder::LockedItemSprite(int itemId) { return ItemSprite(itemId) + "_locked"; }

std::string ShopBuilder::PriceLabel(const std::string& productId) {
    // Two decimals whatever the price, so 4.5 is shown as "$4.50". StoreButton uses this as the
    // first text on its price label.
    return fmt::format("${:.2f}", IAPPackHelper::GetPackPrice(productId));
}

// Return at least two ids for any class: GamePlayBuyRuby reads the first two without a check, and
// the ruby tab shows up to four. The order here is the order of the tiles.
std::vector<std::string> ShopBuilder::RubyProducts(int playerClass) {
    // Paying players (classes 3 and 4) see the larger packs.
    if (playerClass >= 3) return {Id("ruby2"), Id("ruby3"), Id("ruby4"), Id("ruby5")};
    return {Id("ruby1"), Id("ruby2"), Id("ruby3"), Id("ruby4")};
}

engine::Template ShopBuilder::RubyTab(int playerClass) {
    // The class is captured by value because the template runs later, after this call has
    // returned.
    return [playerClass](GameObject* parent) { return RubyTabObject(parent, playerClass); };
}

engine::Button* ShopBuilder::Button(GameObject* parent, const std::string& name, const std::string& sprite, Vec2 pos,
                                    Vec2 size, const std::string& label, std::function<void()> onClick, int fontSize) {
    auto* b = UiBuild::AddButton(parent, name, sprite, pos, size, label, fontSize);
    b->onClick.AddListener(std::move(onClick));
    return b;
}

// The grant hangs on onPurchaseComplete and not on the button's click, so a tap alone gives
// nothing.
CookingIAPButton* ShopBuilder::StoreButton(GameObject* parent, const std::string& name, const std::string& productId,
                                           Vec2 pos, Vec2 size, std::function<void()> grant) {
    auto* b = UiBuild::AddButton(parent, name, "btn_green", pos, size, "");
    // The button's own label stays empty. The price is a separate text, so that CookingIAPButton
    // can hold a reference to it.
    auto* price = UiBuild::AddText(b->gameObject(), "Price", PriceLabel(productId), {0, 0}, {size.x - 20, size.y - 20}, 42);
    auto* iap = b->gameObject()->AddComponent<CookingIAPButton>();
    iap->productId = productId;
    iap->priceTextTMP = price;
    iap->onPurchaseComplete.AddListener(std::move(grant));
    return iap;
}

ShopController* ShopBuilder::Build(GameObject* parent, bool inLevel) {
    GameObject* root = GameObject::Create(inLevel ? "ShopGamePlay" : "ShopPanel", parent);
    engine::RectTransform::Stretch(root);
    root->AddComponent<engine::Animator>("level_popup");
    // The in-level shop is a subclass, so the rest of the method fills either kind through the
    // base pointer.
    ShopController* shop = inLevel ? root->AddComponent<ShopGamePlayController>() : root->AddComponent<ShopController>();
    GameObject* panel = GameObject::Create("Panel", root);
    engine::RectTransform::Stretch(panel);
    shop->shopPanel = panel;
    // The shade covers the screen behind the frame and takes taps, so they do not reach what lies
    // below the shop.
    UiBuild::AddImage(panel, "Shade", "popup_shade", {0, 0}, {1080, 1920})->raycastTarget = true;
    GameObject* frame = UiBuild::AddImage(panel, "Frame", "popup_frame", {0, -20}, {1020, 1640})->gameObject();
    Label(frame, "Title", ShopEffects::Loc("shop_title", "Shop"), {0, 740}, {700, 100}, 64);
    Button(frame, "CloseBtn", "btn_close", {450, 750}, {100, 100}, "", Call(shop, &ShopController::OnClickClose));

    struct Head {
        std::string name, key, fallback;
    };
    std::vector<Head> heads{{"PackagesTab", "shop_tab_packs", "Packs"},
                            {"BoostersTab", "shop_tab_boosters", "Boosters"},
                            {"RubiesTab", "shop_tab_rubies", "Rubies"}};
    // Added tabs follow the three fixed ones and are named by their place, so the first of them is
    // "Tab4".
    for (const auto& t : Tabs()) heads.push_back({"Tab" + std::to_string(heads.size() + 1), t.labelKey, t.label});
    // The heads share 960 units evenly. Three heads are 320 wide, with centres at -320, 0 and 320;
    // each button is drawn 16 narrower to leave a gap.
    const float width = 960.0f / static_cast<float>(heads.size());
    for (std::size_t i = 0; i < heads.size(); ++i) {
        // Tabs are numbered from 1, so the first head calls Init(1) and the first added tab
        // Init(4).
        const int index = static_cast<int>(i) + 1;
        // The handler holds a Ref and tests it at the tap, so a shop that has been destroyed is
        // not called through a dangling pointer.
        engine::Ref<ShopController> ref(shop);
        auto* b = Button(frame, heads[i].name, "shop_tab", {-480.0f + width * (static_cast<float>(i) + 0.5f), 620},
                         {width - 16, 100}, ShopEffects::Loc(heads[i].key, heads[i].fallback),
                         [ref, index] {
                             if (auto* s = ref.get()) s->Init(index);
                         },
                         heads.size() > 3 ? 34 : 40);
        // Kept in the order of the heads, so the image of tab n is at index n - 1.
        shop->tabButtons.emplace_back(b->GetComponent<engine::Image>());
    }

    GameObject* area = GameObject::Create("TabArea", frame);
    engine::RectTransform::Place(area, {0, -90}, {960, 1240});
    shop->tabArea = area;

    GameObject* packages = GameObject::Create("PackagePanel", area);
    engine::RectTransform::Place(packages, {0, 0}, {960, 1240});
    PackTile(packages, "pack1", ShopEffects::Loc("shop_pack_small", "Chef's Pack"), {0, 450}, "shop_pack_small");
    PackTile(packages, "pack2", ShopEffects::Loc("shop_pack_big", "Master Chef Pack"), {0, 150}, "shop_pack_big");
    // These two tiles carry on the column of the packs above: the four stand 300 apart, at 450,
    // 150, -150 and -450.
    RemoveAdsTiles(packages, {0, -150}, {0, -450});
    shop->packagePanel = packages;

    GameObject* items = GameObject::Create("ItemPanel", area);
    engine::RectTransform::Place(items, {0, 0}, {960, 1240});
    // Only boosters with a ruby price are sold here: the ice cream has none (its truck makes it),
    // and a tile of price 0 would hand out three at every tap.
    std::vector<int> ids;
    // Without player data the list stays empty and the boosters tab has no tiles.
    if (auto* data = DataController::Instance.get())
        for (int id : data->GetAllItemIds())
            if (data->GetItemCost(id) > 0) ids.push_back(id);
    // Three columns by three rows, filled row by row, so ids past the ninth are not shown. The
    // division is on integers: index 5 is column 2 of row 1, at (310, 0).
    for (std::size_t i = 0; i < ids.size() && i < 9; ++i)
        BoosterTile(items, ids[i], {-310.0f + 310.0f * static_cast<float>(i % 3), 400.0f - 400.0f * static_cast<float>(i / 3)});
    shop->itemPanel = items;

    // One template for each class 0 to 4, pushed in class order so that the index is the class.
    // Nothing is built here.
    for (int c = 0; c < 5; ++c) {
        engine::Template tab = RubyTab(c);
        // The ruby tiles do not exist yet, so the MarkInLevel call on the root further down cannot
        // reach them; the wrapper marks them when the tab is made. The lambda copies the old
        // template before the assignment replaces it, so it calls that one and not itself.
        if (inLevel)
            tab = [tab](GameObject* p) {
                GameObject* o = tab(p);
                MarkInLevel(o);
                return o;
            };
        shop->rubyPanelTemplates.push_back(std::move(tab));
    }
    for (const auto& t : Tabs()) {
        // The name uses the count before this panel is added, so the first is "ExtraPanel4", the
        // same number as its tab head.
        GameObject* extra = GameObject::Create("ExtraPanel" + std::to_string(shop->extraPanels.size() + 4), area);
        engine::RectTransform::Place(extra, {0, 0}, {960, 1240});
        // A tab may come without a fill function; calling an empty std::function would throw, so
        // its panel is then left blank.
        if (t.fill) t.fill(extra);
        extra->SetActive(false);
        shop->extraPanels.emplace_back(extra);
    }
    // Done while the tree is complete, after the added tabs are filled, so that their ruby and
    // pack tiles are marked too.
    if (inLevel) MarkInLevel(root);
    // The panels and then the root are switched off last. The caller gets a hidden shop and has to
    // open it, as GamePlayBuyRuby does with OpenShopPanel.
    packages->SetActive(false);
    items->SetActive(false);
    root->SetActive(false);
    return shop;
}

}  // namespace jambry
