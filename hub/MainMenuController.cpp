/*
 * Runs the hub scene. StartUp snapshots the balances, builds the zone map and calls
 * CollectLevelRewards, which applies a won level and goes on to the popups, or picks a panel for a
 * player who returns without a win. isRewarding blocks restaurant and zone taps meanwhile, so the
 * exits of these sequences have to lower it. Flights raise a displayed target as packets land,
 * isLockUpdateData holds off OnDataChange while they launch, and Update draws the count-up from
 * time stamps. Coin, gem and experience flights read their starting number from the save, so they
 * begin before the payment.
 */
#include "hub/MainMenuController.h"

#include "core/settings/SettingPanelController.h"
#include "core/AudioController.h"
#include "core/RewardPanelController.h"
#include "core/ServiceLinks.h"
#include "core/TimeFreeze.h"
#include "core/ItemData.h"
#include "core/EventSetting.h"
#include "engine/Camera.h"
#include "engine/Clock.h"
#include "engine/ui/Button.h"
#include "core/DataController.h"
#include "core/EventDataController.h"
#include "core/FlyingIcon.h"
#include "core/LevelDataController.h"
#include "core/PlayerClassifyController.h"
#include "core/PopupLinks.h"
#include "core/RestaurantData.h"
#include "core/SceneController.h"
#include "core/UIController.h"
#include "core/UIView.h"
#include "engine/Input.h"
#include "engine/Localization.h"
#include "engine/Log.h"
#include "engine/Preferences.h"
#include "engine/Scene.h"
#include "engine/Time.h"
#include "engine/Tweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "hub/HubLinks.h"
#include "hub/HubProviders.h"
#include "hub/LevelUpPanelController.h"
#include "hub/map/LevelSelectorController.h"
#include "hub/zones/RestaurantCollection.h"
#include "hub/truck/IceCreamController.h"
#include "hub/zones/RestaurantUnlockPanel.h"
#include "kitchen/tutorials/PointerOverlay.h"
#include "platform/Analytics.h"
#include "platform/Device.h"
#include "platform/Services.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <fmt/format.h>

namespace jambry {

namespace {

engine::Ref<MainMenuController> g_instance;

LevelDataController* Levels() { return LevelDataController::instance.get(); }
float Now() { return static_cast<float>(engine::Time::time()); }
// The offer deadlines in ActOnChain are built from this clock, whereas the first-run and event
// stamps come from DataController::NowUtc.
double NowLocal() { return DataController::ConvertToUnixTime(engine::Clock::Now()); }

bool GachaActive() {
    auto* pc = PlayerClassifyController::Instance.get();
    return pc && pc->gachaPanelConfig.isActive;
}

engine::Vec3 PositionOf(const engine::GameObject* obj) {
    return obj ? obj->transform().position() : engine::Vec3{0, 0, 0};
}

// Pending win tickets of the three kinds, paid again at the next hub start when a kill cut their
// flight short.
std::string PendingTicketKey(int kind) { return fmt::format("hub_pending_ticket{}", kind); }

}  // namespace

MainMenuController* MainMenuController::Instance() { return g_instance.get(); }

MainMenuController* MainMenuController::InScene(engine::Scene& scene, const char* forWhat) {
    engine::GameObject* canvas = scene.Find("Canvas");
    auto* menu = canvas ? canvas->GetComponent<MainMenuController>() : nullptr;
    if (!menu) engine::Log::Warning("Hub: the scene has no canvas with its controller; {} left out", forWhat);
    return menu;
}

// The first live controller stays the instance. A second one waking beside it does not replace it,
// and OnDestroy clears the instance just for its holder.
void MainMenuController::Awake() {
    if (!g_instance) g_instance = this;
    // Taps are single-touch in this engine already.
}

// Drops the UI-stack entries of the previous scene before this scene's panels push theirs. The
// balances, zone map and listeners are set 0.1 s later in StartUp, so code running before then
// cannot count on them.
void MainMenuController::Start() {
    if (auto* ui = UIController::Instance()) ui->ClearStack();
    RegisterBackKey();
    engine::Ref<MainMenuController> self(this);
    engine::Tweens::DelayedCall(0.1f, [self] {
        if (auto* m = self.get()) m->StartUp();
    }, true).SetTarget(gameObject());
}

void MainMenuController::OnDestroy() {
    // The data controller may outlive this scene, so the listener is taken off it here. A
    // dataListener_ of 0 means none is registered.
    if (auto* dc = Data(); dc && dataListener_) dc->onDataChange.Remove(dataListener_);
    dataListener_ = 0;
    if (g_instance.get() == this) g_instance = nullptr;
}

void MainMenuController::RegisterBackKey() {
    auto* ui = UIController::Instance();
    if (!ui) return;
    engine::Ref<MainMenuController> self(this);
    BackKeyScreen screen;
    screen.owner = engine::Ref<engine::Component>(this);
    // Both questions go through CurrentUIView, so a type missing from its switch, or a listed type
    // whose view is gone, counts as not handled by the hub.
    screen.handles = [self](UIType t) {
        auto* m = self.get();
        return m && m->CurrentUIView(t) != nullptr;
    };
    screen.ownPanel = [self](UIType t) -> UIView* {
        auto* m = self.get();
        return m ? m->CurrentUIView(t) : nullptr;
    };
    screen.openFallback = [self] {
        if (auto* m = self.get()) m->OnHidePanel();
    };
    ui->SetBackKeyScreen(std::move(screen));
}

// Does nothing while a tutorial has locked the back key. With an empty stack it shows the quit
// popup, which pushes ForceQuit, so the next press finds that entry and closes the popup through
// its OnHide.
void MainMenuController::OnHidePanel() {
    auto* ui = UIController::Instance();
    if (!ui || !ui->CanBack()) return;
    if (ui->StackLenght() == 0) {
        if (auto* quit = uiQuitPanel.get()) quit->OnShow();
        return;
    }
    if (auto* view = CurrentUIView(ui->GetCurrentUi())) view->OnHide();
}

UIView* MainMenuController::CurrentUIView(UIType type) const {
    auto* ui = UIController::Instance();
    // The quit popup belongs to this controller, not to UIController's views, so it is answered
    // before the lookup and also without a UIController.
    if (type == UIType::ForceQuit) return uiQuitPanel.get();
    // The list decides what the back key can close in the hub. A popup type without a case here
    // gets null, and a back press leaves it open.
    switch (type) {
        case UIType::ShopPanel: case UIType::SelectLevelPanel: case UIType::UpgradeWithRubyPanel:
        case UIType::ZoneUnlockPanel: case UIType::EnergyPanel: case UIType::FreeCoinPanel:
        case UIType::ItemMessagePanel: case UIType::SettingPanel: case UIType::RewardPanel:
        case UIType::FeedBackPanel: case UIType::DailyRewardPanel: case UIType::StarterPackPanel:
        case UIType::RatePanel: case UIType::LanguagePanel: case UIType::SalePackPanel:
        case UIType::KeyUnlockPanel: case UIType::IceCreamPanel0: case UIType::IceCreamPanel1:
        case UIType::RestaurantUnlockPanel: case UIType::NoInternetPanel: case UIType::NoAds:
        case UIType::AchivementPanel: case UIType::EventDetailPanel: case UIType::QuestPanel:
        case UIType::LogoutPanel: case UIType::LevelUpPanel: case UIType::ChrismateEventPanel:
        case UIType::PiggybankPanel: case UIType::WomenDayPackPanel: case UIType::EasterDayPackPanel:
        case UIType::EarthDayPackPanel: case UIType::FatherDayPackPanel: case UIType::MotherDayPackPanel:
        case UIType::UsDayPackPanel: case UIType::LammasDayPackPanel: case UIType::BlackFriDayPackPanel:
        case UIType::CheeseburgerDayPackPanel: case UIType::HalloweenDayPackPanel:
        case UIType::InternationalChefsDayPackPanel: case UIType::SingleDayPackPanel:
        case UIType::ThanksGivingDayPackPanel: case UIType::ValentineDayPackPanel: case UIType::GiftCodePanel:
        case UIType::RemoveAdsPackPanel:
        case UIType::SubscribePanel:
        // The season pass, its gold pass offer, the event-restaurant intro and the Christmas-day
        // pack close by the back key too, like every other popup of the hub.
        case UIType::EventPassPanel: case UIType::GoldPassPanel: case UIType::EventRewardPanel:
        case UIType::NoelDayPackPanel:
            return ui ? ui->View(type).get() : nullptr;
        default: return nullptr;
    }
}

void MainMenuController::PlaySfx(const std::string& clip) const {
    if (auto* audio = AudioController::instance(); audio && !clip.empty()) audio->PlaySfx(clip);
}

// ---------------------------------------------------------------- start-up

int MainMenuController::FirstLockedRestaurant() {
    auto* dc = Data();
    int f = 1;
    if (!dc) return f;
    // Walks the ids upward from 2 until one is locked or has no data. With 2 and 3 open and 4
    // locked the result is 4. When the whole list is open the result is the last existing id,
    // which is not locked, so RefreshKeyBanner checks the lock again before it shows the banner.
    for (int id = 2; dc->GetRestaurantById(id); ++id) {
        f = id;
        if (!dc->IsRestaurantUnlocked(id)) break;
    }
    return f;
}

void MainMenuController::StartUp() {
    auto* dc = Data();
    if (!dc) {
        engine::Log::Warning("Hub: no data controller; the hub stays empty");
        return;
    }
    if (auto* pc = PlayerClassifyController::Instance.get();
        pc && dc->CheckVersion() && pc->newUpdateData.show) {
        // A published update does not stop the start-up: the popup is opened, or its absence
        // logged, and the rest goes on.
        if (HubLinks::openUpdateVersion)
            HubLinks::openUpdateVersion(overlayCanvas.get(), pc->newUpdateData.obligatory);
        else
            engine::Log::Info("Hub: a newer version is published (no update popup in this scene)");
    }
    isRewarding = false;
    TimeFreeze::Reset();  // holds of an earlier scene went with it
    engine::Time::SetTimeScale(1);
    // Target and starting value are equal here, so the HUD has nothing to count until a flight or
    // a data change moves the target.
    tmpGold = targetGold = dc->Gold();
    tmpGem = targetGem = dc->Ruby();
    tmpExp = targetExp = dc->GetRemainExperience();
    // Both levels are taken before a win is applied. Later comparisons with dc->Level() use them
    // to tell whether the experience just paid raised the player's level.
    currentLevel = lastLevel = dc->Level();
    UpdateHud();
    if (auto* audio = AudioController::instance()) audio->PlayMusic(backgroundAudio, true);
    // StartUp registers one listener at most; a second would handle each data change twice.
    if (!dataListener_) {
        engine::Ref<MainMenuController> self(this);
        dataListener_ = dc->onDataChange.Add([self] {
            if (auto* m = self.get()) m->OnDataChange();
        });
    }
    const int f = FirstLockedRestaurant();
    // A stored zone outside the built zones (or one whose map has no content) is recomputed from
    // progress, so no stored value can leave the hub without a map.
    int z = engine::PlayerPrefs::GetInt(ZONE_INDEX, -1);
    // -1 means nothing is stored and passes without the warning. Other values need an index below
    // ZoneCount, inside the list of maps, and a template at that place, since the map is
    // instantiated from it below.
    if (z >= ZoneCount || z < -1 || (z >= 0 && (z >= static_cast<int>(restaurantCollections.size()) ||
                                                 !restaurantCollections[z]))) {
        engine::Log::Warning("Hub: stored zone {} is not a built zone; recomputed from progress", z);
        z = -1;
    }
    // Falls back to zone 0 when the zone computed from progress has no place in the list, and
    // stores the result, so the next start and OnClickSwitchZone read the same zone.
    if (z == -1) {
        z = ZoneOfRestaurant(f);
        if (z >= static_cast<int>(restaurantCollections.size())) z = 0;
        engine::PlayerPrefs::SetInt(ZONE_INDEX, z);
    }
    zone = z;
    // Usually the restaurant before the first locked one: f = 8 gives 7. For f = 6 and f = 10 the
    // number itself is kept, and f = 1 would give 0, which is raised to 1.
    maxUnlockedResInZone = (f == 6 || f == 10) ? f : f - 1;
    if (maxUnlockedResInZone < 1) maxUnlockedResInZone = 1;
    if (zone < static_cast<int>(restaurantCollections.size()) && restaurantCollections[zone]) {
        engine::GameObject* map = engine::Instantiate(restaurantCollections[zone], zoneCanvas.get());
        auto* collection = map ? map->GetComponent<RestaurantCollection>() : nullptr;
        if (collection) {
            activeRestaurantCollection = collection;
            // Held down to the map's own last index when that is above 0: 7 on a map ending at 6
            // becomes 6.
            if (int last = collection->LastResIndex(); last > 0) maxUnlockedResInZone = std::min(maxUnlockedResInZone, last);
            collection->InitiateResBtns();
            // The scroll view and the banner live inside the instantiated map. SetMapContentX and
            // RefreshKeyBanner work through these references and do nothing while they are null,
            // so both calls come after this block.
            resBackground = collection->resBackground;
            keyBanner = collection->keyBanner;
            if (auto* scroll = resBackground.get()) {
                engine::Ref<MainMenuController> self(this);
                scroll->onValueChanged.AddListener([self](engine::Vec2 v) {
                    if (auto* m = self.get()) m->OnScrollValueChange(v);
                });
            }
        }
    }
    // A zero-based place on the map. A current chapter of 3 gives 2, and the 0 that OnChooseZone
    // leaves gives -1. With a negative chapter, progress decides: f = 5 with a restaurant 6 in the
    // data gives 3, the place of restaurant 4, while an f that is the last restaurant gives f - 1.
    int c = 0;
    if (dc->currentChapter >= 0)
        c = dc->currentChapter - 1;
    else
        c = dc->GetRestaurantById(f + 1) ? f - 2 : f - 1;
    SetMapContentX(MapContentX(c));
    RefreshKeyBanner();
    // Written once and then kept, because the event restaurants measure the player's age from it.
    // It has to exist before SetUpEventButtons reads it.
    if (!engine::PlayerPrefs::HasKey(FIRSRT_RUN_TIMESTAMP_HASH))
        engine::PlayerPrefs::SetFloat(FIRSRT_RUN_TIMESTAMP_HASH, static_cast<float>(DataController::NowUtc()));
    SetUpEventButtons();
    if (auto* pc = PlayerClassifyController::Instance.get()) {
        const auto& net = pc->checkInternetConfigData;
        // Applies once the configured level has been passed and the device is offline. With a
        // notice to show, StartUp ends here and does not call CollectLevelRewards, so a recorded
        // win stays unapplied for now. Without one, the rewards go on as usual.
        if (net.isCheck && !platform::Services::device().isReachable() && dc->GetLevelState(net.chapter, net.level) >= 1) {
            if (internetNoti) {
                engine::Instantiate(internetNoti, cameraCanvas.get());
                return;
            }
            engine::Log::Info("Hub: offline (no offline notice in this scene); rewards applied anyway");
        }
    }
    CollectLevelRewards();
}

// Shows each event restaurant's button while its three-day run lasts. Rows differ in the age they
// demand since the first run: 259200 s is 3 days, 604800 s is 7. A player 4 days in can see the
// first button but not yet the second.
void MainMenuController::SetUpEventButtons() {
    auto* dc = Data();
    if (!dc) return;
    const double now = DataController::NowUtc();
    const double t0 = engine::PlayerPrefs::GetFloat(FIRSRT_RUN_TIMESTAMP_HASH, static_cast<float>(now));
    struct Ev { const char* stamp; double minAge; int chapter; int lastLevel; engine::Text* countdown; };
    const Ev evs[2] = {{"event_time_stamp", 259200, 51, 10, eventCountDown_1.get()},
                       {"event_time_stamp_2", 604800, 52, 15, eventCountDown_2.get()}};
    for (int i = 0; i < 2; ++i) {
        const auto& cfg = dc->eventConfigData.eventConfig;
        // A missing stamp reads as now, which gives an elapsed time of 0 and so counts as inside
        // the run.
        const double s = engine::PlayerPrefs::GetFloat(evs[i].stamp, static_cast<float>(now));
        const bool active = i < static_cast<int>(cfg.size()) && cfg[i].isActive && now - t0 > evs[i].minAge &&
                            now - s < 259200;
        // A state of 1 or more on the event's last level hides the button, even while the run is
        // still on.
        int state = 0;
        if (auto* ev = EventDataController::Instance.get()) state = ev->GetLevelState(evs[i].chapter, evs[i].lastLevel);
        if (i < static_cast<int>(eventBtns.size()))
            if (auto* btn = eventBtns[i].get()) btn->SetActive(active && state < 1);
        if (evs[i].countdown) {
            // A clock set back before the run's start counts no time: at most the whole run is left.
            const long long left = static_cast<long long>(259200 - std::clamp(now - s, 0.0, 259200.0));
            // For example, 91800 s into the run leaves 167400 s, shown as "46h 30m". The text is
            // written whether or not the button is visible.
            evs[i].countdown->text = fmt::format("{}h {}m", left / 3600, (left / 60) % 60);
        }
    }
}

// Shows the keys owned against those the next restaurant asks for, such as "12/20", on that
// restaurant's button. Start-up, the reward sequence and a completed restaurant call it again,
// since keys and the next restaurant may have changed.
void MainMenuController::RefreshKeyBanner() {
    auto* dc = Data();
    auto* banner = keyBanner.get();
    if (!dc || !banner) return;
    const int f = FirstLockedRestaurant();
    const RestaurantData* r = dc->GetRestaurantById(f);
    banner->text = fmt::format("{}/{}", dc->GetTotalKeyGranted(), r ? r->keyRequired : 0);
    engine::GameObject* holder = banner->gameObject()->parent();
    if (!holder) return;
    engine::GameObject* btn = activeRestaurantCollection ? activeRestaurantCollection->GetRestaurantById(f) : nullptr;
    // In zone 0 restaurant 7's place on the map is the switch-zone button.
    if (btn) holder->SetParent(btn, false);
    // The banner may just have moved to another parent, so its offset is set again relative to the
    // new button.
    if (auto* rt = holder->GetComponent<engine::RectTransform>()) rt->SetAnchoredPosition({107, 27});
    // Hidden when the next restaurant is already open, as it is at the end of the list, or when it
    // has no button on this zone's map.
    holder->SetActive(!dc->IsRestaurantUnlocked(f) && btn != nullptr);
}

// Null means the restaurant is not on the zone map now shown. Callers have to allow for it: a win
// there is still applied, but without flights.
engine::GameObject* MainMenuController::RestaurantButtonObject(int chapter) const {
    auto* c = activeRestaurantCollection.get();
    return c ? c->GetRestaurantById(chapter) : nullptr;
}

void MainMenuController::SetMapContentX(float x) {
    auto* scroll = resBackground.get();
    auto* content = scroll ? scroll->content.get() : nullptr;
    if (!content) return;
    // Moves the map sideways only; the content keeps its height.
    content->SetAnchoredPosition({x, content->anchoredPosition().y});
}

float MainMenuController::MapContentXNow() const {
    auto* scroll = resBackground.get();
    auto* content = scroll ? scroll->content.get() : nullptr;
    return content ? content->anchoredPosition().x : 0;
}

// ---------------------------------------------------------------- post-level rewards

void MainMenuController::CollectLevelRewards() { StartRoutine(CollectLevelRewardsSeq()); }

// Applies what the player brings back to the hub, then decides what opens. An event level goes to
// its ticket and ends. A normal win is paid, saved and followed by the level-up popup, an offer or
// the popup chain. Without a win, the choice depends on whether the player comes from a
// restaurant. The exits lower isRewarding here, except the one through DisplayMenuPanel, which
// lowers it itself.
engine::Routine MainMenuController::CollectLevelRewardsSeq() {
    isRewarding = true;
    co_await engine::WaitForSeconds(0.75f);
    auto* dc = Data();
    auto* store = Levels();
    if (!dc) {
        isRewarding = false;
        co_return;
    }
    // Back from a change of language: the settings the player was in, and nothing else.
    if (SettingPanelController::reopenAfterReload) {
        // Consumed at once, so the next hub start runs the rewards again instead of opening the
        // settings.
        SettingPanelController::reopenAfterReload = false;
        if (auto* settings = engine::FindObjectOfType<SettingPanelController>(true)) settings->OnShow();
        isRewarding = false;
        RefreshKeyBanner();
        co_return;
    }
    // Win tickets whose flight a kill cut short are paid now.
    for (int kind = 1; kind <= 2; ++kind)
        if (int pending = engine::PlayerPrefs::GetInt(PendingTicketKey(kind), 0); pending > 0)
            IncreaseTicket({0, 0, 0}, pending, kind);
    // A win recorded by the level but not applied (the app was killed on the way here) is applied
    // now; one whose sub-level the save already counts was applied before the kill: only its
    // record goes.
    if (store && !store->lastestPassedLevel)
        if (auto pending = LevelDataController::LoadPendingWin()) {
            // stateBefore is the sub-level state at the moment of the win. If it was 1 and the
            // save still says 1, the win was not counted and is loaded. If the save says 2, it
            // was, and the record is dropped below.
            if (dc->GetLevelState(pending->chapter, pending->id) == pending->stateBefore)
                if (auto level = store->GetLevelData(pending->chapter, pending->id)) {
                    store->lastestPassedLevel = *level;
                    store->collectedGold = pending->gold;
                }
            if (!store->lastestPassedLevel) LevelDataController::ClearPendingWin();
        }
    std::optional<LevelData> won = store ? store->lastestPassedLevel : std::nullopt;
    if (won) {
        const LevelData p = *won;
        // A win takes precedence over the account-change mark, so the mark is removed here unread.
        engine::PlayerPrefs::DeleteKey(ACCOUNT_STATUS_CHANGED);
        if (p.chapter >= 51) {
            CheckEarnTicket();
            isRewarding = false;
            co_return;
        }
        platform::Services::analytics().LogEvent("user_pass_level",
                                                 {{"level", fmt::format("{}_{}", p.chapter, p.id)}});
        PlaySfx(rewardAudio);
        const int gold = store->collectedGold;
        const int xp = p.GetRewardExperience();
        // Read before SetLevelState raises it, because both the ticket amounts and the new state
        // are computed from the old one.
        const int old = dc->GetLevelState(p.chapter, p.id);
        engine::GameObject* r = RestaurantButtonObject(p.chapter);
        int ticket1 = 0, ticket2 = 0;
        bool evPass = false;
        // Without a button on this map, or without gold, there are no flights, tickets or pass
        // points; the level state, gold and experience below are still applied.
        if (r && gold != 0) {
            // The flights count up from the balances before the win.
            const engine::Vec3 at = PositionOf(r);
            IncreaseCoin(at, gold);
            IncreaseExp(at, xp);
            if (GachaActive()) {
                // Tickets reward repeated wins of a level: old state 1 gives 4 of the first kind,
                // old state 2 gives 4 and also 2 of the second, other states give none.
                ticket1 = (old == 1 || old == 2) ? 4 : 0;
                ticket2 = old == 2 ? 2 : 0;
            }
            // All conditions must hold, and the count may run less than 3 past the last
            // requirement: with 60 it may reach 62. When the season pass is not active, the later
            // provider question is not asked.
            evPass = engine::PlayerPrefs::GetInt("HasShowEventPass") == 1 &&
                     engine::PlayerPrefs::GetInt("DONE_254_EVENT_PASS") == 0 &&
                     HubProviders::Ask<bool>(HubProviders::eventPassActive, "season pass", false) &&
                     engine::PlayerPrefs::GetInt("EP_Set_Active_False") == 0 &&
                     engine::PlayerPrefs::GetInt("ep_CountLevelPlay") <
                         HubProviders::Ask<int>(HubProviders::eventPassLastTicketRequire, "season pass", 0) + 3;
        }
        // The win counts, pays and records its tickets as owed all at once, before anything that
        // may save: every save holds the whole win or none of it. The owed tickets are paid by
        // their landings, or at the next hub start when a kill cuts the flight short.
        // (SetExperience saves: it comes last.)
        dc->SetLevelState(p.chapter, p.id, old + 1);
        if (ticket1 > 0) dc->SetMark(PendingTicketKey(1), ticket1);
        if (ticket2 > 0) dc->SetMark(PendingTicketKey(2), ticket2);
        dc->SetGold(dc->Gold() + gold);
        dc->SetExperience(dc->Experience() + xp);
        // The gold is spent, but lastestPassedLevel stays set because GatherChainInputs reads it
        // for the rows that depend on the level just won.
        store->collectedGold = 0;
        if (HubLinks::initIceCreamTruck) HubLinks::initIceCreamTruck();
        if (evPass) IncreaseEvPass(PositionOf(r), 3);
        if (PopupLinks::logResourceEarn) PopupLinks::logResourceEarn(dc->GetMaxPassedLevelToInt(), "gold", "level_reward", gold);
        dc->SaveData(true);
        // The win is in the save: its pending record goes.
        LevelDataController::ClearPendingWin();
        if (gold > 0 && PopupLinks::logEventEarn) PopupLinks::logEventEarn(gold, "gold", "win_level");
        if (HubProviders::uploadCloudSave) HubProviders::uploadCloudSave();
        // Launched after SaveData, so the save already lists these tickets as owed when the first
        // landing starts to turn them into paid ones.
        if (ticket1 > 0 || ticket2 > 0) {
            engine::PlayerPrefs::Save();
            const engine::Vec3 at = PositionOf(r);
            IncreaseTicket1(at, ticket1);
            IncreaseTicket2(at, ticket2);
        }
        co_await engine::WaitForSeconds(1.5f);
        // Both levels are brought up to date before the popup appears. The popup calls
        // DisplayMenuPanel once claimed, and with lastLevel equal again the chain's daily-reward
        // and detail-panel rows can hold.
        if (currentLevel != dc->Level()) {
            currentLevel = lastLevel = dc->Level();
            engine::GameObject* parent = HubLinks::detailPanelParent ? HubLinks::detailPanelParent() : nullptr;
            if (!parent) parent = overlayCanvas.get();
            LevelUpPanelController::Spawn(levelUpPanelTemplate, currentLevel, 3, parent);
            PlaySfx(levelUpAudio);
            isRewarding = false;
        } else if (HubProviders::Ask<bool>(HubProviders::canOpenPackPanel, "offers", false)) {
            HubProviders::Run(HubProviders::checkAndOpenPackPanel, "offers");
            isRewarding = false;
        } else {
            // isRewarding stays raised here; DisplayMenuPanel or the chain it starts lowers it.
            DisplayMenuPanel();
        }
        RefreshKeyBanner();
        co_return;
    }
    CheckEarnTicket();
    // After an account change the visit opens no popup or panel. The mark is deleted, so this
    // happens once.
    if (engine::PlayerPrefs::GetInt(ACCOUNT_STATUS_CHANGED) > 0) {
        engine::PlayerPrefs::DeleteKey(ACCOUNT_STATUS_CHANGED);
        isRewarding = false;
        co_return;
    }
    // Reached when the player does not come from a restaurant. Event intros go first, then the
    // quest tutorial while tutorial 7 is not recorded, then the daily reward if it is claimable
    // and level 1-6 has state 2 or more. In the remaining cases the offers get their turn.
    if (dc->currentChapter < 1) {
        if (!ShowEventIntros()) {
            if (HubProviders::Ask<bool>(HubProviders::isQuestUnlocked, "quests", false) &&
                std::find(dc->GetTutorialData().begin(), dc->GetTutorialData().end(), 7) == dc->GetTutorialData().end())
                HubProviders::Run(HubProviders::displayQuestTutorial, "quests");
            else if (!HubProviders::Ask<bool>(HubProviders::canClaimDailyReward, "daily login", false))
                HubProviders::Run(HubProviders::checkAndOpenPackPanel, "offers");
            else if (dc->GetLevelState(1, 6) >= 2)
                HubProviders::Run(HubProviders::openDailyReward, "daily login");
            else
                HubProviders::Run(HubProviders::checkAndOpenPackPanel, "offers");
        }
        isRewarding = false;
    } else {
        // Coming back from an event level without a win leaves the map as it is, with no
        // restaurant panel opened.
        if (store && store->currentLevel && store->currentLevel->chapter > 50) {
            isRewarding = false;
            co_return;
        }
        currentChapter = dc->currentChapter;
        if (lastLevel == dc->Level()) {
            const RestaurantData* res = dc->GetRestaurantById(currentChapter);
            // Opens the panel on tab 3 when the recommended upgrade is a machine of this
            // restaurant, otherwise on tab 2.
            const int m = res && res->IsMachineId(dc->GetRecommendUpgradeId()) ? 1 : 0;
            OpenDetailPanel(2 + m);
            isLastGameLose = true;
        }
        isRewarding = false;
    }
    RefreshKeyBanner();
}

// Returns true when at least one intro was opened, which keeps the quest, daily reward and offer
// popups away for this visit. Both restaurants are checked, so two intros can open in one pass.
bool MainMenuController::ShowEventIntros() {
    auto* dc = Data();
    const double now = DataController::NowUtc();
    const double t0 = engine::PlayerPrefs::GetFloat(FIRSRT_RUN_TIMESTAMP_HASH, 0);
    bool shown = false;
    // The event-restaurant record stores the first week start when the app first starts, so the
    // stamp is there long before a window can open: a mark of its own tells whether the
    // restaurant's intro was shown.
    struct Ev { const char* stamp; const char* introShown; double minAge; };
    const Ev evs[2] = {{"event_time_stamp", "event_intro_shown", 259200},
                       {"event_time_stamp_2", "event_intro_shown_2", 604800}};
    for (int i = 0; i < 2; ++i) {
        const auto& cfg = dc->eventConfigData.eventConfig;
        const double s = engine::PlayerPrefs::GetFloat(evs[i].stamp, static_cast<float>(now));
        if (i < static_cast<int>(cfg.size()) && cfg[i].isActive && now - t0 > evs[i].minAge && now - s < 259200 &&
            engine::PlayerPrefs::GetInt(evs[i].introShown) == 0) {
            // Skipped before the stamp and the mark are written, so the intro is still due once a
            // provider exists.
            if (!HubProviders::spawnEventIntro) {
                HubProviders::Absent("event restaurants");
                continue;
            }
            // The stamp is moved to now, so the three days that SetUpEventButtons counts down
            // start with the intro. The mark keeps later visits from restarting them.
            engine::PlayerPrefs::SetFloat(evs[i].stamp, static_cast<float>(now));
            engine::PlayerPrefs::SetInt(evs[i].introShown, 1);
            HubProviders::spawnEventIntro(i, overlayCanvas.get());
            shown = true;
        }
    }
    return shown;
}

void MainMenuController::CheckEarnTicket() {
    if (!GachaActive()) return;
    auto* events = EventDataController::Instance.get();
    // An event win's ticket (owed in the event record; "CanEarnTicket" from older saves) is marked
    // paid only once it is in the save (at its landing).
    if (engine::PlayerPrefs::GetInt("CanEarnTicket") != 1 && !(events && events->TicketOwed())) return;
    // One ticket of kind 3, flown from the world origin because no restaurant button goes with it.
    IncreaseTicket3({0, 0, 0}, 1);
}

void MainMenuController::OnClickOpenEventLevelPanel(int chapter) {
    // The stamp is shared with OnSelectRestaurant, so a tap on either blocks both for half a
    // second.
    if (Now() - clickTimeStamp < 0.5f) return;
    clickTimeStamp = Now();
    if (chapter != 51 && chapter != 52) return;
    if (!isRewarding) {
        if (HubProviders::openEventLevelSelector) HubProviders::openEventLevelSelector(chapter);
        else HubProviders::Absent("event restaurants");
    }
    platform::Services::analytics().LogEvent(chapter == 51 ? "event_bbq" : "event_italy", {{"action", "view"}});
}

// ---------------------------------------------------------------- popup chain

void MainMenuController::DisplayMenuPanel() {
    // A full piggy bank takes the place of the chain for this call, so nothing else opens over it,
    // and taps are allowed again at once.
    if (HubProviders::Ask<bool>(HubProviders::canShowFullPiggyPanel, "piggy bank", false)) {
        HubProviders::Run(HubProviders::showFullPiggyPanel, "piggy bank");
        isRewarding = false;
        return;
    }
    StartRoutine(ChainSeq());
}

engine::Routine MainMenuController::ChainSeq() {
    // The reward sequence has raised isRewarding already; a chain entered again from a closing
    // offer leaves the map open to taps.
    if (auto* dc = Data()) currentChapter = dc->currentChapter;
    const HubPopupChain::Choice choice = HubPopupChain::Choose(GatherChainInputs());
    ActOnChain(choice);
    // A raised isRewarding stays up for 2 s while the detail panel opens, so restaurant and zone
    // taps behind it are ignored. After the other rows it is lowered straight away.
    if (choice.row == ChainRow::DetailPanel) co_await engine::WaitForSeconds(2.0f);
    isRewarding = false;
}

// Collects the player's state for HubPopupChain::Choose. Without data the defaults go out, which
// would choose the detail panel, but ActOnChain then returns without acting. Questions to absent
// providers come back false, so their rows are passed over.
HubPopupChain::Inputs MainMenuController::GatherChainInputs() const {
    HubPopupChain::Inputs in;
    auto* dc = Data();
    if (!dc) return in;
    auto& tuts = dc->GetTutorialData();
    auto done = [&tuts](int id) { return std::find(tuts.begin(), tuts.end(), id) != tuts.end(); };
    // A missing template counts as done. Otherwise this first row would hold on each walk and
    // block the ones below it, and ShowRestaurantTutorial relies on the template being there.
    in.restaurantTutorialDone = done(202) || !restaurantTutorialTemplate;
    in.eventPassDue = HubProviders::Ask<bool>(HubProviders::eventPassInvitationDue, "season pass", false);
    in.showRemoveAdsPack = engine::PlayerPrefs::GetInt("ShowRemoveAdsPack") == 1 &&
                           HubProviders::Ask<bool>(HubProviders::hasRemoveAdsPack, "offers", false);
    std::optional<LevelData> p = Levels() ? Levels()->lastestPassedLevel : std::nullopt;
    in.passedLevel1_7 = p && p->chapter == 1 && p->id == 7;
    in.levelUnchanged = lastLevel == dc->Level();
    in.dailyRewardDue = HubProviders::Ask<bool>(HubProviders::canClaimDailyReward, "daily login", false) &&
                        dc->GetLevelState(1, 6) >= 2 && in.levelUnchanged;
    if (p)
        if (const ItemData* truck = dc->GetItemDataById(102000)) {
            // Compares the win with the level just before the truck's unlock level: an unlock at
            // 2-5 makes this true after a win of 2-4.
            const auto u = truck->GetUnlockCondition();
            in.passedBeforeIceCream = p->chapter == u.first && p->id == u.second - 1;
        }
    if (auto* pc = PlayerClassifyController::Instance.get()) {
        // Matched to SeasonalOffers by index alone, so the order here must be the same: entry 5 is
        // motherday in both. A swap would test one holiday's conditions and open another's offer.
        const EventSetting* settings[HubPopupChain::SeasonalCount] = {
            &pc->eventData.valentine, &pc->eventData.womenday, &pc->eventData.easterday,
            &pc->eventData.earthday, &pc->eventData.fatherday, &pc->eventData.motherday,
            &pc->eventData.usday, &pc->eventData.lammasday, &pc->eventData.cheeseburgerday,
            &pc->eventData.internationalchefday, &pc->eventData.halloweenday, &pc->eventData.singleday,
            &pc->eventData.thanksgivingday, &pc->eventData.blackfriday, &pc->eventData.noelday};
        const auto& offers = HubPopupChain::SeasonalOffers();
        for (int i = 0; i < HubPopupChain::SeasonalCount; ++i) {
            const EventSetting& s = *settings[i];
            const auto& o = offers[static_cast<std::size_t>(i)];
            // An offer is a candidate while its pack is enabled, its required level has been
            // passed once and its show key is still 0. Only then is the provider asked.
            if (!s.eventPack || dc->GetLevelState(s.chapter, s.level) < 1 || engine::PlayerPrefs::GetInt(o.showKey) != 0)
                continue;
            if (!HubProviders::canDisplaySeasonalPack) {
                HubProviders::Absent("seasonal offers");
                continue;
            }
            in.seasonalDue[static_cast<std::size_t>(i)] = HubProviders::canDisplaySeasonalPack(o.holiday);
        }
    }
    in.gachaDue = HubProviders::Ask<bool>(HubProviders::checkCanShowGacha, "gacha", false);
    in.customerDue = HubProviders::Ask<bool>(HubProviders::checkCanShowCustomer, "customer skins", false);
    return in;
}

// Carries out the one chosen row. Most rows also leave a mark in the preferences or the tutorial
// list, which is what stops them from being chosen or shown again.
void MainMenuController::ActOnChain(HubPopupChain::Choice choice) {
    auto* dc = Data();
    if (!dc) return;
    switch (choice.row) {
        case ChainRow::RestaurantTutorial: ShowRestaurantTutorial(); break;
        case ChainRow::EventPassInvitation:
            // The invitation adds 3 to the count and sets a deadline 1728000 s, or 20 days, ahead,
            // both before the popup opens, so it can already read them.
            countLevelPlay = engine::PlayerPrefs::GetInt("ep_CountLevelPlay");
            engine::PlayerPrefs::SetInt("ep_CountLevelPlay", countLevelPlay + 3);
            engine::PlayerPrefs::SetFloat("ep_hash", static_cast<float>(NowLocal() + 1728000));
            HubProviders::Run(HubProviders::showEventPassInvitation, "season pass");
            break;
        case ChainRow::RemoveAdsPack:
            HubProviders::Run(HubProviders::openRemoveAdsPack, "offers");
            engine::PlayerPrefs::SetInt("ShowRemoveAdsPack", 0);
            break;
        case ChainRow::StarterPack:
            // The stored time doubles as the shown mark. It is written only when the pack was
            // opened, so without a provider the pack stays due. A pack shown earlier still ends
            // the walk on this row, with nothing opened.
            if (engine::PlayerPrefs::GetFloat("starter_pack") == 0 && HubProviders::openStarterPack) {
                HubProviders::openStarterPack();
                engine::PlayerPrefs::SetFloat("starter_pack", static_cast<float>(DataController::NowUtc()));
            }
            break;
        case ChainRow::DailyReward: HubProviders::Run(HubProviders::openDailyReward, "daily login"); break;
        case ChainRow::IceCreamTutorial: {
            auto& tuts = dc->GetTutorialData();
            if (std::find(tuts.begin(), tuts.end(), 102000) == tuts.end()) ShowIceCreamTutorial();
            break;
        }
        case ChainRow::SeasonalOffer: {
            const auto& o = HubPopupChain::SeasonalOffers()[static_cast<std::size_t>(choice.seasonal)];
            // The deadline, 172800 s or 2 days ahead, is written before the offer opens, because
            // the pack reads that key.
            engine::PlayerPrefs::SetFloat(o.deadlineKey, static_cast<float>(NowLocal() + 172800));
            if (HubProviders::openSeasonalPack) HubProviders::openSeasonalPack(o.holiday);
            engine::PlayerPrefs::SetInt(o.showKey, 1);
            break;
        }
        case ChainRow::Gacha: HubProviders::Run(HubProviders::checkGacha, "gacha"); break;
        case ChainRow::CustomerSkin: HubProviders::Run(HubProviders::customerTutorial, "customer skins"); break;
        case ChainRow::DetailPanel: OpenDetailPanel(1); break;
        case ChainRow::None: break;
    }
}

void MainMenuController::OpenDetailPanel(int tab) {
    if (HubLinks::openDetailPanel) {
        HubLinks::openDetailPanel(tab);
        return;
    }
    // Without the detail panel every tab is the level map itself.
    (void)tab;
    if (auto* map = levelSelectorController.get()) {
        if (auto* dc = Data()) map->Init(dc->currentChapter);
    }
}

// The restaurant tutorial: a hand on restaurant 1, which opens it.
void MainMenuController::ShowRestaurantTutorial() {
    auto* dc = Data();
    // The back key is locked first, so the tutorial cannot be backed out of. The failure path
    // below has to unlock it again, or the player would be left without a back key.
    if (auto* ui = UIController::Instance()) ui->SetCanBack(false);
    // Recorded before the tutorial is built, so a template without a button is not tried again on
    // the next walk of the chain.
    dc->GetTutorialData().push_back(202);
    engine::GameObject* tut = engine::Instantiate(restaurantTutorialTemplate, overlayCanvas.get());
    SetMapContentX(925);
    auto* btn = tut ? tut->GetComponentInChildren<engine::Button>() : nullptr;
    if (!btn) {
        engine::Log::Warning("Hub: the restaurant tutorial has no button");
        if (auto* ui = UIController::Instance()) ui->SetCanBack(true);
        if (tut) engine::Destroy(tut);
        return;
    }
    engine::Ref<MainMenuController> self(this);
    engine::Ref<engine::GameObject> tutRef(tut);
    btn->onClick.AddListener([self, tutRef] {
        if (ServiceLinks::funnelLog) ServiceLinks::funnelLog("Level 1&2", 6, "Tut res", "", "", "");
        platform::Services::analytics().LogEvent("tut_res1_click");
        // The back key stays locked: the level map's first tutorials lead on from here.
        if (auto* t = tutRef.get()) engine::Destroy(t);
        if (auto* m = self.get()) {
            // OnSelectRestaurant ignores calls within 0.5 s of the last tap. Setting the stamp to
            // -10 lets this call through however recent that tap was.
            m->clickTimeStamp = -10;
            m->OnSelectRestaurant(1);
        }
    });
}

void MainMenuController::ShowIceCreamTutorial() {
    auto* dc = Data();
    // Locked as in the restaurant tutorial, but here the tap on the truck, as well as the failure
    // path, gives the back key back.
    if (auto* ui = UIController::Instance()) ui->SetCanBack(false);
    dc->GetTutorialData().push_back(102000);
    // The truck and its button have to be visible before PlaceOver below lays the hand on the
    // button.
    if (HubLinks::showIceCreamTruck) HubLinks::showIceCreamTruck();
    SetMapContentX(550);
    engine::GameObject* tut =
        iceCreamTruckTutTemplate ? engine::Instantiate(iceCreamTruckTutTemplate, overlayCanvas.get()) : nullptr;
    // The zone map's own scroll view brings the truck under the tutorial's hand.
    if (auto* col = activeRestaurantCollection.get())
        if (auto* scroll = col->resBackground.get())
            if (auto* content = scroll->content.get()) content->SetAnchoredPosition({980, 0});
    dc->SetIceCreamDuration(0);
    auto* btn = tut ? tut->GetComponentInChildren<engine::Button>() : nullptr;
    // Without a button the player could not finish the tutorial, so the back key is released and
    // the leftover object removed.
    if (!btn) {
        if (auto* ui = UIController::Instance()) ui->SetCanBack(true);
        if (tut) engine::Destroy(tut);
        return;
    }
    // The hand lies on the truck, so a tap on the truck itself goes on.
    if (auto* truck = engine::FindObjectOfType<IceCreamController>())
        PointerOverlay::PlaceOver(btn->gameObject(), truck->iceCreamButton.get());
    engine::Ref<engine::GameObject> tutRef(tut);
    btn->onClick.AddListener([tutRef] {
        platform::Services::analytics().LogEvent("tut_icecream_truck");
        if (HubLinks::onIceCreamCarClick) HubLinks::onIceCreamCarClick();
        if (auto* ui = UIController::Instance()) ui->SetCanBack(true);
        if (auto* t = tutRef.get()) engine::Destroy(t);
    });
}

// ---------------------------------------------------------------- HUD and flights

std::vector<int> MainMenuController::Packets(int total, int count) {
    // Equal shares, with the remainder in the last packet so that the sum stays exact: 52 in 5
    // gives 10, 10, 10, 10, 12. A total below the count gives zeros first: 3 in 5 is 0, 0, 0, 0,
    // 3. A total or count below 1 gives an empty list, and Fly then does nothing.
    std::vector<int> out;
    if (total < 1 || count < 1) return out;
    const int each = total / count;
    for (int i = 0; i + 1 < count; ++i) out.push_back(each);
    out.push_back(total - each * (count - 1));
    return out;
}

void MainMenuController::Fly(const engine::Template& prop, engine::Vec3 spawnPos, const std::vector<int>& packets,
                             float spread, float firstLeg, float secondLeg, engine::GameObject* target,
                             float interval, bool lock, std::function<void(int)> onLand, const char* kind) {
    if (packets.empty()) return;
    // Raised here and not in the routine, so the lock already holds when the caller pays the
    // balance right after this call.
    if (lock) isLockUpdateData = true;
    StartRoutine(FlySeq(prop, spawnPos, packets, spread, firstLeg, secondLeg, engine::Ref<engine::GameObject>(target),
                        interval, lock, std::move(onLand), kind));
}

// The parameters are taken by value because the routine outlives the Fly call that starts it;
// references to Fly's arguments would dangle after the first wait.
engine::Routine MainMenuController::FlySeq(engine::Template prop, engine::Vec3 spawnPos, std::vector<int> packets,
                                           float spread, float firstLeg, float secondLeg,
                                           engine::Ref<engine::GameObject> target, float interval, bool lock,
                                           std::function<void(int)> onLand, std::string kind) {
    engine::GameObject* parent = overlayCanvas.get();
    for (std::size_t i = 0; i < packets.size(); ++i) {
        const int packet = packets[i];
        FlyingIcon::Flight f;
        f.start = spawnPos + engine::Vec3{0, 0, -0.1f};
        f.target = target;
        f.firstLeg = firstLeg;
        f.secondLeg = secondLeg;
        f.spread = spread * engine::Camera::UnitsPerWorld();  // the HUD is on the canvas, in reference units
        // The kind and the index together give each packet of a flight its own tween id.
        f.id = FlyingIcon::TweenId(kind, static_cast<int>(i));
        auto land = onLand;
        f.onArrive = [land, packet] {
            if (land) land(packet);
        };
        // A packet whose picture cannot be launched is credited on the spot, so the counters and
        // tickets still reach their full sum.
        if (!FlyingIcon::Launch(prop, parent, std::move(f)) && land) land(packet);  // no picture: lands at once
        if (interval > 0) co_await engine::WaitForSeconds(interval);
        else co_await engine::NextFrame();
    }
    if (interval > 0) co_await engine::WaitForSeconds(interval);
    else co_await engine::NextFrame();
    // The lock covers the launches, not the landings: 5 coin packets at 0.06 s, plus the closing
    // wait, hold it for about 0.36 s.
    if (lock) isLockUpdateData = false;
}

void MainMenuController::IncreaseCoin(engine::Vec3 spawnPos, int totalGold) {
    auto* dc = Data();
    if (!dc || totalGold < 1) return;  // nothing to fly (no division by zero)
    // Takes the balance as the start of the count, so the call belongs before the gold is added.
    // With 1000 in the save and 50 won, five packets of 10 raise the target from 1000 to 1050. The
    // landings change the display only; the caller pays the save.
    tmpGold = targetGold = dc->Gold();
    engine::Ref<MainMenuController> self(this);
    Fly(coinProp, spawnPos, Packets(totalGold, 5), 1.5f, 0.75f, 0.25f, coinIcon.get(), 0.06f, true,
        [self](int packet) {
            auto* m = self.get();
            if (!m) return;
            m->PlaySfx(m->coinIncreaseAudio);
            m->targetGold += packet;
            m->goldTimeStamp = Now();
        }, "coin");
}

void MainMenuController::IncreaseGem(engine::Vec3 spawnPos, int totalGem) {
    auto* dc = Data();
    if (!dc || totalGem < 1) return;
    tmpGem = targetGem = dc->Ruby();
    engine::Ref<MainMenuController> self(this);
    // At most 10 gems fly, and never more than there are rubies, so no packet is empty: 3 fly as
    // 1, 1, 1, while 25 fly as nine packets of 2 and a last one of 7.
    Fly(gemProp, spawnPos, Packets(totalGem, std::min(totalGem, 10)), 1, 0.75f, 0.45f, rubyIcon.get(), 0, true,
        [self](int packet) {
            auto* m = self.get();
            if (!m) return;
            m->PlaySfx(m->coinIncreaseAudio);
            m->targetGem += packet;
            m->gemTimeStamp = Now();
        }, "gem");
}

void MainMenuController::IncreaseExp(engine::Vec3 spawnPos, int totalXp) {
    auto* dc = Data();
    if (!dc) return;
    // Refreshed even when there is no experience to fly. Called before the experience is paid, it
    // holds the old level, which the reward sequence later compares with the new one.
    currentLevel = dc->Level();
    if (totalXp < 1) return;
    tmpExp = targetExp = dc->GetRemainExperience();
    engine::Ref<MainMenuController> self(this);
    engine::GameObject* target = xpProgressBar ? xpProgressBar->gameObject() : nullptr;
    // No lock is needed, since OnDataChange follows gold and rubies but not experience.
    Fly(xpProp, spawnPos, Packets(totalXp, 4), 1, 0.75f, 0.45f, target, 0, false,
        [self](int packet) {
            if (auto* m = self.get()) {
                m->targetExp += packet;
                m->xpTimeStamp = Now();
            }
        }, "xp");
}

void MainMenuController::IncreaseItem(engine::Vec3 spawnPos) {
    engine::Ref<MainMenuController> self(this);
    // Five props for show: a landing plays the sound and changes no counter.
    Fly(itemProp, spawnPos, std::vector<int>(5, 1), 1, 0.25f, 0.45f, shopIcon.get(), 0, true,
        [self](int) {
            if (auto* m = self.get()) m->PlaySfx(m->coinIncreaseAudio);
        }, "item");
}

void MainMenuController::IncreaseEvPass(engine::Vec3 spawnPos, int total) {
    if (total < 1) return;
    // A set provider decides the target even if it returns null; evPassIcon serves only when there
    // is no provider.
    engine::GameObject* target = HubProviders::eventPassIcon ? HubProviders::eventPassIcon() : evPassIcon.get();
    engine::Ref<MainMenuController> self(this);
    Fly(evPassProp, spawnPos, std::vector<int>(static_cast<std::size_t>(total), 1), 1, 0.75f, 0.45f, target, 0, true,
        [self](int) {
            if (auto* m = self.get()) m->evPassTimeStamp = Now();
        }, "evpass");
}

// Pays tickets one by one as they land, where the coin and gem flights merely animate a sum
// already paid or being paid by the caller. Kinds 1 and 2 are owed under their pending keys, kind
// 3 through "CanEarnTicket" and the event record.
void MainMenuController::IncreaseTicket(engine::Vec3 spawnPos, int total, int kind) {
    if (total < 1) return;
    const engine::Template& prop = kind == 1 ? ticket1Prop : kind == 2 ? ticket2Prop : ticket3Prop;
    engine::GameObject* target = HubProviders::gachaButton ? HubProviders::gachaButton() : nullptr;
    if (!target) target = shopIcon.get();
    const int id = kind == 1 ? Ticket1Id : kind == 2 ? Ticket2Id : Ticket3Id;
    ticketsInFlight_ += total;
    // Shared between the copies of the landing callback, so the landings count down one common
    // number.
    auto left = std::make_shared<int>(total);
    engine::Ref<MainMenuController> self(this);
    Fly(prop, spawnPos, std::vector<int>(static_cast<std::size_t>(total), 1), 1, 0.75f, 0.45f, target, 0, true,
        [self, id, kind, left](int) {
            // The payment goes through the data controller and does not need the hub; only the
            // sound and the in-flight count do. For 4 tickets the owed mark goes 3, 2, 1 and is
            // then cleared. A save holding a mark of 2 makes the next hub start fly the remaining
            // 2.
            auto* dc = Data();
            if (!dc) return;
            // Each landing moves one ticket from owed to paid in the record, so any save holds
            // the two in step; the last one saves.
            dc->AddTicket(id, 1);
            if (auto* m = self.get()) {
                m->PlaySfx(m->coinIncreaseAudio);
                --m->ticketsInFlight_;
            }
            --*left;
            if (kind != 3) {
                if (*left > 0) dc->SetMark(PendingTicketKey(kind), *left);
                else dc->ClearMark(PendingTicketKey(kind));
            }
            if (*left > 0) return;
            // The event's ticket is marked paid just before the save below, so the ticket and its
            // mark are stored together.
            if (kind == 3) {
                dc->SetMark("CanEarnTicket", 0);
                if (auto* events = EventDataController::Instance.get()) events->MarkTicketPaid();
            }
            dc->SaveData();
            engine::PlayerPrefs::Save();
        }, kind == 1 ? "ticket1" : kind == 2 ? "ticket2" : "ticket3");
}

void MainMenuController::OnDataChange() {
    auto* dc = Data();
    // While a flight launches, the change just paid to the save is ignored here, because the
    // landing packets raise the target by the same amount. Without the lock the sum would be
    // counted twice on the display.
    if (isLockUpdateData || !dc) return;
    if (targetGold != dc->Gold()) {
        targetGold = dc->Gold();
        goldTimeStamp = Now();
    }
    if (targetGem != dc->Ruby()) {
        targetGem = dc->Ruby();
        gemTimeStamp = Now();
    }
}

void MainMenuController::UpdateHud() {
    auto* dc = Data();
    if (!dc) return;
    // At least 1, so the bar's fraction does not divide by zero.
    const int need = std::max(1, dc->GetLevelUpExperience());
    const int remain = dc->GetRemainExperience();
    if (auto* t = levelText.get()) t->text = std::to_string(dc->Level());
    if (auto* t = xpProgressText.get()) t->text = fmt::format("{}/{}", remain, need);
    if (auto* b = xpProgressBar.get()) b->SetFillAmount(static_cast<float>(remain) / static_cast<float>(need));
    if (auto* t = goldText.get()) t->text = std::to_string(dc->Gold());
    if (auto* t = rubyText.get()) t->text = std::to_string(dc->Ruby());
}

void MainMenuController::Update() {
    auto* dc = Data();
    if (!dc) return;
    const float now = Now();
    // For the first 0.1 s after a stamp the number runs from the start to the target, quick at
    // first because of the square root. At 0.04 s, t = 0.2 * 3.34 = 0.668, so 100 to 110 shows 106
    // and the icon is at about 1.08 of its size. From 0.1 to 0.2 s the real balance and normal
    // size are written, which corrects rounding; later frames leave the text alone.
    auto countUp = [now](float stamp, int from, int to, engine::Text* text, engine::GameObject* icon, int data) {
        const float a = now - stamp;
        if (a < 0.1f) {
            const float t = std::clamp(std::sqrt(std::max(a, 0.0f)) * 3.34f, 0.0f, 1.0f);
            if (text) text->text = std::to_string(static_cast<int>(from + t * (to - from)));
            if (icon) icon->transform().localScale = {1.25f - 0.25f * t, 1.25f - 0.25f * t, 1};
        } else if (a < 0.2f) {
            if (text) text->text = std::to_string(data);
            if (icon) icon->transform().localScale = {1, 1, 1};
        }
    };
    countUp(goldTimeStamp, tmpGold, targetGold, goldText.get(), coinIcon.get(), dc->Gold());
    countUp(gemTimeStamp, tmpGem, targetGem, rubyText.get(), rubyIcon.get(), dc->Ruby());
    const float c = now - xpTimeStamp;
    if (c < 0.25f) {
        const int need = std::max(1, dc->GetLevelUpExperience());
        const float t = std::clamp(std::sqrt(std::max(c, 0.0f)) * 3.34f, 0.0f, 1.0f);
        // Capped at the level's requirement, so the bar does not overfill: from 80 towards 130
        // with 100 needed, it stops at 100. UpdateHud then draws the real level and remainder
        // between 0.25 and 0.35 s.
        const int shown = static_cast<int>(tmpExp + t * (std::min(targetExp, need) - tmpExp));
        if (auto* x = xpProgressText.get()) x->text = fmt::format("{}/{}", shown, need);
        if (auto* b = xpProgressBar.get()) b->SetFillAmount(static_cast<float>(shown) / static_cast<float>(need));
    } else if (c < 0.35f) {
        UpdateHud();
    }
}

// ---------------------------------------------------------------- restaurants and zones

void MainMenuController::OnSelectRestaurant(int chapter) {
    // The tap is stamped before the isRewarding check, so an ignored tap during the rewards also
    // starts the half-second pause.
    if (Now() - clickTimeStamp < 0.5f) return;
    clickTimeStamp = Now();
    if (isRewarding) return;
    auto* dc = Data();
    if (!dc || chapter < 1) return;
    if (!dc->IsRestaurantUnlocked(chapter)) {
        // A locked restaurant with data gets the unlock popup under its own id. An id without data
        // gets the coming-soon popup with -1 in place of the id.
        const bool known = dc->GetRestaurantById(chapter) != nullptr;
        engine::Ref<MainMenuController> self(this);
        engine::Tweens::DelayedCall(0.25f, [self, chapter, known] {
            auto* m = self.get();
            if (!m) return;
            RestaurantUnlockPanel::Spawn(known ? m->restaurantUnlockTemplate : m->restaurantCommingSoonTemplate,
                                         known ? chapter : -1, m->overlayCanvas.get());
        }).SetTarget(gameObject());
        return;
    }
    // Stored before the panel opens, because the fallback in OpenDetailPanel starts the level map
    // from dc->currentChapter.
    dc->currentChapter = chapter;
    currentChapter = chapter;
    OpenDetailPanel(1);
}

void MainMenuController::OpenLastestRestaurant() {
    auto* dc = Data();
    if (!dc) return;
    // Counts upward until the first locked id, so an open restaurant behind a locked one is not
    // reached: with 2 to 5 open the result is 5. Ids are checked up to 13, but the selection stops
    // at 12.
    int result = 1;
    for (int id = 2; id <= 13; ++id) {
        if (!dc->IsRestaurantUnlocked(id)) break;
        result = id;
    }
    OnSelectRestaurant(std::min(result, 12));
}

void MainMenuController::OnScrollValueChange(engine::Vec2 value) {
    // The screen is the 1080 x 1920 reference canvas.
    const float r = 1080.0f / 1920.0f;
    // Pulls the map back once it is dragged more than 8% past an end. With r = 0.5625 the far end
    // is at 150; the other values belong to wider screen ratios.
    if (value.x < -0.08f) SetMapContentX(1070);
    else if (value.x > 1.08f) SetMapContentX(r < 1.5f ? 150 : r < 1.7f ? 300 : r < 1.95f ? 330 : 460);
}

void MainMenuController::OnClickZoneBtn() {
    if (isClick) return;
    if (isRewarding) {
        isClick = true;  // a tap during the rewards leaves the button spent until the hub reloads
        return;
    }
    auto* scenes = SceneController::Instance();
    // Without a registered islands scene the tap is only logged, and isClick stays false, so the
    // button can be tried again.
    if (!scenes || !engine::SceneManager::IsRegistered("Zones")) {
        engine::Log::Info("Hub: the islands screen is not built yet");
        return;
    }
    // The button counts as clicked only once the load has actually started.
    if (scenes->LoadScene("Zones", true, false)) isClick = true;
}

// The number of keys that opens a zone: the smaller of the zone's gate and what its first
// restaurant (7 or 11) asks. With a gate of 60 and a restaurant asking 50, 50 keys are enough. An
// unknown zone or missing restaurant data gives the largest int, which keeps the zone closed.
int MainMenuController::ZoneKeyThreshold(int z) {
    if (z <= 0) return 0;
    if (z >= ZoneCount) return std::numeric_limits<int>::max();
    auto* dc = Data();
    const int first = z == 1 ? 7 : 11;
    const int gate = z == 1 ? Zone1Keys : Zone2Keys;
    const RestaurantData* r = dc ? dc->GetRestaurantById(first) : nullptr;
    if (!r) return std::numeric_limits<int>::max();
    return std::min(gate, r->keyRequired);
}

void MainMenuController::OnClickSwitchZone() {
    if (isRewarding) return;
    auto* dc = Data();
    if (!dc) return;
    const int z = engine::PlayerPrefs::GetInt(ZONE_INDEX, -1);
    const int k = dc->GetTotalKeyGranted();
    int offer = -1;
    // Zone 2 is tested first and offered from whichever zone is stored; zone 1 is offered only
    // from zone 0. A player in zone 1 without enough keys for zone 2 therefore gets the
    // locked-zone popup.
    if (k >= ZoneKeyThreshold(2)) offer = 2;
    else if (k >= ZoneKeyThreshold(1) && z == 0) offer = 1;
    // A zone without a built map is never offered: the locked-zone popup shows instead.
    if (offer >= static_cast<int>(restaurantCollections.size()) || (offer >= 0 && !restaurantCollections[offer]))
        offer = -1;
    const engine::Template& t = offer >= 0 ? nextZonePanelTemplate : unlockZonePanelTemplate;
    engine::GameObject* popup = t ? engine::Instantiate(t, overlayCanvas.get()) : nullptr;
    auto* view = popup ? popup->GetComponent<ZoneUnlockPanelController>() : nullptr;
    if (!view) {
        engine::Log::Warning("Hub: no zone popup in this scene");
        if (popup) engine::Destroy(popup);
        return;
    }
    // Only an offer carries a zone number; the locked-zone popup is shown as its template stands.
    if (offer >= 0) view->Init(offer);
    if (auto* ui = UIController::Instance()) ui->SetUIUnlockZone(view);
}

void MainMenuController::OnChooseZone(int zoneIndex) {
    // Checked before anything is stored, so a refused zone leaves the player's progress marks and
    // the current map untouched.
    if (zoneIndex < 0 || zoneIndex >= ZoneCount || zoneIndex >= static_cast<int>(restaurantCollections.size()) ||
        !restaurantCollections[zoneIndex]) {
        engine::Log::Warning("Hub: zone {} has no map; staying", zoneIndex);
        return;
    }
    // A chapter of 0 makes the reloaded hub behave as if the player came from no restaurant, so no
    // detail panel reopens.
    if (auto* dc = Data()) dc->currentChapter = 0;
    // The reloaded hub applies whatever win is still set here, so it is dropped; otherwise the
    // same level would count a second time.
    if (auto* store = Levels()) store->lastestPassedLevel.reset();
    // Stored before the load because StartUp reads the zone from the preferences.
    engine::PlayerPrefs::SetInt(ZONE_INDEX, zoneIndex);
    if (auto* scenes = SceneController::Instance()) scenes->LoadScene("MainMenu", true, false);
}

void MainMenuController::DelayUnlockAndCollectReward() {
    auto* dc = Data();
    if (!dc) return;
    // The chapter is passed by value, so the sequence finishes the same restaurant even if the
    // player selects another during its waits.
    StartRoutine(CompletionSeq(dc->currentChapter));
}

// Closes the panel, marks the restaurant as rewarded and presents what comes next: the way to
// another zone after 6 and 10, otherwise the next restaurant on the same map. The waits run in
// real time, so they pass even while the game is paused.
engine::Routine MainMenuController::CompletionSeq(int c) {
    auto* dc = Data();
    if (HubLinks::hideDetailPanel) HubLinks::hideDetailPanel();
    else if (auto* map = levelSelectorController.get()) map->HidePanel();
    const RestaurantData* res = dc->GetRestaurantById(c);
    platform::Services::analytics().LogEvent("unlock_restaurant", {{res ? res->restaurantName : "restaurant", c}});
    co_await engine::WaitForSecondsRealtime(0.2f);
    // Fetched again, since the pointer taken before the wait may no longer be valid.
    dc = Data();
    if (!dc) co_return;
    dc->SetRestaurantRewarded(c);
    engine::GameObject* next = RestaurantButtonObject(c + 1);
    auto* reward = UiRewardPanel.get();
    // 6 and 10 come just before 7 and 11, the first restaurants of zones 1 and 2, so the
    // switch-zone tutorial replaces the unlock effect. It runs from the reward panel's callback,
    // not at once.
    if (c == 6 || c == 10) {
        SetMapContentX(c == 6 ? 1020 : 1024);
        engine::Ref<RestaurantCollection> collection = activeRestaurantCollection;
        if (reward)
            reward->Init(0, 10, 30, {}, {}, true, "default", [collection] {
                if (auto* col = collection.get()) col->ShowSwitchZoneTutorial();
            });
        co_return;
    }
    if (c > 13) co_return;
    // Scrolls by the place within a group of five: c = 3 gives 625, c = 5 gives 925 and c = 12
    // gives 725.
    SetMapContentX(925.0f - static_cast<float>((c % 5) * 100));
    if (next && unlockRestaurantTemplate) {
        engine::GameObject* fx = engine::Instantiate(unlockRestaurantTemplate, PositionOf(next), next->parent());
        if (fx) engine::Destroy(fx, 2);
    }
    // Follows SetRestaurantRewarded, so the buttons and the key banner are set up again from the
    // updated progress.
    if (auto* col = activeRestaurantCollection.get()) col->InitiateResBtns();
    RefreshKeyBanner();
    co_await engine::WaitForSecondsRealtime(1.0f);
    // This panel appears only while the stored rating is 0, and its callback asks for the rate-us
    // popup.
    if (engine::PlayerPrefs::GetInt("rating", 0) == 0 && UiRewardPanel)
        UiRewardPanel->Init(0, 40, 30, {}, {}, false, "default", [] {
            HubProviders::Run(HubProviders::openRateUs, "settings");
        });
}

}  // namespace jambry
