/*
 * Runs the booster popup from opening to closing. Spawn fills it through Init and keeps the
 * caller's callback; both buy buttons go through Buy, which on success continues to OnClickClose,
 * and the close routine destroys the popup and then runs the callback. pressed_ blocks a second
 * purchase and closing_ a second close. Between Start and OnDestroy a listener on the data
 * controller keeps the ruby count current.
 */
#include "kitchen/boosters/GamePlayBuyItemPanelController.h"

#include "core/AudioController.h"
#include "core/DataController.h"
#include "core/ItemType.h"
#include "core/UIController.h"
#include "engine/Animator.h"
#include "engine/Localization.h"
#include "engine/Log.h"
#include "kitchen/LevelSeams.h"
#include "kitchen/panels/LevelReports.h"

namespace jambry {

namespace {

// Any other item gives -1, and Init then leaves the icon's sprite as it is.
int SpriteIndex(int itemId) {
    switch (static_cast<ItemType>(itemId)) {
        case ItemType::Anti_OverCook: return 0;
        case ItemType::Double_Coin: return 1;
        case ItemType::Instant_Cook: return 2;
        case ItemType::Pudding: return 3;
        case ItemType::AutoServe: return 4;
        default: return -1;
    }
}

}  // namespace

GamePlayBuyItemPanelController* GamePlayBuyItemPanelController::Spawn(const engine::Template& popup, int itemId,
                                                                      engine::GameObject* parent,
                                                                      std::function<void()> callBack) {
    auto* copy = engine::Instantiate(popup, parent);
    auto* panel = copy ? copy->GetComponent<GamePlayBuyItemPanelController>() : nullptr;
    if (!panel) {
        engine::Log::Warning("Booster buy popup: no template; nothing opens for item {}", itemId);
        // No popup will close to trigger the callback, so it runs here and the caller's flow goes
        // on.
        if (callBack) callBack();
        return nullptr;
    }
    panel->Init(itemId);
    panel->closeCallBack = std::move(callBack);
    if (auto* ui = UIController::Instance()) ui->SetUIBuyItem(panel);
    return panel;
}

void GamePlayBuyItemPanelController::Init(int item) {
    if (auto* audio = AudioController::instance(); audio && !popUpClip.empty()) audio->PlaySfx(popUpClip);
    // Must precede the texts below: FreePortion and the name and cost lookups read the member.
    itemId = item;
    UpdateRubyText();
    auto* dc = DataController::Instance.get();
    if (auto* t = tittle.get()) t->text = dc ? dc->GetItemName(itemId) : "";
    // The first portion of a booster is free, here as in the shop.
    if (auto* t = costText.get()) {
        t->text = FreePortion() ? engine::Localization::Get("shop_free") : std::to_string(dc ? dc->GetItemCost(itemId) : 0);
        // The text's parent serves as the button; its ruby icon is shown only when the price is in
        // rubies.
        if (auto* button = t->gameObject()->parent())
            if (auto* ruby = button->Find("RubyIcon")) ruby->SetActive(!FreePortion());
    }
    const int index = SpriteIndex(itemId);
    if (auto* icon = itemIcon.get(); icon && index >= 0) {
        if (index < static_cast<int>(itemSprites.size()))
            icon->sprite = itemSprites[static_cast<size_t>(index)];
        else
            engine::Log::Warning("Booster buy popup: no sprite {} ({} sprites)", index, itemSprites.size());
    }
    ShowWithAppear();
}

void GamePlayBuyItemPanelController::Start() {
    if (auto* dc = DataController::Instance.get()) {
        // The listener holds a reference it checks on each call instead of a bare this, so a data
        // change after the popup is gone does nothing.
        engine::Ref<GamePlayBuyItemPanelController> self(this);
        rubyListener_ = dc->onDataChange.Add([self] {
            if (auto* p = self.get()) p->UpdateRubyText();
        });
    }
}

void GamePlayBuyItemPanelController::OnDestroy() {
    // rubyListener_ stays 0 when Start found no data controller, and there is then nothing to
    // remove.
    if (auto* dc = DataController::Instance.get(); dc && rubyListener_) dc->onDataChange.Remove(rubyListener_);
}

void GamePlayBuyItemPanelController::UpdateRubyText() {
    if (auto* dc = DataController::Instance.get())
        if (auto* t = rubyText.get()) t->text = std::to_string(dc->Ruby());
}

// Adds BuyAmount whichever button was pressed; earnReported goes only into the earn report.
// OnClickBuyAndUse therefore adds 3 and reports 1.
void GamePlayBuyItemPanelController::Buy(int earnReported) {
    auto* dc = DataController::Instance.get();
    if (!dc || pressed_ || closing_) return;
    // Comes before the cost check, so the first portion can be taken even when no cost is
    // configured, and no rubies are touched.
    if (FreePortion()) {
        pressed_ = true;
        dc->ClaimFree(itemId);
        dc->AddItem(itemId, BuyAmount);
        LevelReports::LogResourceEarn(LevelReports::ItemName(itemId), "gameplay_buy_item_panel", earnReported);
        dc->SaveData();
        OnClickClose();
        return;
    }
    const int cost = dc->GetItemCost(itemId);
    // Without this stop a cost of 0 would give boosters away, and a cost of -5 would raise a
    // balance of 10 rubies to 15.
    if (cost <= 0) {
        engine::Log::Warning("Booster buy popup: item {} has no configured cost; not sold", itemId);
        return;
    }
    // A balance equal to the cost is enough. When it is short, pressed_ is still false, so the
    // player can top up and press buy again in the same popup.
    if (dc->Ruby() < cost) {
        OnClickBuyRuby();
        return;
    }
    // Stays set for the popup's remaining life, so taps during the closing animation can't charge
    // again.
    pressed_ = true;
    if (auto& log = LevelSeams::Get().logEventSpend) log(cost, "ruby", "buy_item");
    dc->SetRuby(dc->Ruby() - cost);
    LevelReports::LogResourceSpend("ruby", "gameplay_buy_item_panel", cost);
    dc->AddItem(itemId, BuyAmount);
    LevelReports::LogResourceEarn(LevelReports::ItemName(itemId), "gameplay_buy_item_panel", earnReported);
    dc->SaveData();
    OnClickClose();
}

// itemId is 0 until Init has run, which counts as not free.
bool GamePlayBuyItemPanelController::FreePortion() const {
    auto* dc = DataController::Instance.get();
    return dc && itemId > 0 && !dc->HasClaimFree(itemId);
}

void GamePlayBuyItemPanelController::OnClickBuy() { Buy(BuyAmount); }
void GamePlayBuyItemPanelController::OnClickBuyAndUse() { Buy(1); }

void GamePlayBuyItemPanelController::OnClickBuyRuby() {
    // The popup's own template wins; the one from LevelSeams is the fallback.
    const engine::Template& tpl = buyRubyTemplate ? buyRubyTemplate : LevelSeams::Get().buyRubyPanel;
    if (!tpl) {
        engine::Log::Warning("Booster buy popup: the in-level ruby shop is not available");
        return;
    }
    auto* copy = engine::Instantiate(tpl, gameObject()->parent());
    if (auto* view = copy ? copy->GetComponent<UIView>() : nullptr)
        if (auto* ui = UIController::Instance()) ui->SetUIBuyRuby(view);
}

void GamePlayBuyItemPanelController::OnClickClose() {
    if (closing_) return;  // closes, and pops, once
    // Set before the pop, so that a call arriving through OnHide meanwhile returns at once.
    closing_ = true;
    if (auto* ui = UIController::Instance()) ui->PopUiOutStack();
    StartRoutine(CloseSteps());
}

engine::Routine GamePlayBuyItemPanelController::CloseSteps() {
    if (auto* anim = GetComponent<engine::Animator>()) anim->Play("Disappear", -1, 0.0f);
    // Waits in real time, so the popup also closes while the game's time is stopped.
    co_await engine::WaitForSecondsRealtime(0.2f);
    // Copied into the routine because the member goes away with the popup; the callback then runs
    // after the destroy request.
    auto callBack = closeCallBack;
    engine::Destroy(gameObject());
    if (callBack) callBack();
}

}  // namespace jambry
