#pragma once
// One row of the achievements popup: the medal and stars of the tiers claimed, the name and the
// description of the tier being worked on, its progress, its ruby reward and the claim button.
// The row's object name is its achievement's id value as decimal text.
#include "core/AchivementID.h"
#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Object.h"

#include <functional>
#include <string>
#include <vector>

namespace engine {
class Image;
class Text;
}  // namespace engine

namespace jambry {

class ItemAchivement : public engine::Component {
public:
    engine::Ref<engine::Image> imgMedal;
    std::vector<std::string> sprMedals{"achi_medal_0", "achi_medal_1", "achi_medal_2", "achi_medal_3"};
    std::vector<engine::Ref<engine::Image>> imgStars;
    std::string sprStarBackGround = "achi_star_off";
    std::string sprStarEnable = "achi_star_on";
    engine::Ref<engine::Text> txtName, txtDes, txtRuby, txtComplete;
    engine::Ref<engine::GameObject> BtnClaim, BtnClaimDisable;
    engine::Ref<engine::Image> progressBar;
    engine::Ref<engine::GameObject> imgRuby;
    engine::Ref<engine::GameObject> Reward;
    // Runs after a claim (the popup refreshes the hub's badge).
    std::function<void()> onClaimed;

    AchivementID Id() const;
    void SetUpData();
    // Claimable rows move to the front of the list, finished ones to its end.
    void ReSortItemAchivement();
    void OnBtnClaimClick();

    // The row template.
    static engine::Template Template();
};

}  // namespace jambry
