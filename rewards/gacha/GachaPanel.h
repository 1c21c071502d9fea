#pragma once
// The gacha popup: three machines (tickets 1, 2 and 3), the prize list and the rewarded-video
// ticket offers. A roll covers the screen with the input block until the reward popup opens.
#include "core/UIView.h"
#include "engine/GameObject.h"

#include <array>

namespace engine {
class Animator;
}

namespace jambry {

class GachaAdsPanel;
class GachaInfoPanel;
class GachaMachine;

class GachaPanel : public UIView {
public:
    engine::Ref<engine::Animator> backgroundAnim;
    engine::Ref<GachaInfoPanel> infoPanel;
    engine::Ref<GachaAdsPanel> gachaAdsPanel;
    std::array<engine::Ref<GachaMachine>, 3> gachaMachines;
    engine::Ref<engine::GameObject> block;

    void Start() override;
    void OpeninfoPanel();
    void ShowInfo(int machineIndex);
    void OpenAdsPanel();
    void OnHide() override;
    void OnBlock();
    void OffBlock();
    // Every machine's buttons and ticket count.
    void UpdateMachines();
    GachaMachine* Machine(int index) const;

private:
    bool closing_ = false;
};

}  // namespace jambry
