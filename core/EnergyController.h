#pragma once
// The energy counter of the hub: adds the units regenerated while the player was away, regenerates
// one unit per 30 minutes in a once-a-second real-time step, counts down the next unit or the
// unlimited energy, shows the buy button when energy ran out, opens the energy shop and plays the
// fly-in effects. The values live in the player record (DataController).
#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Object.h"
#include "engine/Routine.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

#include <array>
#include <functional>
#include <string>

namespace jambry {

class EnergyController : public engine::Component {
public:
    static constexpr int ENERGY_REPLENISH_TIME = 1800;

    engine::Ref<engine::Text> energyCount;
    engine::Ref<engine::Text> timeCountDown;
    engine::Ref<engine::Image> energyIcon;
    std::array<std::string, 2> imageEneryIcons{"icon_energy", "icon_energy_unlimited"};
    engine::Ref<engine::GameObject> buyEnergyBtn;
    engine::Template flyEnergyIcon;
    engine::Template flyUnlimitedEnergyIcon;
    engine::Ref<engine::GameObject> cameraCanvas;

    int currentEnergy = 0;

    void Start() override;

    engine::Routine ReplenishEnergy();
    void SetTextEnergyCount();
    void OpenBuyEnergyPanel();
    void PlayIncreaseEnergyEffect();
    void PlayUnlimitedEnergyEffect();
    // Whole periods since the stored stamp, at most the maximum; 0 when the clock is behind it.
    int CalculateGainEnergy() const;
    int CalculateTimePassUnlimitedEnergy() const;

    // Grants n regenerated units and moves the stored stamp on by the periods granted (to now when
    // energy reaches the maximum). Returns the units actually added.
    int GrantPeriods(int n);
    // "mm:ss" of whole seconds (minutes may exceed 99).
    static std::string FormatMinutes(int seconds);

private:
    void RefreshBuyButton();
    void StartReplenish();
    void FlyIcon(const engine::Template& icon, float depth, int i, float firstLeg, float secondLeg,
                 std::function<void()> onArrive);

    engine::RoutineHandle replenish_ = 0;
};

}  // namespace jambry
