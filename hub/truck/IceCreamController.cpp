#include "hub/truck/IceCreamController.h"

#include "core/DataController.h"
#include "core/ToolHelper.h"
#include "core/UIController.h"
#include "engine/Log.h"
#include "hub/HubProviders.h"
#include "hub/truck/IceCreamPanelController.h"
#include "kitchen/LevelSeams.h"
#include "kitchen/panels/LevelReports.h"

#include <algorithm>
#include <cmath>

namespace jambry {

namespace {
DataController* Data() { return DataController::Instance.get(); }
void Show(const engine::Ref<engine::GameObject>& obj, bool on) {
    if (auto* o = obj.get()) o->SetActive(on);
}
int Stock() { return Data() ? Data()->GetItemQuantity(IceCreamController::ItemId) : 0; }
int Level() { return Data() ? std::clamp(Data()->IceCreamTimeLevel(), 0, 4) : 0; }
}  // namespace

int IceCreamController::ClaimAmount(int level, int stock) {
    const int batch = ICESCREAM_MILESTONE[std::clamp(level, 0, 4)];
    if (stock >= StockCap) return 0;
    return stock + batch > StockCap ? StockCap - stock : batch;
}

void IceCreamController::Start() { InitIceCreamTruck(); }

int IceCreamController::CalculateTimePassUnlimitedIceCream() {
    auto* dc = Data();
    if (!dc) return 0;
    const double passed = DataController::NowUtc() - dc->IceCreamTimeStamp();
    return passed > 0 ? static_cast<int>(std::floor(passed)) : 0;
}

void IceCreamController::InitIceCreamTruck() {
    auto* dc = Data();
    if (!dc) return;
    ResetClaimNumber();
    if (auto* t = txtTalk.get())
        t->text = "Unlock at " + std::to_string(dc->GetUnlockChapter(ItemId)) + "_" + dc->GetItemUnlockLevel(ItemId).value_or("?");
    const bool appear = dc->IsItemAppear(ItemId);
    Show(talk, appear);
    Show(iceCreamCar, appear);
    const bool unlocked = dc->IsItemUnlocked(ItemId);
    Show(iceCreamButton, unlocked);
    if (!unlocked) return;
    Show(talk, false);
    dc->SetIceCreamDuration(dc->IceCreamDuration() - CalculateTimePassUnlimitedIceCream());
    // The countdown steps the stamp; it stands still while the timer is at 0.
    dc->SetIceCreamTimeStamp(DataController::NowUtc());
    Tick();
    if (!running_) {
        running_ = true;
        StartRoutine(Countdown());
    }
    SetTextIceCream();
    SetProgressMileStone();
    ShowTruckLevel(Level());
}

engine::Routine IceCreamController::Countdown() {
    for (;;) {
        co_await engine::WaitForSecondsRealtime(1.0f);
        Tick();
    }
}

void IceCreamController::Tick() {
    auto* dc = Data();
    if (!dc) return;
    const int left = dc->IceCreamDuration();
    if (left > 0) {
        // Whole seconds of real time since the last step (a late frame loses none).
        const int step = std::max(1, CalculateTimePassUnlimitedIceCream());
        dc->SetIceCreamDuration(left - step);
        dc->SetIceCreamTimeStamp(dc->IceCreamTimeStamp() + step);
        if (auto* t = txtTimeDisPlay.get()) t->text = ToolHelper::GetTextTime(dc->IceCreamDuration());
        Show(BtnClaimOff, true);
        Show(BtnClaimOn, false);
        Show(BtnFull, false);
        Show(notification, false);
        return;
    }
    dc->SetIceCreamDuration(0);
    Show(BtnClaimOff, false);
    if (auto* t = txtTimeDisPlay.get()) t->text = ToolHelper::GetTextTime(0);
    if (Stock() < StockCap) {
        Show(BtnFull, false);
        if (BtnClaimOn && !BtnClaimOn->activeSelf()) ResetClaimNumber();
        Show(BtnClaimOn, true);
        Show(notification, true);
    } else {
        Show(BtnFull, true);
        Show(BtnClaimOn, false);
        Show(notification, false);
    }
}

void IceCreamController::ResetClaimNumber() {
    if (auto* t = txtClaim.get()) t->text = std::to_string(ClaimAmount(Level(), Stock()));
}

void IceCreamController::SetTextIceCream() {
    const std::string text = std::to_string(Stock()) + "/15";
    if (auto* t = txtIceCream1.get()) t->text = text;
    if (auto* t = txtIceCream2.get()) t->text = text;
}

void IceCreamController::SetProgressMileStone() {
    const int level = Level();
    if (auto* bar = imgProgressBar.get()) bar->SetFillAmount(static_cast<float>(level) * 0.25f);
    Show(Panel1Upgrade, level < 4);
    Show(Panel1Max, level >= 4);
    if (level < 4)
        if (auto* t = txtUpgradeCost.get()) t->text = std::to_string(ICESCREAM_UPGRADECOST_MILESTONE[level]);
    if (auto* t = txtLevel.get()) t->text = std::to_string(level + 1);
}

void IceCreamController::ShowTruckLevel(int level) {
    auto* image = truckImage.get();
    if (!image || truckSprites.empty()) return;
    image->sprite = truckSprites[static_cast<size_t>(std::clamp(level, 0, static_cast<int>(truckSprites.size()) - 1))];
}

void IceCreamController::OnBtnClaimClick() {
    auto* dc = Data();
    if (!dc) return;
    const int amount = ClaimAmount(Level(), Stock());
    if (amount > 0) dc->AddItem(ItemId, amount);
    LevelReports::LogResourceEarn(LevelReports::ItemName(ItemId), "ice_cream_panel", amount);
    dc->SetIceCreamDuration(ICESCREAM_REPLENISH_TIME);
    dc->SetIceCreamTimeStamp(DataController::NowUtc());
    dc->SaveData();
    if (auto* t = txtTimeDisPlay.get()) t->text = ToolHelper::GetTextTime(ICESCREAM_REPLENISH_TIME);
    Show(BtnClaimOff, true);
    Show(BtnClaimOn, false);
    Show(notification, false);
    SetTextIceCream();
    ResetClaimNumber();
}

void IceCreamController::OnBtnUpgradeClick() {
    auto* dc = Data();
    const int level = Level();
    if (!dc || level >= 4) return;
    const int price = ICESCREAM_UPGRADECOST_MILESTONE[level];
    if (dc->Ruby() < price) {
        HubProviders::OpenShop(3);
        return;
    }
    dc->SetRuby(dc->Ruby() - price);
    LevelReports::LogResourceSpend("ruby", "ice_cream_panel", price);
    if (auto& spend = LevelSeams::Get().logEventSpend) spend(price, "ruby", "upgrade_icecream");
    dc->SetIceCreamTimeLevel(level + 1);
    dc->SaveData();
    SetTextIceCream();
    SetProgressMileStone();
    ResetClaimNumber();
    StartRoutine(UpgradeEffect(level + 1));
}

engine::Routine IceCreamController::UpgradeEffect(int level) {
    Show(EffectUpgradeIceCream, true);
    if (auto* img = imgEffectLevel.get(); img && level >= 1 && level <= static_cast<int>(sprEffectLevel.size()))
        img->sprite = sprEffectLevel[static_cast<size_t>(level - 1)];
    co_await engine::WaitForSeconds(2.0f);
    if (auto* dc = Data()) dc->SaveData();
    co_await engine::WaitForSeconds(2.0f);
    Show(EffectUpgradeIceCream, false);
    ShowTruckLevel(level);
}

void IceCreamController::OnBtnIceCreamCarClick() {
    auto* dc = Data();
    if (!dc) return;
    if (!dc->IsItemUnlocked(ItemId)) {
        const std::string text = dc->GetItemUnlockMessage(ItemId).value_or("");
        if (showMessage)
            showMessage(text);
        else
            engine::Log::Info("Ice-cream truck: {}", text);
        return;
    }
    OnSHowPanel0();
}

void IceCreamController::OnSHowPanel0() {
    auto* p = Panel0.get();
    if (!p) return;
    if (auto* ui = UIController::Instance()) ui->SetUICream0(p);
    p->OnShow();
    SetTextIceCream();
    ResetClaimNumber();
}

void IceCreamController::OnHidePanel0() {
    if (auto* p = Panel0.get()) p->OnHide();
}

void IceCreamController::OnSHowPanel1() {
    auto* p = Panel1.get();
    if (!p) return;
    if (auto* ui = UIController::Instance()) ui->SetUICream1(p);
    p->OnShow();
    SetProgressMileStone();
}

void IceCreamController::OnHidePanel1() {
    if (auto* p = Panel1.get()) p->OnHide();
}

}  // namespace jambry
