#pragma once
// The popup registry and the back-navigation stack: a persistent component with one instance.
//
// Registry: one property per popup kind, holding (weakly) the view last shown for that kind;
// assigning a property pushes its kind. A view that was destroyed (its scene unloaded, say) reads
// as null.
// Stack: the kinds of the open popups, most recent on top. Pushes and pops act whatever the lock
// (CanBack holds the back key only), so after any opens and closes, locked or not, the stack holds
// exactly the popups still open.
// Back key: the active screen (hub or level) registers what it handles; OnBackKey then hides the
// popup on top, or with none open runs the screen's fallback (quit panel, pause panel).
#include "core/UIType.h"
#include "core/UIView.h"
#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Object.h"

#include <functional>
#include <map>
#include <vector>

namespace jambry {

// property name, kind it pushes
#define JAMBRY_UI_REGISTRY(X)                                             \
    X(UIFeedback, FeedBackPanel)                                          \
    X(UISetting, SettingPanel)                                            \
    X(UIRateGame, RatePanel)                                              \
    X(UIShop, ShopPanel)                                                  \
    X(UILanguage, LanguagePanel)                                          \
    X(UISeleclLevel, SelectLevelPanel)                                    \
    X(UIEventSeleclLevel, EventDetailPanel)                               \
    X(UIQuest, QuestPanel)                                                \
    X(UIDailyReward, DailyRewardPanel)                                    \
    X(UIStarterPack, StarterPackPanel)                                    \
    X(UISalePack, SalePackPanel)                                          \
    X(UIItemMessage, ItemMessagePanel)                                    \
    X(UIIUnlockRestaurant, RestaurantUnlockPanel)                         \
    X(UIUnlockKey, KeyUnlockPanel)                                        \
    X(UIUpgradeWithRuby, UpgradeWithRubyPanel)                            \
    X(UIEnergy, EnergyPanel)                                              \
    X(UIUnlockZone, ZoneUnlockPanel)                                      \
    X(UIFreecoin, FreeCoinPanel)                                          \
    X(UILogOut, LogoutPanel)                                              \
    X(UILevelUp, LevelUpPanel)                                            \
    X(UIReward, RewardPanel)                                              \
    X(UIEventReward, EventRewardPanel)                                    \
    X(UICream0, IceCreamPanel0)                                           \
    X(UICream1, IceCreamPanel1)                                           \
    X(UINoInternet, NoInternetPanel)                                      \
    X(UINoAds, NoAds)                                                     \
    X(UIAchivement, AchivementPanel)                                      \
    X(UIWatchAdsOrBuyItem, WatchOrBuyItemPanel)                           \
    X(UIBuyItem, BuyItemPanel)                                            \
    X(UIBuyRuby, BuyRubyPanel)                                            \
    X(UIUseItem, UseItemPanel)                                            \
    X(UIChrismateEvent, ChrismateEventPanel)                              \
    X(UIEventWinPanel, EventWinPanel)                                     \
    X(UIEventLosePanel, EventLosePanel)                                   \
    X(UIPiggybankPanel, PiggybankPanel)                                   \
    X(UIWomenDayPackPanel, WomenDayPackPanel)                             \
    X(UIEasterDayPackPanel, EasterDayPackPanel)                           \
    X(UIEarthDayPackPanel, EarthDayPackPanel)                             \
    X(UIFatherDayPackPanel, FatherDayPackPanel)                           \
    X(UIMotherDayPackPanel, MotherDayPackPanel)                           \
    X(UIUsDayPackPanel, UsDayPackPanel)                                   \
    X(UILammasDayPackPanel, LammasDayPackPanel)                           \
    X(UIBlackFriDayPackPanel, BlackFriDayPackPanel)                       \
    X(UICheeseburgerDayPackPanel, CheeseburgerDayPackPanel)               \
    X(UIHalloweenDayPackPanel, HalloweenDayPackPanel)                     \
    X(UIInternationalChefsDayPackPanel, InternationalChefsDayPackPanel)   \
    X(UISingleDayPackPanel, SingleDayPackPanel)                           \
    X(UIThanksGivingDayPackPanel, ThanksGivingDayPackPanel)               \
    X(UIValentineDayPackPanel, ValentineDayPackPanel)                     \
    X(UINoelDayPackPanel, NoelDayPackPanel)                               \
    X(UIEventPassPanel, EventPassPanel)                                   \
    X(UIGoldPassPanel, GoldPassPanel)                                     \
    X(UIGiftCode, GiftCodePanel)                                          \
    X(UIRemoveAdsPack, RemoveAdsPackPanel)                                \
    X(UISubscribe, SubscribePanel)

// What the active screen (the hub screen, a level) tells the back key.
struct BackKeyScreen {
    // The screen's component; once it is destroyed there is no screen and the key does nothing.
    engine::Ref<engine::Component> owner{};
    // The kinds that can be open on this screen; the key does nothing for any other kind on top.
    std::function<bool(UIType)> handles{};
    // For handled kinds without a registry property: the panel the screen holds itself (the
    // level's pause, win and lose panels, the hub's quit panel). Null: nothing happens.
    std::function<UIView*(UIType)> ownPanel{};
    // With no popup open: the quit panel in the hub, the pause panel in a level.
    std::function<void()> openFallback{};
};

class UIController : public engine::Component {
public:
    // The one registry; null before the first one woke or after it was destroyed.
    static UIController* Instance();

    bool CanBack() const { return canBack_; }
    // Unlocking waits while a tutorial step holds the back key (BackLock).
    void SetCanBack(bool on);

    void PushUitoStack(UIType uiType);
    void PopUiOutStack();
    // Takes the most recent entry of this kind off the stack (a popup that may not be on top when
    // it closes). False when there is none.
    bool RemoveEntry(UIType uiType);
    void ClearStack();
    int StackLenght() const { return static_cast<int>(uiStack.size()); }
    UIType GetCurrentUi() const;

#define JAMBRY_UI_PROPERTY(prop, kind)                              \
    engine::Ref<UIView> prop() const { return View(UIType::kind); } \
    void Set##prop(UIView* view) { Register(UIType::kind, view); }
    JAMBRY_UI_REGISTRY(JAMBRY_UI_PROPERTY)
#undef JAMBRY_UI_PROPERTY

    // The view registered for a kind (null when none, or it was destroyed, or the kind has no
    // property).
    engine::Ref<UIView> View(UIType kind) const;
    static bool HasProperty(UIType kind);

    // The template of the "no rewarded video" warning, set by the scene.
    engine::Template NoInternetInGamePlay;
    // One copy of the warning under parent; not registered, pushes nothing.
    void SpawnNoAdsWarningInGame(engine::GameObject* parent);

    // The screen that answers the back key; set by the hub screen and the level when they start.
    void SetBackKeyScreen(BackKeyScreen screen) { screen_ = std::move(screen); }
    // One press of the back key, by the rules above.
    void OnBackKey();

    void Awake() override;
    // Polls the back key (the instance only).
    void Update() override;

private:
    void Register(UIType kind, UIView* view);

    std::vector<UIType> uiStack;
    bool canBack_ = true;
    std::map<UIType, engine::Ref<UIView>> registry_;
    BackKeyScreen screen_;
};

}  // namespace jambry
