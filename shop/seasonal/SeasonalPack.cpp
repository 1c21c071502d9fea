/*
 * Shows what a seasonal card holds and hands it over once the store reports the purchase. Start
 * reads the card's pack-table entry into its labels and amount fields; a completed purchase runs
 * OnClickBuy, which passes those fields to Grant and then closes the popup. GrantOrphan reaches
 * the same Grant without a card, working out the family and card number from the product id alone.
 * Two ids run side by side: the family's product id is what is sold and flagged as bought, while
 * the content id, the same for all families, names what is inside.
 */
#include "shop/seasonal/SeasonalPack.h"

#include "core/DataController.h"
#include "core/EnergyController.h"
#include "core/PopupLinks.h"
#include "core/RewardItemController.h"
#include "core/ServiceLinks.h"
#include "engine/Log.h"
#include "engine/Preferences.h"
#include "engine/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiBuild.h"
#include "core/dialogs/DialogBuild.h"
#include "shop/offers/OfferLinks.h"
#include "shop/packs/CookingIAPButton.h"
#include "shop/packs/IAPPackHelper.h"
#include "shop/seasonal/SeasonalPackPanelController.h"

#include <cstdio>
#include <limits>

namespace jambry {

namespace {
// The entry's boosters: ids and amounts over their common length, at most the card's seven slots.
std::vector<ItemsPack> ItemsOf(const Packs& table, const std::string& contentId) {
    // The two lists are paired by position and the shorter one ends the pairing: three ids with
    // two amounts give two items, and an eighth pair is dropped.
    const auto ids = table.GetPackItemIds(contentId);
    const auto amounts = table.GetPackItemAmounts(contentId);
    std::vector<ItemsPack> items;
    for (std::size_t i = 0; i < ids.size() && i < amounts.size() && i < SeasonalPack::ItemSlots; ++i)
        items.emplace_back(ids[i], amounts[i]);
    return items;
}
}  // namespace

void SeasonalPack::Start() {
    // Contents are looked up by card number, not by product: card 2 of code "sd" sells "...sd2"
    // but shows and grants "...es2".
    const std::string p = ContentId();
    const auto table = IAPPackHelper::Table();
    if (!table->GetPackById(p)) engine::Log::Warning("Seasonal card {}: no pack {} in the table; it shows nothing", packId, p);
    // OnClickBuy later grants these two fields as they stand, so they have to be filled before a
    // purchase completes.
    rubyAmount = table->GetPackRubyAmount(p);
    unlimitedEnergyTime = table->GetPackUnlimitedEnergyTime(p);
    if (auto* t = txtRubyAmount.get()) t->text = std::to_string(rubyAmount);
    if (auto* t = txtUnlimitedEnergy.get()) t->text = std::to_string(unlimitedEnergyTime);
    const auto amounts = table->GetPackItemAmounts(p);
    // The loop runs over the seven labels, not over the amounts, so a slot the entry doesn't fill
    // reads "x0".
    for (std::size_t i = 0; i < txtItemQuantity.size(); ++i)
        if (auto* t = txtItemQuantity[i].get()) t->text = "x" + std::to_string(i < amounts.size() ? amounts[i] : 0);
}

// Builds each family's four product ids until one matches exactly: "...sd3" is code "sd" with card
// 3, which grants the entry "...es3". When nothing matches, it returns false and has changed
// nothing.
bool SeasonalPack::GrantOrphan(const std::string& productId) {
    for (const auto& f : SeasonalFamily::All())
        for (int card = 1; card <= 4; ++card) {
            if (f.ProductId(card) != productId) continue;
            const std::string content = std::string(SeasonalFamily::ContentPrefix) + std::to_string(card);
            const auto table = IAPPackHelper::Table();
            // No card has run Start here, so the amounts come straight from the table, and the gem
            // and item effects get a default position instead of a card's.
            Grant(f, productId, card, table->GetPackRubyAmount(content), table->GetPackUnlimitedEnergyTime(content), {});
            return true;
        }
    return false;
}

void SeasonalPack::OnClickBuy() {
    if (!family) return;
    // Grant sets the bought flag before the popup hides, because hiding makes the hub icon check
    // the flags of its cards again.
    items = Grant(*family, packId, packNum, rubyAmount, unlimitedEnergyTime, transform().position());
    if (auto* b = blur.get()) b->SetActive(true);
    if (auto* p = panel.get()) p->OnHide();
}

std::vector<ItemsPack> SeasonalPack::Grant(const SeasonalFamily& family, const std::string& packId, int packNum,
                                           int rubyAmount, int unlimitedEnergyTime, engine::Vec3 from) {
    // Card 1 is recognised by the last character of the product id: "...sd1" passes, "...sd2"
    // doesn't. The empty test must come first, since back() on an empty string is undefined.
    if (family.attributionOnCard1 && !packId.empty() && packId.back() == '1' && ServiceLinks::adjustLogLevel)
        ServiceLinks::adjustLogLevel("k5wq2p");
    const std::vector<ItemsPack> items =
        ItemsOf(*IAPPackHelper::Table(), std::string(SeasonalFamily::ContentPrefix) + std::to_string(packNum));
    auto* data = DataController::Instance.get();
    if (!data) {
        engine::PlayerPrefs::SetInt(packId, 1);
        engine::Log::Error("Seasonal card {}: no player data; nothing granted", packId);
        return items;
    }
    data->SetMark(packId, 1);  // the card's bought flag, saved with what it bought
    // Added in 64 bits and then capped: 2,147,483,600 rubies plus 100 would pass the int limit, so
    // the balance stops at 2,147,483,647 instead of overflowing.
    const long long ruby = static_cast<long long>(data->Ruby()) + rubyAmount;
    data->SetRuby(static_cast<int>(std::min<long long>(ruby, std::numeric_limits<int>::max())));
    const int level = data->GetMaxPassedLevelToInt();
    if (PopupLinks::logResourceEarn) PopupLinks::logResourceEarn(level, "ruby", "event_year", rubyAmount);
    if (PopupLinks::increaseGem) PopupLinks::increaseGem(from, rubyAmount);
    OfferLinks::LogEventEarnRuby(rubyAmount, "buy_IAP");
    // An entry without unlimited energy skips this block. The time is added even when no
    // EnergyController is in the scene; one that exists has its routines stopped before the change
    // and its effect started after it.
    if (unlimitedEnergyTime >= 1) {
        auto* energy = engine::FindObjectOfType<EnergyController>();
        if (energy) energy->StopAllRoutines();
        data->AddUnlimitedEnergy(unlimitedEnergyTime);
        if (energy) energy->PlayUnlimitedEnergyEffect();
    }
    if (!items.empty()) {
        for (const auto& item : items) {
            data->AddItem(item.itemId, item.itemQuantity);
            if (PopupLinks::logResourceEarn)
                PopupLinks::logResourceEarn(level, data->GetItemName(item.itemId), "event_year", item.itemQuantity);
        }
        // Called once after the loop, however many boosters were added.
        OfferLinks::IncreaseItem(from);
    }
    // Saving comes after the last change, so that the flag, rubies, energy and boosters are all
    // covered by it.
    if (!data->SaveData()) engine::Log::Error("Seasonal card {}: the grant was not saved", packId);
    OfferLinks::LogEventYearBuySuccess(family.sourcePrefix + std::to_string(packNum));
    return items;
}

// The returned template keeps the family's address, not a copy, so the family must outlive it.
engine::Template SeasonalPack::Template(const SeasonalFamily& family, int card) {
    const SeasonalFamily* f = &family;
    return [f, card](engine::GameObject* parent) {
        using B = DialogBuild;
        using engine::UiBuild;
        auto* root = engine::GameObject::Create("Card" + std::to_string(card), parent);
        engine::RectTransform::Place(root, {0, 0}, {400, 620});
        auto* c = root->AddComponent<SeasonalPack>();
        c->family = f;
        c->packId = f->ProductId(card);
        // Start builds the content id from packNum, so the number must be set before Start runs.
        c->packNum = card;
        UiBuild::AddImage(root, "Frame", "season_card", {0, 0}, {400, 620})->raycastTarget = false;
        B::Label(root, "Title", B::Loc("season_pack_" + std::to_string(card)), {0, 250},
                 {360, 60}, 40);
        UiBuild::AddImage(root, "Ruby", "ruby", {-120, 170}, {70, 70})->raycastTarget = false;
        c->txtRubyAmount = B::Label(root, "RubyAmount", "", {-40, 170}, {120, 60}, 36);
        UiBuild::AddImage(root, "Energy", "icon_energy_unlimited", {80, 170}, {70, 70})->raycastTarget = false;
        c->txtUnlimitedEnergy = B::Label(root, "UnlimitedEnergy", "", {150, 170}, {90, 60}, 32);
        const auto sprites = RewardItemController::DefaultSprites();
        // Start fills the quantity labels by position and not by id, so a pack-table entry must
        // list its boosters in this order for each amount to stand beside the right picture.
        const int boosters[ItemSlots] = {100000, 100100, 100200, 100300, 101000, 110000, 120000};
        for (int i = 0; i < ItemSlots; ++i) {
            // Three to a row: slot 4 lands in the middle of the second row at (0, -50), and slot 6
            // starts the third row at (-120, -160).
            const float x = -120.0f + static_cast<float>(i % 3) * 120.0f;
            const float y = 60.0f - static_cast<float>(i / 3) * 110.0f;
            // An id without a sprite in the list, whether its index is negative or too large, gets
            // the general item icon.
            const int index = RewardItemController::GetItemIndex(boosters[i]);
            const std::string sprite =
                index >= 0 && index < static_cast<int>(sprites.size()) ? sprites[static_cast<std::size_t>(index)] : "icon_item";
            UiBuild::AddImage(root, "Item" + std::to_string(i), sprite, {x, y}, {80, 80})->raycastTarget = false;
            c->txtItemQuantity[static_cast<std::size_t>(i)] = B::Label(root, "Qty" + std::to_string(i), "", {x + 30, y - 40}, {80, 40}, 28);
        }
        char price[32];
        std::snprintf(price, sizeof price, "$%.2f", static_cast<double>(IAPPackHelper::GetPackPrice(c->packId)));
        c->buyBtn = UiBuild::AddButton(root, "BuyBtn", "btn_green", {0, -250}, {300, 100}, price, 38);
        auto* iap = c->buyBtn->gameObject()->AddComponent<CookingIAPButton>();
        iap->productId = c->packId;
        iap->priceTextTMP = c->buyBtn->gameObject()->GetComponentInChildren<engine::Text>();  // the store's price text
        iap->onPurchaseComplete.AddListener(B::Call(c, &SeasonalPack::OnClickBuy));
        // As large as the card, so that it covers all of it; it stays hidden until OnClickBuy
        // turns it on.
        auto* sold = UiBuild::AddImage(root, "Blur", "season_sold", {0, 0}, {400, 620});
        c->blur = sold->gameObject();
        sold->gameObject()->SetActive(false);
        return root;
    };
}

}  // namespace jambry
