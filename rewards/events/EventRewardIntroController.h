#pragma once
// The intro popup of an event restaurant: up to three reward cards (gold, rubies, unlimited-energy
// minutes, items), the time left in the restaurant's 72-hour window, and Play, which opens the map.
// Also the preview of a stage's key box.
#include "core/UIView.h"
#include "engine/GameObject.h"
#include "engine/Object.h"
#include "engine/ui/Text.h"

#include <string>
#include <vector>

namespace jambry {

class EventRewardIntroController : public UIView {
public:
    int eventId = 51;
    std::vector<engine::Ref<engine::GameObject>> rewardElements;  // [0] one card, [1..2] two, [3..5] three
    std::string coinIcon = "coin", rubyIcon = "ruby", energyIcon = "icon_energy_unlimited", itemIcon = "icon_item";
    std::string popUpClip = "popup";
    engine::Ref<engine::Text> countDownText;
    int goldAmount = 0, rubyAmount = 0, unlimitedEnergyTime = 0, itemAmount = 0;
    bool showPlay = true;

    // A copy of the template under parent, set up and registered as the event reward popup.
    static EventRewardIntroController* Spawn(const engine::Template& tpl, int eventId, int gold, int ruby, int minutes,
                                             int items, engine::GameObject* parent);
    void Init(int gold, int ruby, int minutes, int items);
    // "71h 0m" for a window stamp 3,600 s old.
    static std::string CountdownText(double nowUtc, double stamp);
    void OnClickPlay();
    void OnClickClose();
    void OnHide() override { OnClickClose(); }

private:
    bool open_ = false;
};

}  // namespace jambry
