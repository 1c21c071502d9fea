#pragma once
// The level summary with booster choice before playing. Replay mode (opened by the lose panel in a
// level): replay at once, replay after a rewarded video that adds a random free booster (a 15 s
// offer), or leave for the hub. Play mode (opened by the level selector in the hub): play, or play
// after the video.
#include "core/LevelData.h"
#include "core/UIView.h"
#include "engine/GameObject.h"
#include "engine/Link.h"
#include "engine/Object.h"
#include "engine/Routine.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace jambry {

class GamePlayItemBtn;

class ReplayPanel : public UIView {
public:
    engine::Ref<engine::Image> objectiveIcon, limitIcon, conditionIcon;
    engine::Ref<engine::Text> objectiveText, counttxt, levelTxt;
    std::vector<std::string> objectiveSprites, limitSprites, conditionSprites;
    engine::Template buyItemPanelController;
    engine::Ref<engine::GameObject> layer;
    engine::Ref<engine::GameObject> btnReplayNormal, btnReplayAds, btnplay, btnplayads, btnUpgrade;
    std::vector<engine::Ref<GamePlayItemBtn>> gamePlayItemBtns;
    engine::Template randomBoosterPanel;
    bool isPlay = false;
    std::shared_ptr<std::vector<int>> activeItems = std::make_shared<std::vector<int>>();
    bool isOnclickUpgrade = false;
    bool isCloseAds = false;
    LevelData levelData;
    bool canEarnRW = false;
    engine::Ref<engine::Image> iconImage, iconImagePlay;
    std::vector<std::string> iconSprites;
    float time = 15;

    // Pressing play in the hub (the level selector's play: energy, boosters, the level load).
    inline static engine::Link<void()> levelSelectorPlay{"ReplayPanel::levelSelectorPlay", "hub", "MainMenu"};

    void Start() override;
    void SetupPlayPanel();
    void AddItem(int itemId) { activeItems->push_back(itemId); }
    void RemoveItem(int itemId);
    void OnClickReplayNormal();
    void OnClickReplayAds();
    void OnClickPlay();
    void OnClickPlayAds();
    void OnClickUpgrade();
    void OnClickOpenBuyItemPanel(int itemId);
    void HideInfo();
    void OnHide() override { OnClickUpgrade(); }
    void OnEarnReward();
    void OnCloseAds() { OpenRoulette(true); }
    void OnCloseAdsPlay() { OpenRoulette(false); }
    void UseItem();
    void UseItemPlay();
    static std::vector<int> GetItemCanRandom();

    // The panel, built under parent (both modes).
    static engine::Template Template();

private:
    void Init();
    void ShowVideo(bool play);
    void OpenRoulette(bool replay);
    void ShowTeaser(engine::Image* image);
    engine::Routine Countdown();
    engine::Routine Teaser();
    engine::Routine PlayTeaser();
    engine::Routine WatchCount();
    bool started_ = false;
};

}  // namespace jambry
