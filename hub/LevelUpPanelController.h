#pragma once
// The level-up popup: the new player level and its ruby reward, claimed once (also by the back
// key), flying the rubies to the HUD before the popup chain goes on.
#include "core/UIView.h"
#include "engine/Animator.h"
#include "engine/GameObject.h"
#include "engine/Routine.h"

#include <string>

namespace engine {
class Text;
}

namespace jambry {

class LevelUpPanelController : public UIView {
public:
    std::string popUpClip = "level_up";
    engine::Ref<engine::Text> levelText;
    engine::Ref<engine::Text> rewardText;
    engine::Template tapEffect;
    int rewards = 0;
    bool isClaim = false;

    static LevelUpPanelController* Spawn(const engine::Template& t, int level, int rewards,
                                         engine::GameObject* parent);
    void Init(int level, int rewards);
    void OnClickClaim();
    void OnHide() override { OnClickClaim(); }

private:
    engine::Routine ClaimSeq();
    bool claimed_ = false;  // the rubies were paid (once per popup)
};

// The quit popup of the back key with no popup open: quit or stay. Staying plays its
// disappearance and, 0.2 s later in real time, hides its backdrop and unpauses the game.
class QuitPanelController : public UIView {
public:
    engine::Ref<engine::Animator> anim;
    engine::Ref<engine::GameObject> backdround;
    void OnShow() override;
    void OnHide() override;
    void OnClickQuit();

private:
    engine::Routine Close();
    engine::RoutineHandle closing_ = 0;
};

}  // namespace jambry
