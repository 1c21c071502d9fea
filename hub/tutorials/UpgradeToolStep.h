#pragma once
// One station step of the upgrade-tools lesson on the station tab: first the ring on the station's
// button (its tap moves the pointer on), then the ring on the Upgrade button, whose tap gives the
// station its next level for free and leads to the lesson's next step. Closing the tab ends it.
#include "kitchen/tutorials/PointerOverlay.h"

#include <string>

namespace jambry {

class MachineUpgradeController;

class UpgradeToolStep : public PointerOverlay {
public:
    engine::Ref<engine::GameObject> clickMachinePanel, upgradePanel;  // the two pages
    engine::Ref<engine::GameObject> mask1, hand1;                     // on the station button
    engine::Ref<engine::GameObject> upgradeFocus;                     // on the Upgrade button
    std::string rewardAudio = "coin";
    engine::Vec3 upgradeBtnPos{};

    // The station tab open now, or null.
    static MachineUpgradeController* Page();
    // A step whose station tab has gone (the detail panel was closed) closes with it.
    void Update() override;
    void OnClickMachine();
    void OnClickUpgrade();

protected:
    // Both pages with the step's text on the station page (key).
    static void BuildPages(engine::GameObject* root, UpgradeToolStep* step, const std::string& key);
    // Places the rings (on the tab's station button of that index and on upgradeBtnPos) and shows
    // the station page.
    void Place(int buttonIndex);
    // The analytics parameter of the upgrade.
    virtual const char* StationParameter() const = 0;
    // Runs after the free upgrade, before the copy goes.
    virtual void Next() = 0;
    virtual void BeforeUpgrade() {}
};

}  // namespace jambry
