#pragma once
// The ingredient tab: the gold a dish made with the ingredient pays, by level.
#include "hub/upgrades/UpgradeTabController.h"

namespace jambry {

class IngredientUpgradeController : public UpgradeTabController {
public:
    bool IsItemUnlocked(int id) override;
    int ItemLevel(int id) const override;
    int StoredLevel(int id) const override;
    void SetStoredLevel(int id, int level) override;
    int Price(int id) const override;
    int Exp(int id) const override;
    int RecommendId() const override;
    std::vector<int> ItemIds() const override;
    std::string TrialKey(int id) const override { return "IsTrialIngredient" + std::to_string(id); }
    bool TrialAllowed(int) const override { return true; }
    const char* Placement() const override { return "trial_ingredient"; }
    const char* SpendName() const override { return "upgrade_ingredient"; }
    CookingMessageType UpgradeMessage() const override { return CookingMessageType::OnUpgradeIngredient; }
    std::string LockedMessage() const override;
    void FillValues(int id, int level) override;
    float AfterUpgradeWait() const override { return 0.0f; }

protected:
    // The upgrade button pops on every accepted tap.
    void OnUpgradeTap() override;
};

}  // namespace jambry
