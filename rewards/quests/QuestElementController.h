#pragma once
// One row of the quest popup: the quest's title, description, progress and gold reward, and one
// of its claim button, its two replace buttons (a rewarded video or 5 rubies) or its tick.
#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Object.h"
#include "engine/Routine.h"

#include <string>

namespace engine {
class Image;
class Text;
}  // namespace engine

namespace jambry {

class Quest;
class QuestPanelController;

class QuestElementController : public engine::Component {
public:
    static constexpr int kRenewRubies = 5;

    std::string adsName = "quest";
    int questIndex = 0;
    engine::Ref<engine::Text> tittle, description, progressText, rewardText;
    engine::Ref<engine::Image> progressBar;
    engine::Ref<engine::GameObject> claimBtn, adsRefreshBtn, rubyRefreshBtn, tickIcon;
    float originProgressWidth = 0;
    engine::Ref<QuestPanelController> panel;

    void Start() override;
    // The row's quest; null while the quests are not chosen yet.
    Quest* CurrentQuest() const;
    void UpdateElementDetail();
    void OnClickClaim();
    void OnClickAdsRefresh();
    void OnClickRubyRefresh();

    // A row of the popup under parent.
    static QuestElementController* Build(engine::GameObject* parent, int index, engine::Vec2 pos);

private:
    engine::Routine RenewAfterVideo();
};

}  // namespace jambry
