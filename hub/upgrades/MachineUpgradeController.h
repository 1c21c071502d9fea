#pragma once
// The station tab: counts and cooking times by level; stations 100 and 110 (the stations of the
// two upgrade tutorials) have no trial.
#include "hub/upgrades/UpgradeTabController.h"

namespace jambry {

class MachineUpgradeController : public UpgradeTabController {
public:
    engine::Ref<engine::Text> currentCookDuration, upgradedCookDuration;
    engine::Ref<engine::GameObject> upgradeMachineImg;

    bool IsItemUnlocked(int id) override;
    int ItemLevel(int id) const override;
    int StoredLevel(int id) const override;
    void SetStoredLevel(int id, int level) override;
    int Price(int id) const override;
    int Exp(int id) const override;
    int RecommendId() const override;
    std::vector<int> ItemIds() const override;
    std::string TrialKey(int id) const override { return "IsTrialMachine" + std::to_string(id); }
    bool TrialAllowed(int id) const override { return id != 100 && id != 110; }
    const char* Placement() const override { return "trial_machine"; }
    const char* SpendName() const override { return "upgrade_machine"; }
    CookingMessageType UpgradeMessage() const override { return CookingMessageType::OnUpgradeMachine; }
    std::string LockedMessage() const override;
    void FillValues(int id, int level) override;
    float AfterUpgradeWait() const override { return 0.25f; }
};

}  // namespace jambry
