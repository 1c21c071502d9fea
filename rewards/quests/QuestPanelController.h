#pragma once
// The quest popup: the three rows of the day's quests, the countdown to the next quest day, and
// the chest for claiming all three (30 minutes of unlimited energy and a random booster, paid by
// the shared reward popup).
#include "core/UIView.h"
#include "engine/GameObject.h"
#include "engine/Object.h"

#include <functional>
#include <vector>

namespace engine {
class SkeletonAnimation;
class Text;
}  // namespace engine

namespace jambry {

class QuestElementController;

class QuestPanelController : public UIView {
public:
    engine::Ref<engine::Text> questTittle, countDownText, questProgressText;
    engine::Ref<engine::GameObject> claimBtn, tick, guideText;
    engine::Ref<engine::GameObject> progressMask;
    engine::Ref<engine::SkeletonAnimation> giftBox;
    float timeStamp = -10;
    float questTimeStamp = 0;
    float maskOriginWidth = 0;
    std::vector<engine::Ref<QuestElementController>> rows;
    // Opens the shop on a tab (3: rubies) when a ruby replacement finds too few rubies.
    std::function<void(int tab)> openShop;

    void Start() override;
    void Update() override;
    void UpdatePanelDisplay();
    void OnClickClaim();
    void OnClickClose();
    void OnHide() override { OnClickClose(); }
    // "Xh Ym Zs" of the seconds left (none below 0).
    static std::string CountDown(double remaining);

    static engine::Template Template();

private:
    bool open_ = false;
};

}  // namespace jambry
