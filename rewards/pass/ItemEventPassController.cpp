/*
 * Draws one tile from the tier table and the stored claim statuses, and turns its taps into
 * claims. SetupData does all the drawing and remembers the tier in countRw, which the claim and
 * tooltip handlers use, so it has to run before them. A claim handler switches its button off and
 * passes EventPassClaims a callback; that callback leads to Claimed, which draws the tile again
 * and then tells the owner through onClaimed. A refused claim draws the tile again at once.
 */
#include "rewards/pass/ItemEventPassController.h"

#include "core/ItemEventPassDataController.h"
#include "engine/Input.h"
#include "rewards/pass/EventPassClaims.h"
#include "rewards/pass/EventPassProgress.h"
#include "rewards/pass/EventPassReward.h"

namespace jambry {
namespace {

void ShowPart(const engine::Ref<engine::GameObject>& o, bool on) {
    if (auto* g = o.get()) g->SetActive(on);
}
template <class C>
void ShowC(const engine::Ref<C>& c, bool on) {
    if (auto* p = c.get()) p->gameObject()->SetActive(on);
}

void Grey(const std::vector<engine::Ref<engine::Image>>& imgs, const engine::Ref<engine::Text>& text) {
    for (auto& i : imgs)
        if (auto* img = i.get()) img->color = {0.55f, 0.55f, 0.55f, 1.0f};
    if (auto* t = text.get()) t->color = {1, 1, 1, 0.5f};
}

// A name without a sprite hides the whole slot, so no blank picture is left on the tile.
void SetIcon(const engine::Ref<engine::Image>& slot, const std::string& name) {
    if (auto* img = slot.get()) {
        img->sprite = EventPassReward::Sprite(name);
        img->gameObject()->SetActive(!img->sprite.empty());
    }
}

}  // namespace

// Status 1 shows a claim button; status 2 greys the reward. Hiding the locks and greying are
// one-way here: no branch shows a lock or restores a colour.
void ItemEventPassController::SetupData(int level) {
    const bool gold = EventPassClaims::GoldPassBought();
    if (gold)
        for (auto& a : goLockedVip) ShowC(a, false);
    countRw = level;
    if (level >= EventPassProgress::ChestIndex) {
        ShowPart(goFruitChess, true);
        ShowPart(goItemFree, false);
        ShowPart(goItemVip, false);
        ShowPart(goLevel, false);
        ShowPart(goLockReward, false);
        // Hidden before the gold check, so that without the gold pass the early return leaves the
        // offer without a claim button.
        ShowC(btnClaimFruitChess, false);
        if (!gold) return;
        ShowC(btnBuyGoldPass, false);
        const int s = EventPassProgress::Status(true, EventPassProgress::ChestIndex);
        ShowC(btnClaimFruitChess, s == 1);
        // A redraw while a claim is still pending must not make the button tappable again.
        if (auto* b = btnClaimFruitChess.get()) b->interactable = !EventPassClaims::Pending(true, level);
        if (s == 2) Grey(itemVipImgs, txtVipItem);
        return;
    }
    ShowPart(goFruitChess, false);
    ShowPart(goItemFree, true);
    ShowPart(goItemVip, true);
    ShowPart(goLevel, true);
    auto* table = ItemEventPassDataController::instance.get();
    const ItemEventPassDataDefault* tier = table ? table->GetItemEventPassData(level) : nullptr;
    if (tier && !tier->itemFree.items.empty()) {
        SetIcon(imgFreeItem, tier->itemFree.items.front().typeReward);
        if (auto* t = txtFreeItem.get()) t->text = EventPassReward::TileText(tier->itemFree.items.front());
    }
    if (tier) {
        const auto& vip = tier->itemVip.items;
        // Tier 0 uses the slots from 1 on: with three gold rewards, slot 0 is hidden and slots 1,
        // 2 and 3 show vip[0], vip[1] and vip[2]. Other tiers show vip[0] in slot 0 and hide the
        // rest. The i >= 1 test must come first, as i - 1 would wrap around for the unsigned i =
        // 0.
        for (size_t i = 0; i < imgVipItem.size(); ++i) {
            const bool firstTier = level == 0;
            const bool used = firstTier ? (i >= 1 && i - 1 < vip.size()) : (i == 0 && !vip.empty());
            if (used) SetIcon(imgVipItem[i], vip[firstTier ? i - 1 : 0].typeReward);
            else ShowC(imgVipItem[i], false);
            if (i < bgImgVipitem.size()) ShowPart(bgImgVipitem[i], firstTier ? (i >= 1 && i - 1 < vip.size()) : i == 0);
        }
        if (auto* t = txtVipItem.get()) {
            // One text cannot serve the several rewards of tier 0, so it is hidden there.
            t->gameObject()->SetActive(level != 0 && !vip.empty());
            if (!vip.empty()) t->text = EventPassReward::TileText(vip.front());
        }
    }
    // Tiers count from 0 but are shown from 1: level 0 reads "1".
    if (auto* t = txtLevel.get()) t->text = std::to_string(level + 1);
    // Without the gold pass the block below is skipped and the button stays hidden.
    ShowC(btnClaimVipReward, false);
    if (gold) {
        const int s = EventPassProgress::Status(true, level);
        ShowC(btnClaimVipReward, s == 1);
        if (auto* b = btnClaimVipReward.get()) b->interactable = !EventPassClaims::Pending(true, level);
        ShowPart(claimVipRewardImg, s == 2);
        if (s == 2) Grey(itemVipImgs, txtVipItem);
    }
    const int f = EventPassProgress::Status(false, level);
    ShowC(btnClaimFreeReward, f == 1);
    if (auto* b = btnClaimFreeReward.get()) b->interactable = !EventPassClaims::Pending(false, level);
    ShowPart(claimFreeRewardImg, f == 2);
    if (f == 2) Grey(itemFreeImgs, txtFreeItem);
}

// Goes through a reference to itself, as the callbacks that lead here do, and draws the tile
// before the owner hears of the claim.
void ItemEventPassController::Claimed() {
    engine::Ref<ItemEventPassController> self(this);
    if (auto* t = self.get()) t->SetupData(t->countRw);
    if (onClaimed) onClaimed();
}

// The button goes off before the claim starts, so a second tap cannot start another. When
// ClaimReward returns false, SetupData sets the button again from the stored status. The callback
// holds a reference and not a bare pointer, because the tile may be gone when it runs.
void ItemEventPassController::BTN_Claim_Free_Reward() {
    if (auto* b = btnClaimFreeReward.get()) b->interactable = false;
    engine::Ref<ItemEventPassController> self(this);
    if (!EventPassClaims::ClaimReward(false, countRw, [self] {
            if (auto* t = self.get()) t->Claimed();
        }))
        SetupData(countRw);
}

void ItemEventPassController::BTN_Claim_Vip_Reward() {
    if (auto* b = btnClaimVipReward.get()) b->interactable = false;
    engine::Ref<ItemEventPassController> self(this);
    if (!EventPassClaims::ClaimReward(true, countRw, [self] {
            if (auto* t = self.get()) t->Claimed();
        }))
        SetupData(countRw);
}

// Same steps as the tier claims, but ClaimChest needs no tier.
void ItemEventPassController::BTN_Claim_Fruit_Chess_Reward() {
    if (auto* b = btnClaimFruitChess.get()) b->interactable = false;
    engine::Ref<ItemEventPassController> self(this);
    if (!EventPassClaims::ClaimChest([self] {
            if (auto* t = self.get()) t->Claimed();
        }))
        SetupData(countRw);
}

// Explains why a gold reward is locked: the pass is not bought, or it is bought and the tier's
// status is still 0. With the pass bought and any other status there is nothing to explain.
void ItemEventPassController::BTN_SetACtiveToolTips() {
    const bool gold = EventPassClaims::GoldPassBought();
    if (gold && EventPassProgress::Status(true, countRw) != 0) return;
    // Has to run before this tile's tip is shown; if the callback covers this tile too, a later
    // call would close the new tip.
    if (hideAllTips) hideAllTips();
    ShowPart(goToolTip, true);
    // The component reacts to a press only while this flag is set, so the flag must follow the
    // object's visibility here and in HideToolTip.
    if (auto* g = goToolTip.get())
        if (auto* tip = g->GetComponent<ToolTipForEventPass>()) tip->isTipOpen = true;
    ShowPart(tipNotPurchased, !gold);
    ShowPart(tipNotUnlocked, gold);
}

void ItemEventPassController::HideToolTip() {
    ShowPart(goToolTip, false);
    if (auto* g = goToolTip.get())
        if (auto* tip = g->GetComponent<ToolTipForEventPass>()) tip->isTipOpen = false;
}

void ItemEventPassController::BTN_OpenGoldPackPanel() {
    if (onOpenGoldPass) onOpenGoldPass();
}

void ItemEventPassController::SetUnActiveObj() { gameObject()->SetActive(false); }

void ToolTipForEventPass::Update() {
    if (!isTipOpen || !engine::Input::GetMouseButtonDown(0)) return;
    isTipOpen = false;
    gameObject()->SetActive(false);
}

}  // namespace jambry
