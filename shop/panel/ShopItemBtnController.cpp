/*
 * Shows one booster's stock, lock and price, and sells a portion of it. OnEnable reads the state
 * from DataController and picks the locked, priced or free look. OnClickBuy changes and saves the
 * data first, then lets the flying props raise the shown count. Update plays the icon's bounce
 * from timeStamp and closes the tip that OnClickInfo opened.
 */
#include "shop/panel/ShopItemBtnController.h"

#include "core/DataController.h"
#include "core/LevelDataController.h"
#include "core/PopupLinks.h"
#include "core/Theme.h"
#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/Time.h"
#include "engine/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "kitchen/tutorials/FreeItemTutorialPanel.h"
#include "shop/ShopLinks.h"
#include "shop/panel/ShopController.h"
#include "shop/panel/ShopEffects.h"

#include <string>

namespace jambry {

bool ShopItemBtnController::FreePortion() const {
    auto* data = DataController::Instance.get();
    // Without a DataController the portion is not free.
    return canClaimFree && data && !data->HasClaimFree(itemId);
}

void ShopItemBtnController::ShowCost() {
    auto* data = DataController::Instance.get();
    if (auto* f = freeCostText.get()) f->SetActive(false);
    if (auto* r = rubyIcon.get()) r->SetActive(true);
    if (auto* c = costText.get()) c->text = std::to_string(data ? data->GetItemCost(itemId) : 0);
}

void ShopItemBtnController::OnEnable() {
    auto* data = DataController::Instance.get();
    if (!data) return;
    // The press animation in OnClickBuy shrinks from this scale and returns to it, so it is read
    // before a click can come.
    originScale = gameObject()->transform().localScale;
    currentItemQuantity = data->GetItemQuantity(itemId);
    if (auto* c = itemCount.get()) c->text = std::to_string(currentItemQuantity);
    const bool unlocked = data->IsItemUnlocked(itemId);
    if (auto* b = buyBtn.get()) b->interactable = unlocked;
    if (auto* i = itemIcon.get()) i->sprite = itemSprites[unlocked ? 1 : 0];
    // A locked booster's button is faded: its price turns to the ink to stay readable on it.
    if (auto* c = costText.get()) c->color = unlocked ? Theme::kOnDark : Theme::kInk;
    // A locked booster shows its price even when a free portion is waiting.
    if (!unlocked || !FreePortion()) {
        ShowCost();
        return;
    }
    if (auto* f = freeCostText.get()) f->SetActive(true);
    if (auto* c = costText.get()) c->text = "";
    if (auto* r = rubyIcon.get()) r->SetActive(false);
    // The free portion's tutorial shows on the level that unlocks the item.
    auto* levels = LevelDataController::instance.get();
    const auto* item = data->itemsData.GetItemDataById(itemId);
    if (levels && levels->currentLevel && item) {
        auto [chapter, level] = item->GetUnlockCondition();
        // Both chapter and level must match the unlock condition, so enabling the tile on a later
        // level does not bring the tutorial up again.
        if (levels->currentLevel->chapter == chapter && levels->currentLevel->id == level) {
            // The tutorial calls back later, when the tile may be gone, so it holds a Ref.
            engine::Ref<ShopItemBtnController> self(this);
            engine::GameObject* target = buyBtn ? buyBtn->gameObject() : gameObject();
            FreeItemTutorialPanel::Spawn(FreeItemTutorialPanel::Template(), itemId,
                                         engine::GameObject::FindByName("CanvasOverlay"),
                                         [self] {
                                             if (auto* s = self.get()) s->OnClickBuy();
                                         },
                                         target);
        }
    }
}

void ShopItemBtnController::Update() {
    if (timeStamp >= 0 && itemIcon) ShopEffects::Bounce(itemIcon->gameObject(), engine::Time::time() - timeStamp);
    // The tap that opened the tip may still read as pressed in the next Update, so that pass just
    // drops the flag. A press in a later frame closes the tip.
    if (tipOpenedThisFrame_) {
        tipOpenedThisFrame_ = false;
    } else if (tipOpen_ && engine::Input::GetMouseButtonDown(0)) {
        tipOpen_ = false;
        if (auto* t = tooltip.get()) t->SetActive(false);
    }
}

void ShopItemBtnController::OnClickBuy() {
    auto* data = DataController::Instance.get();
    if (!data) return;
    engine::GameObject* tile = gameObject();
    engine::Tweens::Scale(tile, originScale * 0.85f, 0.03f).SetTarget(tile).OnComplete([ref = engine::Ref<engine::GameObject>(tile), s = originScale] {
        if (auto* t = ref.get()) engine::Tweens::Scale(t, s, 0.1f).SetTarget(t);
    });
    // Decided once, before ClaimFree below, so the cost and the claim follow the same answer.
    const bool free = FreePortion();
    const int cost = free ? 0 : data->GetItemCost(itemId);
    // A negative cost has to stop here: it would pass the ruby check and the subtraction would
    // then add rubies. With 10 rubies and a cost of -1 the balance would become 11.
    if (cost < 0) {
        engine::Log::Warning("Shop: booster {} has no price in the item configuration; not sold", itemId);
        return;
    }
    if (data->Ruby() < cost) {
        // Init and not OpenShopPanel, because the shop is already open and just changes tab.
        if (auto* shop = ShopController::Instance()) shop->Init(ShopController::kRubiesTab);
        return;
    }
    const int level = data->GetMaxPassedLevelToInt();
    if (ShopLinks::logEventAction) ShopLinks::logEventAction("shop_boost", "buy", itemId);
    // The payment, the free claim and the three items are all set before the one SaveData, so they
    // are saved together. A free portion passes through with cost 0.
    data->SetRuby(data->Ruby() - cost);
    if (ShopLinks::logResourceSpend) ShopLinks::logResourceSpend(level, "ruby", "shop_boost", cost);
    if (free) data->ClaimFree(itemId);
    data->AddItem(itemId, kPortion);
    if (PopupLinks::logResourceEarn) PopupLinks::logResourceEarn(level, data->GetItemName(itemId), "shop_boost", kPortion);
    data->SaveData();
    engine::Ref<ShopItemBtnController> self(this);
    // The stored quantity is already up by three; the label follows by one per landing. With 4 in
    // stock it counts 5, 6, 7.
    ShopEffects::Fly(itemProp, tile, tile, itemIcon ? itemIcon->gameObject() : tile, kPortion, 0.75f, [self] {
        auto* s = self.get();
        if (!s) return;
        ++s->currentItemQuantity;
        if (auto* c = s->itemCount.get()) c->text = std::to_string(s->currentItemQuantity);
        s->timeStamp = engine::Time::time();
    });
    // The free look is taken down at once, without waiting for the props.
    ShowCost();
    if (ShopLinks::logEventSpend) ShopLinks::logEventSpend(cost, "ruby", "buy_item");
}

void ShopItemBtnController::OnClickInfo() {
    auto* data = DataController::Instance.get();
    if (!data) return;
    // An unlocked booster without a tooltip shows nothing; the unlock message is for locked ones.
    if (data->IsItemUnlocked(itemId)) {
        if (auto* t = tooltip.get()) {
            t->SetActive(true);
            tipOpen_ = true;
            tipOpenedThisFrame_ = true;
        }
        return;
    }
    const std::string text = data->GetItemUnlockMessage(itemId).value_or("");
    if (ShopLinks::showItemMessage) ShopLinks::showItemMessage(text);
    else ShopLinks::Absent("item message");
}

}  // namespace jambry
