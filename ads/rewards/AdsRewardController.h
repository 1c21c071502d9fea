#pragma once
// The rewarded-video reward track: a hub popup with a row of 20 reward steps. Each video watched
// from it pays the next step through the shared reward popup and starts the shared video cool-down;
// BuyAll takes the whole row at once (no product sells it, so the popup keeps its buy-all control
// hidden). The row starts over on a new local day and six hours
// after its last reset (kept as an ISO-8601 UTC time in "LastResetTime").
#include "core/AdsSetting.h"
#include "core/DailyReward.h"
#include "engine/Clock.h"
#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Link.h"
#include "engine/Object.h"
#include "engine/Routine.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace engine {
class Animator;
class Button;
class Image;
class ScrollRect;
class Text;
}  // namespace engine

namespace jambry {

class AdsRewardBtnController;

class AdsRewardController : public engine::Component {
public:
    static constexpr int kSteps = 20;
    static constexpr const char* LastResetKey = "LastResetTime";
    static constexpr double resetInterval = 6 * 3600.0;  // seconds

    // Seams to features of other layers; each default logs (reopen spawns the popup again).
    // The hub's free-ruby button restarts its countdown.
    inline static engine::Link<void()> freeRubyRewardCheck{"AdsRewardController::freeRubyRewardCheck", "ads"};
    // The hub's free-ruby button opens the popup again.
    inline static engine::Link<void()> reopen{"AdsRewardController::reopen", "ads"};

    std::string adsName = "ads_reward_daily";
    std::string popUpClip = "popup";
    std::string popCloseClip = "popup_close";
    engine::Ref<engine::Animator> animator;
    std::vector<engine::Ref<AdsRewardBtnController>> AdsRewardPanel;
    engine::Ref<engine::Image> progress;
    float progressFullWidth = 0;  // the bar's width as set in the scene
    engine::Ref<engine::Button> watchBtn;
    engine::Ref<engine::Button> iapBtn;
    engine::Ref<engine::Text> rewardTimeText;
    engine::Ref<engine::Text> txt_TimeRelax;
    engine::Ref<engine::GameObject> timeLeftGo;
    AdsSetting adsSetting;
    std::vector<DailyReward> cookingRewards;
    int adsRewardProgress = 0;
    int receivedAdsProgress = 0;
    bool isWatchedAds = false;
    bool adsReady = false;
    engine::Ref<engine::ScrollRect> scrollRect;
    engine::Ref<engine::GameObject> cameraCanvas;

    // A popup under "CanvasCamera" (or on its own canvas); nothing while one is open. Asked while
    // the open one closes, it opens once that one is gone.
    static AdsRewardController* Open();
    static engine::Template Template();

    void Start() override;
    void OnClickClaim();
    void OnClose();
    void BuyAll();
    void OnReOpen();
    void OnEarnReward();
    void OnCloseAds();
    void SetupData();
    void CheckAndReset();
    void DoReset();

    static std::string FormatTime(double seconds);
    // "2026-06-01T12:00:00Z" and back; nullopt when the text is not that form.
    static std::string ToIsoUtc(const engine::DateTime& utc);
    static std::optional<engine::DateTime> ParseIsoUtc(const std::string& text);
    // The horizontal scroll position that shows the step for this progress (nullopt: no scroll).
    std::optional<float> ScrollTarget(int received) const;

private:
    engine::Routine CooldownLoop();
    // Until a video is ready: then the watch button is live again while steps are left.
    engine::Routine WaitForVideo();
    engine::Routine CloseSequence();
    engine::Routine RewardSequence();
    engine::Routine ResetCountdown(double remaining);
    bool VideoReady() const;
    void StartResetCountdown(double remaining);
    void StoreResetTime(const engine::DateTime& utc);

    bool closing_ = false;
    bool waitingForVideo_ = false;
    engine::RoutineHandle countdown_ = 0;
};

}  // namespace jambry
