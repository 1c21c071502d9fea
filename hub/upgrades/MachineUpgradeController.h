#pragma once
// The station tab: counts and cooking times by level; the toaster and the coffee machine (the
// stations of the two upgrade tutorials) have no trial. Its helping hands point at the first station
// within the player's gold and rubies, then at the upgrade button. While level 1-6 is next it opens
// the upgrade-tools lesson on the toaster and the coffee machine.
#include "hub/upgrades/UpgradeTabController.h"

namespace jambry {

class MachineUpgradeController : public UpgradeTabController {
public:
    engine::Ref<engine::Text> currentCookDuration, upgradedCookDuration;
    engine::Ref<engine::GameObject> upgradeMachineImg;
    engine::Ref<engine::GameObject> machineHelpingHand, upgradeHelpingHand;
    bool canDisplayUpgradeHand = false;
    // Run ShowUpgradeHelper once the tab has set up (the upgrade helper asks for it).
    bool showUpgradeHelperOnStart = false;

    void Start() override;
    void Update() override;
    // Points the helping hand at the first station whose price is within gold + 20 per ruby; the
    // next detail refresh then shows the hand on the upgrade button.
    void ShowUpgradeHelper();
    // The two station steps of the upgrade-tools lesson; either may be empty.
    engine::Template breadMachineUpgradeTemplate, plateMachineUpgradeTemplate;

    bool IsItemUnlocked(int id) override;
    int ItemLevel(int id) const override;
    int StoredLevel(int id) const override;
    void SetStoredLevel(int id, int level) override;
    int Price(int id) const override;
    int Exp(int id) const override;
    int RecommendId() const override;
    std::vector<int> ItemIds() const override;
    std::string TrialKey(int id) const override { return "IsTrialMachine" + std::to_string(id); }
    bool TrialAllowed(int id) const override;
    const char* Placement() const override { return "trial_machine"; }
    const char* SpendName() const override { return "upgrade_machine"; }
    CookingMessageType UpgradeMessage() const override { return CookingMessageType::OnUpgradeMachine; }
    std::string LockedMessage() const override;
    void FillValues(int id, int level) override;
    float AfterUpgradeWait() const override { return 0.25f; }

protected:
    void OnDetailRefreshed() override;

private:
    long long machineHandAt_ = -1, upgradeHandAt_ = -1;
    // The lesson's step for a station: its template is set, it is below level 2 and its upgrade
    // costs less than the gold held.
    bool ToolStepDue(const engine::Template& step, int machineId) const;
    void StartUpgradeLesson();
};

}  // namespace jambry
