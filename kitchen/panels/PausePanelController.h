#pragma once
// The in-level pause popup: freezes play, lets the player pick boosters from a row of booster
// buttons and spend them when play resumes, or leave the level for the hub after a confirmation.
#include "core/TimeFreeze.h"
#include "core/UIView.h"
#include "engine/Animator.h"
#include "engine/GameObject.h"
#include "engine/Object.h"
#include "engine/Routine.h"
#include "engine/ui/Text.h"

#include <string>
#include <vector>

namespace jambry {

class PausePanelController : public UIView {
public:
    std::string popUpClip;
    engine::Ref<engine::GameObject> pausePanel, quitPanel;
    engine::Template buyItemTemplate;
    engine::Ref<engine::Text> message;
    engine::Ref<engine::Animator> pauseAnim, quitAnim;
    bool isQuit = true;
    std::vector<int> activeItems;

    void Init();
    void ShowAdsPause();
    void AddItem(int itemId) { activeItems.push_back(itemId); }
    void RemoveItem(int itemId);
    void OnClickOpenBuyItemPanel(int itemId);
    void OnClickContinue();
    void OnHide() override { OnClickContinue(); }
    void OnClickExit();
    void OnClickQuit();
    // The pause page or its quit confirmation is showing (and not closing).
    bool IsOpen() const { return open_; }

    void OnDestroy() override { TimeFreeze::Release(hold_); }

private:
    engine::Routine CloseSteps();
    bool open_ = false;
    TimeFreeze::Token hold_ = 0;
};

}  // namespace jambry
