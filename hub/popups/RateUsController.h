#pragma once
// The rate-us popup: five stars; five open the store page, fewer the feedback panel. "rating"
// keeps it from showing again unforced once five stars were given.
#include "core/UIView.h"
#include "engine/GameObject.h"
#include "engine/Object.h"

#include <string>
#include <vector>

namespace jambry {

class RateUsController : public UIView {
public:
    engine::Ref<engine::GameObject> RateusPanel, feedBackPanel, continueBtn;
    std::vector<engine::Ref<engine::GameObject>> stars;
    std::string popUpClip;
    std::string rateconfig;
    std::string storeUrl = "market://details?id=com.brenmo.game.cooking.quorvo.jambry";
    int currentStar = 0;

    void Spawn(engine::GameObject* parent, bool forceSpawn);
    void OnShow(engine::GameObject* parent) override;
    void OnClickStar(int star);
    void OnClickContinue();
    void OnHide() override;
    void OnClickLater();
    void OnClickOpenStore();

    static RateUsController* Build(engine::GameObject* parent);

private:
    void Close(const char* state);
    bool shown_ = false;
};

}  // namespace jambry
