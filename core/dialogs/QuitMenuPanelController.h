#pragma once
// A quit confirmation for scenes other than the hub: like the hub's quit panel, but quitting first
// clears every trial flag of stations and ingredients. Closing it always leaves the time scale at 1.
#include "core/UIView.h"
#include "engine/Object.h"

namespace jambry {

class QuitMenuPanelController : public UIView {
public:
    engine::Ref<engine::GameObject> backdround;

    void OnShow() override;
    void OnHide() override;
    void OnClickQuit();

private:
    engine::Routine Close();
    engine::RoutineHandle closing_ = 0;
};

}  // namespace jambry
