#pragma once
// Base of every popup. OnHide is a popup's close action (the back key calls it); OnShow opens it.
// All three are empty here. The helpers below are the common way a popup opens and closes: it
// enters the "Appear" state of its animator when shown, and on closing plays "Disappear" and is
// hidden (or removed) 0.2 s later.
#include "core/IBaseView.h"
#include "engine/Component.h"

#include <functional>
#include <memory>

namespace jambry {

class UIView : public engine::Component, public IBaseView {
public:
    void OnHide() override {}
    void OnShow() override {}
    void OnShow(engine::GameObject* /*parent*/) override {}

    struct HideSteps {
        float delay = 0.2f;
        bool realtime = false;  // wait in real time (for popups open at time scale 0)
        bool destroy = false;   // remove the object instead of deactivating it
        std::function<void()> after{};  // runs once the view is hidden
    };
    // True from HideAfterDisappear until the view is hidden (or its hide was cut short by the
    // object being deactivated or destroyed).
    bool hiding() const { return hideToken_.use_count() > 1; }

protected:
    // Activates the view's object and enters "Appear" on its animator (when it has one); a hide
    // still under way is called off. The view comes to the front of its layer.
    void ShowWithAppear();
    // Moves the view's object just above the last open popup among its siblings, so it is drawn
    // over, and tapped before, every popup opened before it in the same layer (a reward shown from
    // the gacha, the pass or a map); what is not a popup (a tutorial, the HUD) keeps its place.
    void BringToFront();

    // Enters "Disappear" and hides the view after the delay. A second call while a hide is under
    // way does nothing and returns false, so a view never closes twice (nor pops twice).
    bool HideAfterDisappear(HideSteps steps);
    bool HideAfterDisappear() { return HideAfterDisappear(HideSteps{}); }

private:
    // Shared with the hide routine while it runs; the routine's copy goes when it ends or stops.
    std::shared_ptr<int> hideToken_ = std::make_shared<int>(0);
    engine::RoutineHandle hideRoutine_ = 0;
};

}  // namespace jambry
