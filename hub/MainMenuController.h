#pragma once
// The controller of the hub screen "MainMenu". Every time the hub opens (after the start screen,
// after each level, after a zone switch) it fills the HUD, builds the restaurant map of the current
// zone and places the key banner, then applies the level just won: one more finished sub-level,
// the gold and experience of the level, saved at once, with icons flying to the HUD; gacha tickets
// are paid as their icons land. A level-up shows the level-up popup; otherwise the popup chain
// (DisplayMenuPanel) shows at most one tutorial, offer or panel. It also answers the back key and
// holds the restaurant and zone operations of the map.
#include "core/LevelData.h"
#include "hub/HubPopupChain.h"
#include "core/Notification.h"
#include "core/UIType.h"
#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Math.h"
#include "engine/Object.h"

#include <optional>
#include <string>
#include <vector>

namespace engine {
class Image;
class Text;
class ScrollRect;
}  // namespace engine

namespace jambry {

class LevelUpPanelController;
class LevelSelectorController;
class RestaurantCollection;
class RewardPanelController;
class UIView;

class MainMenuController : public engine::Component {
public:
    static constexpr const char* FIRSRT_RUN_TIMESTAMP_HASH = "first_run_timestamp";
    static constexpr const char* ZONE_INDEX = "zone_index";
    static constexpr const char* ACCOUNT_STATUS_CHANGED = "account_status_changed";
    static constexpr int Ticket1Id = 100700;
    static constexpr int Ticket2Id = 100800;
    static constexpr int Ticket3Id = 100900;
    // Keys granted over all restaurants that open zone 1 and zone 2.
    static constexpr int Zone1Keys = 205;
    static constexpr int Zone2Keys = 325;
    // The zones built into the hub (0, 1, 2).
    static constexpr int ZoneCount = 3;

    // The scene's hub controller; null outside the hub.
    static MainMenuController* Instance();
    // The controller on the "Canvas" of a hub scene still being built (its Awake, which sets
    // Instance, has not run yet); null, with one warning naming what goes without it, when the
    // scene has none.
    static MainMenuController* InScene(engine::Scene& scene, const char* forWhat);

    engine::Ref<engine::GameObject> overlayCanvas;
    engine::Ref<engine::GameObject> cameraCanvas;
    engine::Ref<engine::GameObject> zoneCanvas;
    engine::Ref<engine::ScrollRect> resBackground;
    engine::Ref<LevelSelectorController> levelSelectorController;
    engine::Template levelUpPanelTemplate;
    engine::Template unlockZonePanelTemplate;
    engine::Template nextZonePanelTemplate;
    engine::Template restaurantUnlockTemplate;
    engine::Template restaurantCommingSoonTemplate;
    engine::Template unlockRestaurantTemplate;
    engine::Template restaurantTutorialTemplate;
    engine::Template iceCreamTruckTutTemplate;
    engine::Template internetNoti;
    std::vector<engine::Ref<engine::GameObject>> eventBtns;
    engine::Ref<engine::Text> eventCountDown_1;
    engine::Ref<engine::Text> eventCountDown_2;
    engine::Ref<engine::Text> keyBanner;
    engine::Ref<UIView> uiQuitPanel;
    engine::Ref<engine::Image> xpProgressBar;
    engine::Ref<engine::GameObject> coinIcon;
    engine::Ref<engine::GameObject> rubyIcon;
    engine::Ref<engine::GameObject> shopIcon;
    engine::Ref<engine::GameObject> evPassIcon;
    engine::Ref<engine::Text> levelText;
    engine::Ref<engine::Text> xpProgressText;
    engine::Ref<engine::Text> goldText;
    engine::Ref<engine::Text> rubyText;
    engine::Template coinProp, xpProp, gemProp, itemProp, ticket1Prop, ticket2Prop, ticket3Prop, evPassProp;
    std::string coinIncreaseAudio = "coin";
    std::string rewardAudio = "reward";
    std::string levelUpAudio = "level_up";
    std::string backgroundAudio = "music_menu";
    // One map template per zone (0, 1, 2); each makes a RestaurantCollection.
    std::vector<engine::Template> restaurantCollections;
    engine::Ref<RestaurantCollection> activeRestaurantCollection;
    engine::Ref<RewardPanelController> UiRewardPanel;

    float goldTimeStamp = -10, xpTimeStamp = -10, gemTimeStamp = -10, evPassTimeStamp = -10;
    float clickTimeStamp = -10;
    int tmpGold = 0, targetGold = 0, tmpExp = 0, targetExp = 0;
    int currentLevel = 0;
    int tmpGem = 0, targetGem = 0;
    int lastLevel = 0;
    int currentChapter = 1;
    bool isRewarding = false;
    bool isLastGameLose = false;
    bool isLockUpdateData = false;
    int maxUnlockedResInZone = 1;
    bool isClick = false;
    int countLevelPlay = 0;
    int zone = 0;  // the zone shown

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    // ---- Start-up and post-level rewards ----
    void StartUp();
    void CollectLevelRewards();
    void ReloadMenu() { CollectLevelRewards(); }
    void CheckEarnTicket();
    void OnHidePanel();
    UIView* CurrentUIView(UIType type) const;

    // ---- Popup chain ----
    void DisplayMenuPanel();
    // What the chain's rows read now (absent providers read false).
    HubPopupChain::Inputs GatherChainInputs() const;
    void ActOnChain(HubPopupChain::Choice choice);
    // The detail panel on a tab; without it, the level map of the current restaurant (tab 1).
    void OpenDetailPanel(int tab);

    // ---- HUD and flights (display only, except the tickets, which land into the save) ----
    void IncreaseCoin(engine::Vec3 spawnPos, int totalGold);
    void IncreaseGem(engine::Vec3 spawnPos, int totalGem);
    void IncreaseExp(engine::Vec3 spawnPos, int totalXp);
    void IncreaseItem(engine::Vec3 spawnPos);
    void IncreaseEvPass(engine::Vec3 spawnPos, int total);
    void IncreaseTicket1(engine::Vec3 spawnPos, int total) { IncreaseTicket(spawnPos, total, 1); }
    void IncreaseTicket2(engine::Vec3 spawnPos, int total) { IncreaseTicket(spawnPos, total, 2); }
    void IncreaseTicket3(engine::Vec3 spawnPos, int total) { IncreaseTicket(spawnPos, total, 3); }
    void OnDataChange();
    void setIndexTab(int) {}
    // Icons of ticket flights still in the air (their tickets are not in the save yet).
    int ticketsInFlight() const { return ticketsInFlight_; }

    // ---- Restaurants and zones ----
    void OnSelectRestaurant(int chapter);
    void OpenLastestRestaurant();
    void OnOpenMaxResInZone() { OnSelectRestaurant(maxUnlockedResInZone); }
    void OnScrollValueChange(engine::Vec2 value);
    void OnClickZoneBtn();
    void OnClickSwitchZone();
    void OnChooseZone(int zoneIndex);
    void DelayUnlockAndCollectReward();
    void UnlockResAndCollectReward() { DelayUnlockAndCollectReward(); }
    void OnClickOpenEventLevelPanel(int chapter);

    // ---- Rules (also for tests) ----
    // The lowest locked restaurant from 2 upward, or the last restaurant when all are unlocked.
    static int FirstLockedRestaurant();
    // Keys granted over all restaurants at which a zone opens: 205 for zone 1 and 325 for zone 2,
    // lowered to the keys its first restaurant (7, 11) needs when the content asks fewer, so a zone
    // whose first restaurant is open is never locked (zone 0: 0; a zone without content: never).
    static int ZoneKeyThreshold(int zone);
    // The zone of a restaurant: 0 for 1-6, 1 for 7-10, 2 above.
    static int ZoneOfRestaurant(int chapter) { return chapter <= 6 ? 0 : chapter <= 10 ? 1 : 2; }
    // Packet sizes of a flight: count - 1 of total / count, the last the rest; none when total < 1.
    static std::vector<int> Packets(int total, int count);
    // The map content x of restaurant index c (0-based): 925 - (c mod 6) x 100.
    static float MapContentX(int c) { return 925.0f - static_cast<float>((c % 6) * 100); }
    void RefreshKeyBanner();
    // The map content's anchored x (the restaurant scroll).
    void SetMapContentX(float x);
    float MapContentXNow() const;

private:
    engine::Routine CollectLevelRewardsSeq();
    engine::Routine ChainSeq();
    engine::Routine CompletionSeq(int chapter);
    engine::Routine FlySeq(engine::Template prop, engine::Vec3 spawnPos, std::vector<int> packets, float spread,
                           float firstLeg, float secondLeg, engine::Ref<engine::GameObject> target, float interval,
                           bool lock, std::function<void(int)> onLand, std::string kind);
    void ShowRestaurantTutorial();
    void ShowIceCreamTutorial();
    void IncreaseTicket(engine::Vec3 spawnPos, int total, int kind);
    void Fly(const engine::Template& prop, engine::Vec3 spawnPos, const std::vector<int>& packets, float spread,
             float firstLeg, float secondLeg, engine::GameObject* target, float interval, bool lock,
             std::function<void(int)> onLand, const char* kind);
    void UpdateHud();
    void SetUpEventButtons();
    bool ShowEventIntros();
    void RegisterBackKey();
    void PlaySfx(const std::string& clip) const;
    engine::GameObject* RestaurantButtonObject(int chapter) const;

    Notification::Id dataListener_ = 0;
    int ticketsInFlight_ = 0;
    int restaurantCompletionsRunning_ = 0;
};

}  // namespace jambry
