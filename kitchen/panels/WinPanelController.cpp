/*
 * Drives the win popup from its opening to the hub. Init fills the texts and starts Reveal, a
 * timed routine that plays the cards, counts up the piggy gain and at last shows the buttons;
 * Update animates that count from the targets Reveal sets. A watched video doubles the gold held
 * in LevelDataController, not just the number on screen. Continuing goes through the interstitial
 * step to LoadHub, and one-way flags keep repeated presses and late ad callbacks from acting
 * twice.
 */
#include "kitchen/panels/WinPanelController.h"

#include "core/AudioController.h"
#include "core/DataController.h"
#include "core/EventPassDataController.h"
#include "core/ItemEventPassDataController.h"
#include "core/LevelDataController.h"
#include "core/PopupLinks.h"
#include "core/SceneController.h"
#include "core/ServiceLinks.h"
#include "core/TimeFreeze.h"
#include "core/UIController.h"
#include "engine/Clock.h"
#include "engine/Log.h"
#include "engine/Preferences.h"
#include "engine/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "kitchen/ComboTextController.h"
#include "kitchen/GameController.h"
#include "kitchen/LevelSeams.h"
#include "kitchen/panels/LevelReports.h"
#include "platform/Analytics.h"
#include "platform/Services.h"

#include <algorithm>
#include <cctype>
#include <cmath>

namespace jambry {

namespace {

void Show(engine::Ref<engine::GameObject>& obj, bool on) {
    if (auto* o = obj.get()) o->SetActive(on);
}
void ShowText(engine::Ref<engine::Text>& t, bool on) {
    if (auto* o = t.get()) o->gameObject()->SetActive(on);
}
void Track(engine::SkeletonAnimation* s, int track, const std::string& name, bool loop) {
    if (s) s->state().SetAnimation(track, name, loop);
}
// The rotation comes in radians and is stored in degrees, so -0.2617994 becomes about -15. The old
// z is kept, so the object stays at its depth.
void MoveTo(engine::GameObject* obj, engine::Vec2 pos, float rotation) {
    if (!obj) return;
    obj->transform().localPosition = {pos.x, pos.y, obj->transform().localPosition.z};
    obj->transform().localRotation = rotation * 57.29578f;  // radians to degrees
}
// The lambda takes unsigned char because std::tolower is undefined for negative values other than
// EOF, which a plain char may hold.
std::string Lower(std::string s) {
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return s;
}

}  // namespace

// Integer division drops fractions, so the last step carries the remainder. With storage 777 and
// level 2, gain is 777 / 6 = 129, step is 777 / 60 = 12 and last is 129 - 108 = 21. Nine steps
// plus the last always add up to gain. pbLevel must stay above -4, or the divisor reaches zero.
WinPanelController::PiggySplit WinPanelController::SplitPiggy(int storage, int pbLevel) {
    PiggySplit s;
    s.gain = storage / (pbLevel + 4);
    s.step = storage / (10 * pbLevel + 40);
    s.last = s.gain - 9 * s.step;
    return s;
}

// Has to run before Reveal, which plays its card animations on skeletonAnimation; in the Christmas
// window that reference is switched to the noel skeleton here. Without the hook both skeletons
// stay as they were.
void WinPanelController::ShowChristmasLook() {
    if (!ServiceLinks::isChristmasWindow) return;
    const bool noel = ServiceLinks::ChristmasWindow();
    if (auto* d = defaultSkeleton.get()) d->gameObject()->SetActive(!noel);
    if (auto* n = noelSkeleton.get()) n->gameObject()->SetActive(noel);
    if (noel && noelSkeleton) skeletonAnimation = noelSkeleton;
}

// Only the plain win panel goes on the popup stack by its kind; any other kind is registered as
// the event win panel instead.
void WinPanelController::ShowPanel(UIType kind) {
    gameController = engine::FindObjectOfType<GameController>();
    if (auto* ui = UIController::Instance()) {
        if (kind == UIType::WinGamePanel)
            ui->PushUitoStack(kind);
        else
            ui->SetUIEventWinPanel(this);
    }
    if (auto* game = gameController.get()) game->SetIsShowAds(true);
    ShowWithAppear();
}

void WinPanelController::Init(int goldCollected, int xpReward) {
    if (shown_ && gameObject()->activeSelf()) return;  // opened twice: the first opening stands
    shown_ = true;
    goldCollected_ = goldCollected;
    ShowChristmasLook();
    using engine::PlayerPrefs;
    bool passHint = false;
    auto* pass = EventPassDataController::instance.get();
    auto* steps = ItemEventPassDataController::instance.get();
    // The hint needs every flag to agree and a non-empty item list, which is tested before back()
    // is called on it. The play count must be below the last item's ticketRequire plus 3: with 50
    // there, a count of 52 still shows the icon and 53 does not.
    if (PlayerPrefs::GetInt("HasShowEventPass", 0) == 1 && pass && pass->GetActiveEvent() &&
        PlayerPrefs::GetInt("EP_Set_Active_False", 0) == 0 && PlayerPrefs::GetInt("DONE_254_EVENT_PASS", 0) == 0 &&
        steps && !steps->itemEventPassDataDefaults.ItemEventPass.empty())
        passHint = PlayerPrefs::GetInt("ep_CountLevelPlay", 0) <
                   steps->itemEventPassDataDefaults.ItemEventPass.back().ticketRequire + 3;
    Show(eventPassIcon, passHint);
    isOnClickContinue = false;
    ShowPanel(UIType::WinGamePanel);
    if (auto* t = goldText.get()) t->text = std::to_string(goldCollected);
    if (auto* t = expText.get()) t->text = std::to_string(xpReward);
    // The numbers are set now but hidden, because Reveal brings them in one after the other once
    // the frame is up.
    ShowText(goldText, false);
    ShowText(expText, false);
    if (auto* t = x2CoinText.get()) t->text = "+" + std::to_string(goldCollected);
    Show(confettiBlast, true);
    Show(confettiDrop, true);
    StartRoutine(Reveal());
}

// True when this win was played for the key right after the stored state: with state 1, a level
// key of 2 counts and 1 does not. Without a DataController the answer is no.
bool WinPanelController::EarnsKey() const {
    const LevelData level = LevelReports::Current();
    auto* dc = DataController::Instance.get();
    return dc && level.key == dc->GetLevelState(level.chapter, level.id) + 1;
}

engine::Routine WinPanelController::Reveal() {
    Show(endPanelFrame, false);
    Show(piggyBankPanel, false);
    Show(videoRewardBtn, false);
    Show(continueBtn, false);
    // Read once and kept across all the waits, so the idle loop at the end matches the start
    // animation and the text positions chosen here.
    const bool key = EarnsKey();
    Track(skeletonAnimation.get(), 0, key ? "start_3card" : "start_2card", false);
    if (key) {
        MoveTo(expText ? expText->gameObject() : nullptr, {-89, -91}, 0.27110198f);
        MoveTo(goldText ? goldText->gameObject() : nullptr, {47.5f, 96.1f}, 0);
    } else {
        MoveTo(expText ? expText->gameObject() : nullptr, {-19.2f, -90.6f}, 0.27110198f);
        MoveTo(goldText ? goldText->gameObject() : nullptr, {-22.6f, 85.6f}, -0.2617994f);
    }
    co_await engine::WaitForSeconds(0.2f);

    auto* dc = DataController::Instance.get();
    // The piggy scene is skipped without saved data, while level 6 of chapter 1 has no progress,
    // or when the bank is already full. Both branches end with the frame shown and the same 0.35
    // second wait, so the rest can run alike.
    if (!dc || dc->GetLevelState(1, 6) <= 0 || dc->IsFullPB()) {
        Show(endPanelFrame, true);
        co_await engine::WaitForSeconds(0.35f);
    } else {
        Show(piggyBankPanel, true);
        Track(pigAnim.get(), 1, "jumpin_x", false);
        const PiggySplit split = SplitPiggy(dc->CurrentPbStorage(), dc->PbLevel());
        tmpGold = targetGold = 0;
        co_await engine::WaitForSeconds(1.3f);
        Track(pigAnim.get(), 1, "suckindiamond_x", false);
        co_await engine::WaitForSeconds(0.8f);
        // Each pass raises the target and renews the time stamp, which keeps Update counting
        // towards it. After the tenth pass targetGold equals split.gain.
        for (int i = 0; i < 10; ++i) {
            if (auto* audio = AudioController::instance(); audio && !IncreaseGoldAudio.empty())
                audio->PlaySfx(IncreaseGoldAudio);
            targetGold += i < 9 ? split.step : split.last;
            goldTimeStamp = static_cast<float>(engine::Time::time());
            co_await engine::WaitForSeconds(0.02f);
        }
        // Fetched again because the controller may have gone during the waits. The bank is
        // credited here in one sum; the ten steps above only moved the number shown.
        dc = DataController::Instance.get();
        if (dc) {
            dc->SetPbRuby(dc->PbRuby() + split.gain);
            // The has_full_pb flag lets the duration and start stamp be set only the first time
            // the bank is found full, so later wins don't restart them while the flag stands.
            if (dc->IsFullPB() && engine::PlayerPrefs::GetInt("has_full_pb", 0) == 0) {
                engine::PlayerPrefs::SetInt("has_full_pb", 1);
                dc->SetPbTimeDuration(7200);
                dc->SetPbTimeStamp(engine::Clock::GameSeconds(engine::Clock::Now()));
                engine::PlayerPrefs::SetInt("open_full_piggy", 0);
            }
        }
        co_await engine::WaitForSeconds(0.7f);
        Show(piggyBankPanel, false);
        Show(endPanelFrame, true);
        co_await engine::WaitForSeconds(0.35f);
    }
    ShowText(goldText, true);
    co_await engine::WaitForSeconds(0.15f);
    ShowText(expText, true);
    co_await engine::WaitForSeconds(0.1f);
    auto& seams = LevelSeams::Get();
    // The video button needs both a loaded video and the policy's consent. Failing either, the
    // continue button moves to x = 0, as it then stands alone.
    if (PopupLinks::RewardVideoReady() && seams.canShowAds && seams.canShowAds(adsName)) {
        if (PopupLinks::logEventAds) PopupLinks::logEventAds("ads_show", Lower(adsName));
        Show(videoRewardBtn, true);
    } else if (auto* c = continueBtn.get()) {
        c->transform().localPosition = {0, -10, c->transform().localPosition.z};
    }
    Show(continueBtn, true);
    if (auto* a = anim.get()) a->Play("Appear", -1, 0.0f);
    co_await engine::WaitForSeconds(1.5f);
    Track(skeletonAnimation.get(), 0, key ? "idle_3card" : "idle_2card", true);
    co_await engine::WaitForSeconds(0.2f);
    if (eventPassIcon && eventPassIcon->activeSelf())
        if (auto* rotate = imgPassIconRotate.get())
            if (auto* a = rotate->GetComponent<engine::Animator>()) a->Play("ObjectRotate 0", -1, 0.0f);
}

// Moves the shown number towards targetGold for 0.1 seconds after each stamp; a stamp of 0 means
// no count has begun. The share covered is 4 times the root of the elapsed time: 0.015625 seconds
// gives 0.5, so 0 moves to 50 of 100, and from 0.0625 seconds on it is 1 and lands on the target.
void WinPanelController::Update() {
    deltaTime = static_cast<float>(engine::Time::time()) - goldTimeStamp;
    if (goldTimeStamp <= 0 || deltaTime >= 0.1f) return;
    const float t = std::clamp(4 * std::sqrt(std::max(deltaTime, 0.0f)), 0.0f, 1.0f);
    tmpGold = static_cast<int>(static_cast<float>(tmpGold) + t * static_cast<float>(targetGold - tmpGold));
    if (auto* text = piggyGoldBonusTxt.get()) text->text = "+" + std::to_string(tmpGold);
}

void WinPanelController::OnClickShowRewardedVideo() {
    auto* btn = videoRewardBtn.get();
    auto* button = btn ? btn->GetComponent<engine::Button>() : nullptr;
    if (button && !button->interactable) return;  // the doubling is asked for once
    platform::Services::analytics().LogEvent("win_panel_x2reward");
    // The callbacks may come after the panel is destroyed, so they hold a Ref and check it instead
    // of capturing this.
    engine::Ref<WinPanelController> self(this);
    if (PopupLinks::showVideoReward) {
        PopupLinks::showVideoReward(
            [self] {
                if (auto* p = self.get()) p->OnEarnReward();
            },
            [self] {
                if (auto* p = self.get()) p->OnCloseAds();
            },
            "win_panel", gameObject()->parent(), false);
    } else if (auto* ui = UIController::Instance()) {
        ui->SpawnNoAdsWarningInGame(gameObject()->parent());
    }
    if (auto& reset = LevelSeams::Get().resetTimeStamp) reset();
    if (button) button->interactable = false;
}

void WinPanelController::OnEarnReward() {
    if (PopupLinks::adsLogReward) PopupLinks::adsLogReward(LevelReports::HighestLevel(), adsName);
    StartRoutine(ApplyDoubling());
}

// Doubles the stored gold and shows the amount added: with 120 collected the store and the text go
// to 240 and the combo text reads +120. goldCollected_ serves only as that amount when there is no
// LevelDataController. The continue button is hidden meanwhile and returns with the Appear
// animation.
engine::Routine WinPanelController::ApplyDoubling() {
    co_await engine::WaitForSeconds(0.1f);
    if (PopupLinks::onWatchAdsCompleted) PopupLinks::onWatchAdsCompleted(adsName);
    Show(videoRewardBtn, false);
    if (auto* c = continueBtn.get()) {
        c->transform().localPosition = {0, -10, c->transform().localPosition.z};
        c->SetActive(false);
    }
    if (PopupLinks::logEventAds) PopupLinks::logEventAds("ads_viewed", Lower(adsName));
    int before = goldCollected_;
    if (auto* store = LevelDataController::instance.get()) {
        before = store->collectedGold;
        store->SetCollectedGold(store->collectedGold * 2);
        if (auto* t = goldText.get()) t->text = std::to_string(store->collectedGold);
    }
    if (auto* t = goldText.get())
        ComboTextController::Spawn(comboTextTemplate, t->transform().position(), t->gameObject(),
                                   "+" + std::to_string(before));
    Show(continueBtn, true);
    if (auto* a = anim.get()) a->Play("Appear", -1, 0.0f);
}

void WinPanelController::OnHide() {
    if (isOnClickContinue) return;  // on its way to the hub: the back key changes nothing
    if (auto* ui = UIController::Instance()) ui->PopUiOutStack();
    OnClickContinue();
}

void WinPanelController::OnClickContinue() {
    // This block and the ad position come before the repeat check, so they run on every press; the
    // saved preference is what keeps the funnel step from being logged again.
    if (engine::PlayerPrefs::GetInt("isLogContinueLevel1", 0) == 0) {
        if (auto& log = LevelSeams::Get().funnelLog) log("Level 1&2", 5, "Complete level 1");
        engine::PlayerPrefs::SetInt("isLogContinueLevel1", 1);
    }
    if (auto* dc = DataController::Instance.get()) dc->posiAdsShow = "WinPanel";
    if (isOnClickContinue) return;
    isOnClickContinue = true;
    InterstitialThenHub(1, "win_panel", "win_panel", true);
}

// The three callbacks differ in what they record. The first reports the interstitial and loads the
// hub, after 0.1 seconds if delayed is set. The second sets isCloseAds without a report, so a
// first callback arriving later does nothing. The third only loads the hub. Whichever come,
// isLoadScene_ lets LoadHub act once.
void WinPanelController::InterstitialThenHub(int kind, const std::string& placement, const std::string& reportPlace,
                                             bool delayed) {
    engine::Ref<WinPanelController> self(this);
    auto closed = [self, reportPlace] {
        auto* p = self.get();
        if (!p || p->isCloseAds) return;
        p->isCloseAds = true;
        if (auto& log = LevelSeams::Get().adsLogInterstitial) log(LevelReports::HighestLevel(), reportPlace);
        p->LoadHub();
    };
    LevelReports::ShowInterstitial(
        *this, kind, placement,
        [self, closed, delayed] {
            auto* p = self.get();
            if (!p) return;
            if (!delayed) {
                closed();
                return;
            }
            // The closure is passed as a parameter because a coroutine keeps its parameters in its
            // own frame, while captures would die with this temporary lambda at the first wait.
            p->StartRoutine([](std::function<void()> fn) -> engine::Routine {
                co_await engine::WaitForSeconds(0.1f);
                fn();
            }(closed));
        },
        [self] {
            if (auto* p = self.get()) {
                p->isCloseAds = true;
                p->LoadHub();
            }
        },
        [self] {
            if (auto* p = self.get()) p->LoadHub();
        });
}

// Freezes are cleared and the time scale is set back to 1 before the scene changes, so the hub
// doesn't start with time stopped. With a passed level on record the menu is loaded for its
// chapter and id; otherwise the plain hub load is used.
void WinPanelController::LoadHub() {
    if (isLoadScene_) return;
    isLoadScene_ = true;
    TimeFreeze::Reset();
    engine::Time::SetTimeScale(1);
    auto* store = LevelDataController::instance.get();
    auto* scenes = SceneController::Instance();
    if (scenes && store && store->lastestPassedLevel) {
        scenes->LoadScenePreLevel("MainMenu", store->lastestPassedLevel->chapter, store->lastestPassedLevel->id, true);
        return;
    }
    LevelReports::LoadHub();
}

}  // namespace jambry
