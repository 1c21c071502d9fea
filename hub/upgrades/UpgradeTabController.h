#pragma once
// An upgrade tab of the restaurant detail panel: a strip of item buttons and the detail area of
// the selected item (current and next-level values, price, experience). The upgrade pays in gold,
// or through the ruby top-up when the gold is short; a level-1 item can be tried one level higher
// for the next level after a rewarded video. The station and ingredient tabs derive from it and
// say which item kind they show.
#include "core/CookingMessageType.h"
#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Object.h"
#include "engine/Routine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

#include <functional>
#include <string>
#include <vector>

namespace jambry {

class UpgradeItemBtn;
class UpgradeWithRubyPanel;

class UpgradeTabController : public engine::Component {
public:
    engine::Ref<engine::GameObject> detailPanel, costPanel, btnMax, inTrialBtn;
    engine::Ref<engine::Button> upgradeBtn, trialAdsBtn;
    engine::Ref<engine::Text> itemName, currentValue, upgradedValue, rewardExpText, upgradeCostText;
    std::vector<engine::Ref<UpgradeItemBtn>> buttons;
    engine::Ref<UpgradeItemBtn> current;
    engine::Ref<UpgradeWithRubyPanel> rubyPanel;
    engine::Ref<engine::GameObject> cameraCanvas;
    // The burst on an accepted upgrade tap (at the upgrade button) and the one on the upgraded
    // item once it shows its new level; each lasts 1 s.
    engine::Template tapParticle, upgradeEffect;
    std::string rewardAudio = "coin";
    // Shows the locked item's message (the hub's item message popup).
    std::function<void(const std::string&)> showMessage;
    bool isUpgrading = false;
    bool canEarnReward = false;

    void Start() override;
    void Select(UpgradeItemBtn* button);
    void OnClickUpgrade();
    void OnClickTrail();
    // Applies one upgrade of the selected item without taking payment.
    void ApplyUpgrade();
    // Some unlocked item's price is within the gold and its level below 3.
    bool IsUpgradeAvailable();
    void HidePanel();
    void ShowLockedMessage();

    // ---- What the item kind says ----
    virtual bool IsItemUnlocked(int id) = 0;
    virtual int ItemLevel(int id) const = 0;  // effective level (trial included)
    virtual int StoredLevel(int id) const = 0;
    virtual void SetStoredLevel(int id, int level) = 0;
    virtual int Price(int id) const = 0;
    virtual int Exp(int id) const = 0;
    virtual int RecommendId() const = 0;
    virtual std::vector<int> ItemIds() const = 0;
    virtual std::string TrialKey(int id) const = 0;
    virtual bool TrialAllowed(int id) const = 0;
    virtual const char* Placement() const = 0;
    virtual const char* SpendName() const = 0;
    virtual CookingMessageType UpgradeMessage() const = 0;
    virtual std::string LockedMessage() const = 0;
    // Fills the value texts of the detail area for the item at its effective level.
    virtual void FillValues(int id, int level) = 0;
    virtual float AfterUpgradeWait() const = 0;

protected:
    // After the detail area shows the selected item (the station tab's helping hand).
    virtual void OnDetailRefreshed() {}
    // After an accepted upgrade tap (the ingredient tab's button pop).
    virtual void OnUpgradeTap() {}
    void RefreshDetail();
    void SetupBtns();
    // The pop of a button that shows: 1.2 times, 0.95 times, back to its size in 0.3 s.
    static void PopButton(engine::GameObject* button);
    engine::Routine DelayUpgrade();
};

}  // namespace jambry
