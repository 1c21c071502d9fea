/*
 * Runs the popup that pays one reward step per watched video and starts the row over after a set
 * interval. Start loads the saved progress, fills the row through SetupData and starts two timers:
 * CooldownLoop, which ends in WaitForVideo and the watch button, and ResetCountdown, which leads
 * back to CheckAndReset. A watched video passes through OnEarnReward, then OnCloseAds, which
 * starts the cooldown, the closing and the payout together. The saved received_ads_progress counts
 * the steps taken and so is also the index of the next one.
 */
#include "ads/rewards/AdsRewardController.h"

#include "ads/APIController.h"
#include "ads/AdsController.h"
#include "sdk/AdsUi.h"
#include "engine/ui/UiBuild.h"
#include "ads/VarkelController.h"
#include "ads/mediation/MaxAdsController.h"
#include "ads/rewards/AdsRewardBtnController.h"
#include "core/AudioController.h"
#include "core/DataController.h"
#include "core/RewardPanelController.h"
#include "shop/panel/ShopVideoController.h"
#include "engine/Animator.h"
#include "engine/Localization.h"
#include "engine/Log.h"
#include "engine/Preferences.h"
#include "engine/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fmt/format.h>
#include <utility>

namespace jambry {

namespace {

// Step width and visible width of the row. ScrollTarget and Template both compute with them, so
// the scroll position fits the layout only while they share these values.
constexpr float kStepWidth = 220;
constexpr float kViewportWidth = 900;

// The copy made by the last Open; while it is alive, Open makes no second one.
engine::Ref<AdsRewardController> g_open;
bool g_openAfterClose = false;  // asked to open while the last copy was closing

double UtcSeconds() { return DataController::ConvertToUnixTime(engine::Clock::UtcNow()); }

void SetInteractable(const engine::Ref<engine::Button>& b, bool on) {
    if (auto* x = b.get()) x->interactable = on;
}

}  // namespace

// ---- Opening

AdsRewardController* AdsRewardController::Open() {
    // Returns nullptr whenever a copy is still up, even if the request was noted for later.
    if (auto* open = g_open.get()) {
        // Asked while the last copy closes (its reward claimed at once): it opens once that one is gone.
        if (open->closing_) g_openAfterClose = true;
        return nullptr;
    }
    g_openAfterClose = false;
    engine::GameObject* parent = engine::GameObject::FindByName("CanvasCamera");
    engine::GameObject* obj = engine::Instantiate(Template(), parent);
    auto* popup = obj ? obj->GetComponent<AdsRewardController>() : nullptr;
    g_open = popup;
    return popup;
}

void AdsRewardController::Start() {
    if (auto* audio = AudioController::instance()) audio->PlaySfx(popUpClip);
    auto* ads = AdsController::Instance();
    // Without an ads controller a default setting is used; its adsCooldown is what OnCloseAds
    // later stores as the wait.
    adsSetting = ads ? ads->GetAdsSettingByName(adsName) : AdsSetting{};
    adsReady = VideoReady();
    const int today = engine::Clock::Now().DayOfYear();
    // A different day of the year clears both counters before they are read below. CheckAndReset
    // does the same by elapsed time, so either rule can start the row over.
    if (engine::PlayerPrefs::GetInt("ads_reward_day", 0) != today) {
        engine::PlayerPrefs::SetInt("ads_reward_day", today);
        engine::PlayerPrefs::SetInt("ads_reward_progress", 0);
        engine::PlayerPrefs::SetInt("received_ads_progress", 0);
    }
    adsRewardProgress = engine::PlayerPrefs::GetInt("ads_reward_progress", 0);
    SetInteractable(watchBtn, adsReady && adsRewardProgress < kSteps);
    SetInteractable(iapBtn, adsRewardProgress < kSteps);
    // The rewards must be in place before SetupData below, which copies them into the steps.
    if (auto* data = DataController::Instance.get()) cookingRewards = data->adsRewardData.AdsReward;
    StartRoutine(CooldownLoop());
    if (auto* a = animator.get()) a->Play("Appear");
    cameraCanvas = engine::GameObject::FindByName("CanvasCamera");
    SetupData();
    // Comes last because it may call DoReset, which clears the counters and fills the row again.
    CheckAndReset();
}

bool AdsRewardController::VideoReady() const {
    auto* ads = AdsController::Instance();
    auto* data = DataController::Instance.get();
    auto* wrapper = MaxAdsController::Instance();
    // True only when both ad objects report a video and the cooldown has run out; if any of the
    // three objects is absent, the answer is false.
    return ads && ads->IsRewardVideoAdsReady() && data && data->VideoRewardDuration() <= 0 && wrapper &&
           wrapper->IsVideoRewardAdsReady();
}

// ---- The row

void AdsRewardController::SetupData() {
    // Clamped because the value is used as a step count below, and a stored number outside 0 to
    // kSteps would not fit the row.
    receivedAdsProgress = std::clamp(engine::PlayerPrefs::GetInt("received_ads_progress", 0), 0, kSteps);
    if (auto target = ScrollTarget(receivedAdsProgress); target && scrollRect)
        scrollRect->SetHorizontalNormalizedPosition(*target);
    if (receivedAdsProgress > 19) {
        SetInteractable(watchBtn, false);
        SetInteractable(iapBtn, false);
    }
    for (size_t i = 0; i < AdsRewardPanel.size(); ++i) {
        auto* btn = AdsRewardPanel[i].get();
        if (!btn) continue;
        // A step beyond the end of the reward list gets a default DailyReward instead of reading
        // past the list.
        const DailyReward step = i < cookingRewards.size() ? cookingRewards[i] : DailyReward{};
        // With 4 steps received, indexes 0 to 3 are ticked as taken and index 4, shown as number
        // 5, is next.
        btn->Init(step.ItemID, step.Quantity, static_cast<int>(i) < receivedAdsProgress, static_cast<int>(i) + 1);
    }
    if (auto* bar = progress.get(); bar && AdsRewardPanel.size() > 1) {
        auto* rt = bar->gameObject()->GetComponent<engine::RectTransform>();
        // The full width spans the gaps between step centres, one fewer than the steps. With 20
        // steps that is 4180 / 19 = 220 per step, so 5 received steps give a bar of 1100, which
        // ends at the centre of the sixth cell. The size check above also prevents a division by
        // zero.
        const float step = std::trunc(progressFullWidth / static_cast<float>(AdsRewardPanel.size() - 1));
        if (rt) rt->sizeDelta.x = static_cast<float>(receivedAdsProgress) * step;
    }
}

std::optional<float> AdsRewardController::ScrollTarget(int received) const {
    // The first steps are visible without scrolling, so up to 3 received steps leave the position
    // alone.
    if (received <= 3) return std::nullopt;
    // Aims three cells back, so that some taken steps stay in view before the next one; a full row
    // uses the fixed index 16.
    const int index = received < kSteps ? received - 3 : 16;
    if (index < 0 || static_cast<size_t>(index) >= AdsRewardPanel.size() || !AdsRewardPanel[index]) return std::nullopt;
    const float x = AdsRewardPanel[index]->gameObject()->transform().localPosition.x;
    const float contentWidth = kStepWidth * static_cast<float>(AdsRewardPanel.size());
    // The distance the content can travel. With 20 cells it is 4400 - 900 = 3500; for 10 received
    // steps the target is index 7 at x 1650, which gives about 0.47. A row no wider than the view
    // returns 0 before the division.
    const float range = contentWidth - kViewportWidth;
    if (range <= 0) return 0.0f;
    return std::clamp(x / range, 0.0f, 1.0f);
}

// ---- The video

engine::Routine AdsRewardController::CooldownLoop() {
    // The button stays off for the whole cooldown; WaitForVideo at the end of this routine turns
    // it on again.
    SetInteractable(watchBtn, false);
    if (freeRubyRewardCheck) freeRubyRewardCheck();
    else engine::Log::Info("Reward track: no free-ruby button to restart");
    auto* data = DataController::Instance.get();
    while (data && data->VideoRewardDuration() > 0) {
        if (timeLeftGo) timeLeftGo->SetActive(true);
        // The saved pair means "this many seconds left, measured at this time". Each pass
        // subtracts what has gone by since then, so time spent with the popup closed counts too:
        // 300 left, saved 120 seconds ago, becomes 180.
        const double since = std::trunc(UtcSeconds() - data->VideoRewardTimeStamp());
        // A negative age, from a clock that was set back, counts as 0 so the wait does not grow;
        // the outer max stops the result at 0.
        const double left = std::max(0.0, data->VideoRewardDuration() - std::max(0.0, since));
        data->SetVideoRewardDuration(static_cast<int>(left));
        // Duration and time stamp have to be renewed together; with the old stamp the next pass
        // would subtract the same seconds again.
        data->SetVideoRewardTimeStamp(UtcSeconds());
        if (rewardTimeText) rewardTimeText->text = FormatTime(data->VideoRewardDuration());
        co_await engine::WaitForSecondsRealtime(1.0f);
        // Fetched again after each wait because the object may have gone meanwhile; a null ends
        // the loop.
        data = DataController::Instance.get();
    }
    if (timeLeftGo) timeLeftGo->SetActive(false);
    co_await WaitForVideo();
}

engine::Routine AdsRewardController::WaitForVideo() {
    // Tells OnCloseAds that a polling loop is already running, so it does not start a second one.
    waitingForVideo_ = true;
    for (;;) {
        if (VideoReady()) {
            // Read again because the count may have changed during the wait; a full row keeps the
            // button off even with a video ready.
            receivedAdsProgress = engine::PlayerPrefs::GetInt("received_ads_progress", 0);
            SetInteractable(watchBtn, receivedAdsProgress < kSteps);
            waitingForVideo_ = false;
            co_return;
        }
        co_await engine::WaitForSecondsRealtime(1.0f);
    }
}

void AdsRewardController::OnClickClaim() {
    auto* data = DataController::Instance.get();
    if (data && data->VideoRewardDuration() > 0) return;
    // The callbacks run later, when the popup may be gone, so they go through a Ref and do nothing
    // if it is empty.
    engine::Ref<AdsRewardController> self(this);
    if (auto* ads = AdsController::Instance())
        ads->ShowVideoReward(
            [self] {
                if (auto* p = self.get()) p->OnEarnReward();
            },
            [self] {
                if (auto* p = self.get()) p->OnCloseAds();
            },
            "", cameraCanvas.get(), false);
    SetInteractable(watchBtn, false);
    if (auto* api = APIController::Instance()) api->LogEventAdsClick("Claim_Free_Ruby");
}

void AdsRewardController::OnEarnReward() {
    // OnCloseAds pays only if this is set, so the earn callback has to arrive before the close
    // callback.
    isWatchedAds = true;
    auto* data = DataController::Instance.get();
    if (auto* v = VarkelController::Instance())
        v->AdsLogReward(data ? data->GetMaxPassedLevelToInt() : 0, "claim_free_ruby", "", "");
    // Reloads receivedAdsProgress from the saved value; RewardSequence then uses it to choose the
    // step to pay.
    SetupData();
}

void AdsRewardController::OnCloseAds() {
    // This flag alone separates a watched video from one closed early.
    if (!isWatchedAds) {
        // Closed before its end: nothing is paid, and the button comes back once the next video is in.
        if (!waitingForVideo_ && !closing_) StartRoutine(WaitForVideo());
        return;
    }
    if (auto* data = DataController::Instance.get()) {
        // The new cooldown is stored before CooldownLoop starts below; otherwise the loop would
        // find no time left and go straight to waiting for a video.
        data->SetVideoRewardTimeStamp(UtcSeconds());
        data->SetVideoRewardDuration(adsSetting.adsCooldown);
        data->SaveData(false);
    }
    // This also ends the reset countdown and any polling for a video, so their handle and flag are
    // cleared by hand; left set, they would stand for routines that no longer run.
    StopAllRoutines();
    countdown_ = 0;
    waitingForVideo_ = false;
    StartRoutine(CooldownLoop());
    StartRoutine(CloseSequence());
    StartRoutine(RewardSequence());
    if (auto* shopVideo = engine::FindObjectOfType<ShopVideoController>()) shopVideo->ResetTime();
}

engine::Routine AdsRewardController::RewardSequence() {
    if (auto* ads = AdsController::Instance()) ads->OnWatchAdsCompleted(adsName);
    // Shorter than the 0.5 seconds CloseSequence waits before it destroys the popup, so the payout
    // is handed over while the steps still exist.
    co_await engine::WaitForSeconds(0.2f);
    // The count before the increase is the index to pay: with 4 received, index 4 (step 5) is paid
    // and 5 is saved. On a full row the index lies past the end, nothing is paid and min keeps the
    // count at kSteps.
    const int index = receivedAdsProgress;
    if (index >= 0 && static_cast<size_t>(index) < AdsRewardPanel.size())
        if (auto* btn = AdsRewardPanel[static_cast<size_t>(index)].get()) btn->GetReward([] {
            if (reopen) reopen();
            else AdsRewardController::Open();
        });
    receivedAdsProgress = std::min(kSteps, receivedAdsProgress + 1);
    engine::PlayerPrefs::SetInt("received_ads_progress", receivedAdsProgress);
}

// ---- Closing and the buy-all road

void AdsRewardController::OnClose() {
    if (closing_) return;
    StartRoutine(CloseSequence());
}

engine::Routine AdsRewardController::CloseSequence() {
    if (closing_) co_return;
    // Set before the first wait, so a second close request returns at once, and Open can tell a
    // closing popup from one that stays up.
    closing_ = true;
    if (auto* audio = AudioController::instance()) audio->PlaySfx(popCloseClip);
    if (auto* a = animator.get()) a->Play("Disappear");
    co_await engine::WaitForSeconds(0.5f);
    // Another copy, or none, is registered: this one removes only itself and leaves the shared
    // state alone.
    if (g_open.get() != this) {
        engine::Destroy(gameObject());
        co_return;
    }
    // Has to be cleared before Open below, which would otherwise still find this copy and make no
    // new one.
    g_open.reset();
    engine::Destroy(gameObject());
    // Reads and clears the request in one step, so one request opens one popup. After Destroy only
    // the file-level flag and the static Open are used, not members.
    if (std::exchange(g_openAfterClose, false)) Open();
}

void AdsRewardController::BuyAll() {
    int gold = 0, ruby = 0, minutes = 0;
    std::vector<int> ids, amounts;
    // Starts at the first step not yet taken, so rewards already paid are not added again.
    for (size_t i = static_cast<size_t>(std::max(0, receivedAdsProgress)); i < AdsRewardPanel.size(); ++i) {
        auto* b = AdsRewardPanel[i].get();
        if (!b) continue;
        gold += b->goldQuantity;
        ruby += b->rubyQuantity;
        minutes += b->time;
        // Gold, rubies and minutes are summed into single totals, while each booster step keeps
        // its own list entry, even if an id repeats; ids and amounts stay equal in length.
        if (b->itemQuantity != 0) {
            ids.push_back(b->itemId);
            amounts.push_back(b->itemQuantity);
        }
    }
    if (auto* panel = engine::FindObjectOfType<RewardPanelController>())
        panel->Init(gold, ruby, minutes, ids, amounts, false, "", [] {
            if (reopen) reopen();
            else AdsRewardController::Open();
        });
    else
        engine::Log::Warning("Reward track: no reward popup in the scene; the row is not paid");
    engine::PlayerPrefs::SetInt("received_ads_progress", kSteps);
    engine::PlayerPrefs::SetInt("ads_reward_progress", kSteps);
    // The claim callback may run while the popup is still closing; Open then notes the request and
    // CloseSequence carries it out.
    OnClose();
}

void AdsRewardController::OnReOpen() {
    if (reopen) reopen();
    else Open();
}

// ---- The six-hour reset

std::string AdsRewardController::ToIsoUtc(const engine::DateTime& t) {
    // Fixed width for years of four digits: 14 digits and 6 marks make the 20 characters that
    // ParseIsoUtc requires.
    return fmt::format("{:04}-{:02}-{:02}T{:02}:{:02}:{:02}Z", t.Year(), t.Month(), t.Day(), t.Hour(), t.Minute(),
                       t.Second());
}

std::optional<engine::DateTime> AdsRewardController::ParseIsoUtc(const std::string& text) {
    int y, mo, d, h, mi, s;
    char z = 0;
    int used = 0;
    // Seven fields must convert; %n is not counted in sscanf's result but stores how many
    // characters were used, so text of the right length that stops matching early is refused.
    if (text.size() != 20 ||
        std::sscanf(text.c_str(), "%4d-%2d-%2dT%2d:%2d:%2d%c%n", &y, &mo, &d, &h, &mi, &s, &z, &used) != 7 ||
        used != 20 || z != 'Z')
        return std::nullopt;
    if (mo < 1 || mo > 12 || d < 1 || d > 31 || h > 23 || mi > 59 || s > 59 || y < 1) return std::nullopt;
    const engine::DateTime t = engine::DateTime::FromYmd(y, mo, d, h, mi, s);
    if (t.Day() != d || t.Month() != mo) return std::nullopt;  // 31 February and the like
    return t;
}

void AdsRewardController::StoreResetTime(const engine::DateTime& utc) {
    engine::PlayerPrefs::SetString(LastResetKey, ToIsoUtc(utc));
    // Saved at once, so the start of the window is not left to a later save.
    engine::PlayerPrefs::Save();
}

void AdsRewardController::CheckAndReset() {
    const engine::DateTime now = engine::Clock::UtcNow();
    // On the first run the window starts now; the lines below read it back, find almost no time
    // gone and start a nearly full countdown.
    if (engine::PlayerPrefs::GetString(LastResetKey).empty()) StoreResetTime(now);
    const auto last = ParseIsoUtc(engine::PlayerPrefs::GetString(LastResetKey));
    // -1 stands for a time that could not be read, so it takes the same branch as a time in the
    // future.
    const double elapsed = last ? now.SecondsSince(*last) : -1;
    if (!last || elapsed < 0) {
        // Unreadable, or later than now (the clock was set back): a new window starts now.
        engine::Log::Warning("Không thể parse thời gian reset trước đó.");
        StoreResetTime(now);
        StartResetCountdown(resetInterval);
        return;
    }
    if (elapsed >= resetInterval) {
        engine::Log::Info("Đã quá 6 giờ - thực hiện reset");
        DoReset();
        // The new window starts at this moment, not at the old one's end, so several intervals
        // spent away cause a single reset.
        StoreResetTime(now);
        StartResetCountdown(resetInterval);
        return;
    }
    engine::Log::Info("Chưa đủ 6 giờ - không reset");
    // Only the rest of the window is counted: with an interval of 21600 seconds and 20000 gone,
    // 1600 remain.
    StartResetCountdown(resetInterval - elapsed);
}

void AdsRewardController::DoReset() {
    // Today's day is stored too, so the next Start on the same day does not clear the row a second
    // time.
    engine::PlayerPrefs::SetInt("ads_reward_day", engine::Clock::Now().DayOfYear());
    engine::PlayerPrefs::SetInt("ads_reward_progress", 0);
    engine::PlayerPrefs::SetInt("received_ads_progress", 0);
    adsRewardProgress = 0;
    if (timeLeftGo) timeLeftGo->SetActive(false);
    // The counters must be written before this call, because SetupData reads the received count
    // from them.
    SetupData();
}

void AdsRewardController::StartResetCountdown(double remaining) {
    // Stops a countdown that is still running, so two never write the same text or both call
    // CheckAndReset.
    if (countdown_) StopRoutine(countdown_);
    countdown_ = StartRoutine(ResetCountdown(remaining));
}

engine::Routine AdsRewardController::ResetCountdown(double remaining) {
    // Counts one per wait: 2.5 shows 2, 1 and 0 seconds and ends after three waits.
    while (remaining > 0) {
        if (txt_TimeRelax) txt_TimeRelax->text = FormatTime(remaining);
        remaining -= 1;
        co_await engine::WaitForSeconds(1.0f);
    }
    // Cleared first, since CheckAndReset starts a new countdown: with the handle still set,
    // StartResetCountdown would stop the routine it is being called from.
    countdown_ = 0;
    // The clock decides, not the count: if the waits ran short, this only starts a countdown for
    // the rest.
    CheckAndReset();
}

std::string AdsRewardController::FormatTime(double seconds) {
    // Zero, negative and non-finite values show as 00:00:00, which also keeps the cast in range.
    // 3725 gives 01:02:05; hours are not wrapped at a day, so 100 hours show as 100:00:00.
    const long long s = seconds > 0 && std::isfinite(seconds) ? static_cast<long long>(seconds) : 0;
    return fmt::format("{:02}:{:02}:{:02}", s / 3600, s / 60 % 60, s % 60);
}

// ---- The popup

engine::Template AdsRewardController::Template() {
    // Builds the popup in code and fills in the component's references on the way. Objects whose
    // state depends on progress start in a neutral form, and Start with its routines sets them.
    return [](engine::GameObject* parent) {
        using engine::GameObject;
        GameObject* root = AdsUi::PopupRoot(parent, "AdsRewardPopup");
        auto* track = root->AddComponent<AdsRewardController>();
        GameObject* panel = GameObject::Create("Panel", root);
        engine::RectTransform::Stretch(panel);
        track->animator = panel->AddComponent<engine::Animator>("Popup");
        engine::UiBuild::AddImage(panel, "Frame", "ads_popup_frame", {0, 0}, {1000, 1300})->raycastTarget = false;
        engine::UiBuild::AddText(panel, "Title", engine::Localization::Get("ads_reward_title"), {0, 560}, {900, 110}, 64)->color =
            AdsUi::kInk;
        engine::UiBuild::AddText(panel, "Hint", engine::Localization::Get("ads_reward_hint"), {0, 410}, {900, 70}, 36)->color =
            AdsUi::kInk;

        // The row of steps in a masked, horizontally scrolling view.
        GameObject* view = GameObject::Create("Row", panel);
        engine::RectTransform::Place(view, {0, 130}, {kViewportWidth, 420});
        view->AddComponent<engine::Image>()->color = {1, 1, 1, 0.08f};
        view->AddComponent<engine::Mask>();
        auto* scroll = view->AddComponent<engine::ScrollRect>();
        scroll->vertical = false;
        GameObject* content = GameObject::Create("Content", view);
        // Wide enough for all steps side by side. Positions in the row are measured from its left
        // edge, which is what ScrollTarget's division expects.
        const float width = kStepWidth * kSteps;
        scroll->content = engine::RectTransform::Place(content, {0, 0.5f}, {0, 0.5f}, {0, 0}, {width, 400}, {0, 0.5f});
        scroll->viewport = view->GetComponent<engine::RectTransform>();
        track->scrollRect = scroll;
        auto* bar = engine::UiBuild::AddImage(content, "Progress", "reward_track_progress", {0, 0}, {width, 16});
        bar->raycastTarget = false;
        // Begins at the centre of the first cell (110) and reaches to the centre of the last, so
        // its length is one step width less than the row.
        engine::RectTransform::Place(bar->gameObject(), {0, 0.5f}, {0, 0.5f}, {kStepWidth / 2, -170},
                                     {kStepWidth * (kSteps - 1), 16}, {0, 0.5f});
        track->progress = bar;
        // Must match the bar's length above; SetupData divides it by the number of gaps to get the
        // growth per step.
        track->progressFullWidth = kStepWidth * (kSteps - 1);
        for (int i = 0; i < kSteps; ++i) {
            auto* cell = engine::UiBuild::AddImage(content, fmt::format("Step{}", i + 1), "reward_track_step", {0, 0}, {200, 300});
            // Cell i is centred at 220 * i + 110: the first at 110, the second at 330.
            engine::RectTransform::Place(cell->gameObject(), {0, 0.5f}, {0, 0.5f},
                                         {kStepWidth * static_cast<float>(i) + kStepWidth / 2, 10}, {200, 300});
            auto* step = cell->gameObject()->AddComponent<AdsRewardBtnController>();
            step->txtNumber = engine::UiBuild::AddText(cell->gameObject(), "Number", std::to_string(i + 1), {0, 115}, {180, 60}, 36);
            // The first sprite is only a start value; Init replaces it once the step's reward is
            // known.
            auto* icon = engine::UiBuild::AddImage(cell->gameObject(), "Icon", step->rewardSprites[0], {0, 10}, {120, 120});
            icon->raycastTarget = false;
            step->rewardImage = icon;
            step->itemQuantityText = engine::UiBuild::AddText(cell->gameObject(), "Quantity", "0", {0, -100}, {180, 60}, 40);
            step->itemQuantityText->color = AdsUi::kInk;
            auto* tick = engine::UiBuild::AddImage(cell->gameObject(), "Tick", "reward_track_tick", {0, -100}, {80, 80});
            tick->raycastTarget = false;
            step->tick = tick->gameObject();
            // Tick and quantity share one spot, and Init shows just one of them.
            tick->gameObject()->SetActive(false);
            // Appended in step order, because the position in this list is matched with the reward
            // list and the received count.
            track->AdsRewardPanel.emplace_back(step);
        }

        GameObject* timeLeft = GameObject::Create("TimeLeft", panel);
        engine::RectTransform::Place(timeLeft, {0, -170}, {900, 80});
        engine::UiBuild::AddText(timeLeft, "Label", engine::Localization::Get("ads_reward_next_video"), {-160, 0}, {420, 70}, 36)->color = AdsUi::kInk;
        track->rewardTimeText = engine::UiBuild::AddText(timeLeft, "Time", "00:00:00", {200, 0}, {260, 70}, 40);
        track->rewardTimeText->color = AdsUi::kInk;
        track->timeLeftGo = timeLeft;
        // Hidden until CooldownLoop finds time left to show.
        timeLeft->SetActive(false);
        engine::UiBuild::AddText(panel, "ResetLabel", engine::Localization::Get("ads_reward_row_reset"), {-160, -250}, {420, 60}, 32)->color = AdsUi::kInk;
        track->txt_TimeRelax = engine::UiBuild::AddText(panel, "ResetTime", "06:00:00", {200, -250}, {260, 60}, 36);
        track->txt_TimeRelax->color = AdsUi::kInk;

        // The button listeners share this Ref, so a tap that arrives after the popup is destroyed
        // does nothing.
        engine::Ref<AdsRewardController> self(track);
        auto* watch = engine::UiBuild::AddButton(panel, "WatchBtn", "ads_btn_video", {-220, -420}, {400, 130}, engine::Localization::Get("offer_watch"));
        watch->onClick.AddListener([self] {
            if (auto* p = self.get()) p->OnClickClaim();
        });
        track->watchBtn = watch;
        // The buy-all control: no product of the store sells the row, so it stays hidden; its state
        // still follows the row's.
        auto* all = engine::UiBuild::AddButton(panel, "BuyAllBtn", "ads_btn_green", {220, -420}, {400, 130}, engine::Localization::Get("ads_reward_take_all"));
        all->gameObject()->SetActive(false);
        track->iapBtn = all;
        engine::UiBuild::AddButton(panel, "CloseBtn", "ads_btn_close", {430, 580}, {110, 110}, "X", 52)->onClick.AddListener([self] {
            if (auto* p = self.get()) p->OnClose();
        });
        return root;
    };
}

}  // namespace jambry
