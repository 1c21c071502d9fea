#pragma once
// The energy refill popup: opened when the player wants to play with no energy (the hub's energy
// counter, the replay popup, the event-restaurant lose popup). It fills the energy up for 40
// rubies, or gives one unit for a rewarded video while the slot's quota allows it; a player short
// of rubies is sent to the ruby shop. It closes after a refill, after a paid video, or on close.
#include "shop/offers/OfferPopup.h"

#include "engine/GameObject.h"
#include "engine/Object.h"

#include <functional>
#include <string>

namespace engine {
class Animator;
class Button;
}  // namespace engine

namespace jambry {

class EnergyPanelController : public OfferPopup {
public:
    static constexpr int RefillCost = 40;

    std::string adsName = "energy_panel";
    std::string popUpClip = "popup";
    engine::Ref<engine::Button> videoRewardBtn;
    engine::Ref<engine::Button> refillBtn;
    engine::Ref<engine::Animator> buyEnergyAnim;
    // The in-level ruby popup, opened when rubies are short and no callback was given.
    engine::Template endgameRubyPanelTemplate;
    std::function<void()> onBuyCompleted;

    // A copy of popup under parent with onBuyCallback, registered on the popup stack.
    static EnergyPanelController* Spawn(const engine::Template& popup, engine::GameObject* parent,
                                        std::function<void()> onBuyCallback);
    // The popup as built in code.
    static engine::Template Template();
    // Points the core's energy-shop link at this popup.
    static void Link();

    void Start() override;
    void OnClickBuyEnergy();
    void OnClickShowVideo();
    void OnClickCloseEnergyPanel() { Close(); }
    void OnHide() override { Close(); }

    void OnEarnReward();
    void OnCloseAds() {}

private:
    void Close();
    engine::Routine RewardStep();
    // Records the view and the unit of energy, and saves.
    static void GrantVideoEnergy(const std::string& adsName);
};

}  // namespace jambry
