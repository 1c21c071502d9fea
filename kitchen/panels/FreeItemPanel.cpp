/*
 * Grants three of a continue item and marks the free offer as claimed, holding play frozen from
 * Init until the popup is destroyed. A plain claim saves and hands over to the router, while the
 * explanation's button also spends one item and applies its effect. Both buttons share isTouch, so
 * one popup grants once.
 */
#include "kitchen/panels/FreeItemPanel.h"

#include "core/AudioController.h"
#include "core/DataController.h"
#include "core/UIController.h"
#include "engine/Animator.h"
#include "engine/Log.h"
#include "kitchen/GameController.h"
#include "kitchen/panels/ContinueItemTexts.h"
#include "kitchen/panels/EndGameItemPanel.h"
#include "kitchen/panels/LevelReports.h"

#include <algorithm>

namespace jambry {

void FreeItemPanel::Init(int item) {
    itemId = item;
    isTouch = false;
    // A repeated Init keeps the token it has; a second one would overwrite the first, which could
    // then not be released.
    if (hold_ == 0) hold_ = TimeFreeze::Hold("free continue offer");
    if (auto* audio = AudioController::instance(); audio && !popUpClip.empty()) audio->PlaySfx(popUpClip);
    const auto texts = ContinueItemTexts::For(itemId, LevelReports::Current().ConditionType());
    if (auto* d = description.get()) d->text = ContinueItemTexts::Text(texts.description);
    if (auto* icon = itemIcon.get(); icon && texts.spriteIndex >= 0) {
        if (texts.spriteIndex < static_cast<int>(itemSprites.size()))
            icon->sprite = itemSprites[static_cast<size_t>(texts.spriteIndex)];
        else
            engine::Log::Warning("Free offer: no sprite {} ({} sprites)", texts.spriteIndex, itemSprites.size());
    }
    if (auto* tut = tutPanel.get()) tut->SetActive(false);
    auto* dc = DataController::Instance.get();
    if (dc && texts.tutorialId != 0) {
        auto& done = dc->GetTutorialData();
        // The explanation counts as seen when it is shown, not when its button is pressed.
        if (std::find(done.begin(), done.end(), texts.tutorialId) == done.end()) {
            if (auto* tut = tutPanel.get()) tut->SetActive(true);
            done.push_back(texts.tutorialId);  // saved with the claim
            if (auto* t = txtTut.get()) t->text = ContinueItemTexts::Text(texts.tutorialText);
        }
    }
}

FreeItemPanel* FreeItemPanel::Spawn(const engine::Template& popup, int item, engine::GameObject* parent) {
    auto* copy = engine::Instantiate(popup, parent);
    auto* panel = copy ? copy->GetComponent<FreeItemPanel>() : nullptr;
    // A null result, from a missing copy or component, makes the router decline the offer.
    if (panel) {
        panel->Init(item);  // holds the freeze
        if (auto* ui = UIController::Instance()) ui->PushUitoStack(UIType::FreeItemPanel);
    }
    return panel;
}

void FreeItemPanel::OnDestroy() {
    TimeFreeze::Release(hold_);
    // Removed by type, not popped: after a plain claim the regular offer has opened before this
    // popup goes, so this entry need not be on top.
    if (auto* ui = UIController::Instance()) ui->RemoveEntry(UIType::FreeItemPanel);
}

// Leaves saving to the caller, so that UseItem can put the grant and the use into one write.
void FreeItemPanel::Grant() {
    if (auto* dc = DataController::Instance.get()) {
        dc->AddItem(itemId, FreeAmount);
        dc->ClaimFree(itemId);
    }
    LevelReports::LogResourceEarn(LevelReports::ItemName(itemId), "free_item_panel", FreeAmount);
}

void FreeItemPanel::Claim() {
    Grant();
    if (auto* dc = DataController::Instance.get()) dc->SaveData();
}

void FreeItemPanel::OnClickClaimFreeItem() {
    if (isTouch) return;
    isTouch = true;
    Claim();
    StartRoutine(CloseThenOffer(true));
}

void FreeItemPanel::UseItem() {
    if (isTouch) return;
    isTouch = true;
    Grant();
    if (auto* dc = DataController::Instance.get()) {
        // The grant must come first: a stock of 0 goes to 3 and then to 2.
        dc->UseItem(itemId, 1);
        dc->SaveDataLater();  // the grant and its use in one write, off the frame
    }
    LevelReports::LogResourceSpend(LevelReports::ItemName(itemId), "free_boost", 1);
    if (auto* game = engine::FindObjectOfType<GameController>()) EndGameItemPanel::ApplyFullEffect(*game, itemId);
    LevelReports::LogBooster(itemId);
    StartRoutine(CloseThenOffer(false));
}

engine::Routine FreeItemPanel::CloseThenOffer(bool reopen) {
    if (auto* anim = GetComponent<engine::Animator>()) anim->Play("Disappear", -1, 0.0f);
    // Counted in real time, because this popup's own hold keeps play frozen.
    co_await engine::WaitForSecondsRealtime(0.2f);
    // The regular offer takes its own hold before this one goes, so play stays frozen between them.
    if (reopen)
        if (auto* router = engine::FindObjectOfType<EndGameItemPanel>()) router->Init(itemId);
    engine::Destroy(gameObject());
}

}  // namespace jambry
