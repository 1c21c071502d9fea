/*
 * Runs an upgrade tab: selecting an item, showing its values, paying, and applying the new level.
 * Start links the buttons to the tab and selects one, and Select stores it in current, which the
 * detail area, the payment and the trial all read. A gold payment goes straight to ApplyUpgrade,
 * while a shortage opens the ruby panel, which calls ApplyUpgrade back once paid. Upgrades and
 * trials both finish in DelayUpgrade, which redraws the button and the detail area and clears
 * isUpgrading. Prices, levels and texts come from the virtual methods of the derived tabs.
 */
#include "hub/upgrades/UpgradeTabController.h"

#include "core/AudioController.h"
#include "core/DataController.h"
#include "core/Message.h"
#include "core/MessageManager.h"
#include "core/PlayerClassifyController.h"
#include "core/PopupLinks.h"
#include "engine/Log.h"
#include "engine/Preferences.h"
#include "engine/Tweens.h"
#include "engine/World.h"
#include "hub/HubProviders.h"
#include "hub/MainMenuController.h"
#include "hub/upgrades/UpgradeItemBtn.h"
#include "hub/upgrades/UpgradeWithRubyPanel.h"
#include "kitchen/LevelSeams.h"
#include "kitchen/panels/LevelReports.h"

namespace jambry {

void UpgradeTabController::Start() {
    auto* dc = DataController::Instance.get();
    UpgradeItemBtn* chosen = nullptr;
    for (auto& b : buttons)
        if (auto* btn = b.get()) {
            // The link must come before Init, which asks the tab for the lock state and the level.
            btn->tab = this;
            btn->Init();
            if (!chosen && btn->isUnlocked && btn->itemId == RecommendId()) chosen = btn;
        }
    // Second choice, when the recommended item is missing or locked: the first unlocked item whose
    // price the gold covers.
    if (!chosen && dc)
        for (auto& b : buttons)
            if (auto* btn = b.get(); btn && btn->isUnlocked && Price(btn->itemId) <= dc->Gold()) {
                chosen = btn;
                break;
            }
    // Last resort is the first button, even a locked one. Its OnSelect then shows the locked
    // message and leaves current unset, so the SetupBtns call below works without a selection and
    // treats the level as 1.
    if (!chosen && !buttons.empty()) chosen = buttons.front().get();
    if (chosen) chosen->OnSelect();
    SetupBtns();
}

void UpgradeTabController::Select(UpgradeItemBtn* button) {
    if (auto* old = current.get(); old && old != button) old->OnLostFocus();
    // Set before the refresh, because RefreshDetail and SetupBtns read the item from here.
    // Selecting the same button again keeps its focus and only refreshes the values.
    current = button;
    RefreshDetail();
}

void UpgradeTabController::RefreshDetail() {
    auto* btn = current.get();
    if (!btn) return;
    const int id = btn->itemId;
    const int level = ItemLevel(id);
    if (auto* t = itemName.get()) t->text = btn->gameObject()->name();
    // Level 3 is the top, so the price, the upgrade button and the next value are hidden there.
    const bool more = level < 3;
    if (auto* c = costPanel.get()) c->SetActive(more);
    if (auto* b = upgradeBtn.get()) b->gameObject()->SetActive(more);
    if (auto* t = upgradedValue.get()) t->gameObject()->SetActive(more);
    if (auto* t = rewardExpText.get()) t->text = "+" + std::to_string(Exp(id));
    if (auto* t = upgradeCostText.get()) t->text = std::to_string(Price(id));
    FillValues(id, level);
    if (auto* d = detailPanel.get()) d->SetActive(true);
    OnDetailRefreshed();
    // Has to come after the visibility set above: for an item on trial it hides the upgrade button
    // again, which the level check alone would leave showing.
    SetupBtns();
}

void UpgradeTabController::PopButton(engine::GameObject* button) {
    if (!button) return;
    using engine::Tweens;
    // A pop still running is stopped and the size reset first, so quick repeats start from 1 and
    // don't leave the button at an in-between size.
    Tweens::KillTarget(button);
    button->transform().localScale = {1, 1, 1};
    Tweens::Sequence()
        .Append(Tweens::Scale(button, engine::Vec3{1.2f, 1.2f, 1}, 0.1f).SetEase(engine::Ease::OutQuad))
        .Append(Tweens::Scale(button, engine::Vec3{0.95f, 0.95f, 1}, 0.1f).SetEase(engine::Ease::InOutQuad))
        .Append(Tweens::Scale(button, engine::Vec3{1, 1, 1}, 0.1f).SetEase(engine::Ease::OutBack))
        .SetTarget(button);
}

namespace {
// A short effect in front of an object, removed after 1 s.
void Burst(const engine::Template& t, engine::GameObject* at, engine::GameObject* parent) {
    if (!t || !at) return;
    engine::Vec3 p = at->transform().position();
    p.z -= 1;
    if (auto* fx = engine::Instantiate(t, p, parent)) engine::Destroy(fx, 1.0f);
}
}  // namespace

void UpgradeTabController::SetupBtns() {
    auto* btn = current.get();
    // The level now, also while the item's box is still opening.
    const int lvl = btn ? ItemLevel(btn->itemId) : 1;
    auto* classify = PlayerClassifyController::Instance.get();
    const bool trialOn = !classify || classify->trialConfig.isEnable;
    const bool inTrial = btn && engine::PlayerPrefs::GetInt(TrialKey(btn->itemId), 0) == 1;
    // The trial is offered only for a selected item at effective level 1 whose kind allows it and
    // whose trial isn't running. With no classify controller the feature counts as enabled.
    const bool trial = btn && lvl == 1 && trialOn && TrialAllowed(btn->itemId) && !inTrial;
    if (auto* t = trialAdsBtn.get()) {
        t->gameObject()->SetActive(trial);
        if (trial) PopButton(t->gameObject());
    }
    if (inTrial) {
        if (auto* b = upgradeBtn.get()) b->gameObject()->SetActive(false);
        if (auto* c = costPanel.get()) c->SetActive(true);
    }
    if (auto* t = inTrialBtn.get()) t->SetActive(inTrial);
    if (auto* m = btnMax.get()) m->SetActive(lvl >= 3);
}

void UpgradeTabController::OnClickUpgrade() {
    auto* dc = DataController::Instance.get();
    auto* btn = current.get();
    if (isUpgrading || !dc || !btn) return;
    // Blocks further taps until DelayUpgrade clears it, so one upgrade can't be paid twice while
    // its effect is pending.
    isUpgrading = true;
    Burst(tapParticle, upgradeBtn ? upgradeBtn->gameObject() : nullptr, gameObject());
    if (auto* audio = AudioController::instance(); audio && !rewardAudio.empty()) audio->PlaySfx(rewardAudio);
    OnUpgradeTap();
    // Read before ApplyUpgrade raises the level, so the amount taken and the amount reported are
    // the same. With 500 gold and a price of 300, 200 gold is left.
    const int price = Price(btn->itemId);
    if (dc->Gold() >= price) {
        dc->SetGold(dc->Gold() - price);
        LevelReports::LogResourceSpend("gold", SpendName(), price);
        ApplyUpgrade();
        if (auto& spend = LevelSeams::Get().logEventSpend) spend(price, "gold", SpendName());
        return;
    }
    // Released before the ruby panel opens, so the button works again if the player closes the
    // panel without paying. ApplyUpgrade sets the flag anew after a ruby payment.
    isUpgrading = false;
    auto* panel = rubyPanel.get();
    if (!panel) panel = engine::FindObjectOfType<UpgradeWithRubyPanel>(true);
    if (!panel) {
        engine::Log::Warning("Upgrades: no ruby top-up panel in this scene");
        return;
    }
    // The panel can hold the callback longer than the tab exists, so it keeps a Ref and does
    // nothing once the tab is gone.
    engine::Ref<UpgradeTabController> self(this);
    panel->Init(price, [self] {
        if (auto* t = self.get()) t->ApplyUpgrade();
    }, SpendName());
}

void UpgradeTabController::ApplyUpgrade() {
    auto* dc = DataController::Instance.get();
    auto* btn = current.get();
    if (!dc || !btn) return;
    isUpgrading = true;
    const int id = btn->itemId;
    const int level = ItemLevel(id);
    if (level >= 3) {
        engine::Log::Warning("Upgrades: item {} is already at level {}", id, level);
        isUpgrading = false;
        return;
    }
    if (auto* audio = AudioController::instance())
        audio->PlaySfx(audio->audioClips.empty() ? std::string("objective_update") : audio->audioClips.front());
    // Both are taken before SetStoredLevel, so they belong to the step being bought. The message
    // below sends the new stored level together with this price.
    const int exp = Exp(id);
    const int price = Price(id);
    if (auto* menu = MainMenuController::Instance()) menu->IncreaseExp(btn->gameObject()->transform().position(), exp);
    dc->SetExperience(dc->Experience() + exp);
    SetStoredLevel(id, level + 1);
    if (auto* bus = MessageManager::instance())
        bus->SendMessage(Message(UpgradeMessage(), {MessageValue(StoredLevel(id)), MessageValue(price)}));
    // Saves after the experience and the level have changed, so both go into the same save.
    dc->SaveData();
    StartRoutine(DelayUpgrade());
    dc->DataUpgrade().AddListUpgrade(id);
}

engine::Routine UpgradeTabController::DelayUpgrade() {
    // The length of the wait is set by the item kind. The new level is already stored by now, and
    // only its display is held back.
    co_await engine::WaitForSeconds(AfterUpgradeWait());
    if (auto* btn = current.get()) {
        Burst(upgradeEffect, btn->gameObject(), gameObject());
        btn->Init();
    }
    RefreshDetail();
    isUpgrading = false;
}

void UpgradeTabController::OnClickTrail() {
    auto* btn = current.get();
    if (!btn) return;
    if (!PopupLinks::showVideoReward) {
        engine::Log::Info("Upgrades: no rewarded video for the trial");
        return;
    }
    engine::Ref<UpgradeTabController> self(this);
    // The id is fixed at the tap, so the trial goes to the item chosen then, even if the selection
    // changes during the video.
    const int id = btn->itemId;
    // The earned callback only sets the flag; the closed one reads and clears it, so a video closed
    // early on another item grants nothing.
    PopupLinks::showVideoReward(
        [self] {
            auto* t = self.get();
            if (!t) return;
            t->canEarnReward = true;
            if (PopupLinks::adsLogReward) PopupLinks::adsLogReward(LevelReports::HighestLevel(), t->Placement());
        },
        [self, id] {
            auto* t = self.get();
            if (!t || !t->canEarnReward) return;
            t->canEarnReward = false;
            engine::PlayerPrefs::SetInt(t->TrialKey(id), 1);
            t->StartRoutine(t->DelayUpgrade());
        },
        Placement(), cameraCanvas.get(), true);
}

bool UpgradeTabController::IsUpgradeAvailable() {
    auto* dc = DataController::Instance.get();
    if (!dc) return false;
    // An item counts only if it passes all three checks, and the first one that does ends the
    // search. The level is the effective one, trial included.
    for (int id : ItemIds())
        if (IsItemUnlocked(id) && Price(id) <= dc->Gold() && ItemLevel(id) < 3) return true;
    return false;
}

void UpgradeTabController::HidePanel() { engine::Destroy(gameObject()); }

void UpgradeTabController::ShowLockedMessage() {
    const std::string text = LockedMessage();
    if (showMessage)
        showMessage(text);
    else
        engine::Log::Info("Upgrades: {}", text);
}

}  // namespace jambry
