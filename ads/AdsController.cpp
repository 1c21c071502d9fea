/*
 * Decides when ads may show and runs them through MaxAdsController. Slot questions go to
 * adsDataCollection along with the rules in adsSettings and the current time, and completed views
 * are written to disk. Interstitials have a separate gate, CanShowIntersAds, which works on
 * per-run counters and on timeStamp; the show methods do not consult it, so callers ask first.
 * Showing an ad moves timeStamp or resets counters, which feeds back into the next gate decision.
 * Awake must run before anything saves, because it sets the file path.
 */
#include "ads/AdsController.h"

#include "engine/ui/Button.h"

#include "ads/APIController.h"
#include "ads/mediation/MaxAdsController.h"
#include "core/dialogs/NoInternetPanel.h"
#include "core/AudioController.h"
#include "core/DataController.h"
#include "core/FirebaseServiceController.h"
#include "core/PlayerClassifyController.h"
#include "core/UIController.h"
#include "engine/Clock.h"
#include "engine/Files.h"
#include "engine/Json.h"
#include "engine/Log.h"
#include "engine/Nrbf.h"
#include "engine/Preferences.h"
#include "engine/Time.h"
#include "engine/ui/Button.h"
#include "platform/Device.h"
#include "platform/Services.h"

#include <memory>

namespace jambry {

namespace {

// The search for the last character is safe to use unchecked because text of nothing but
// whitespace has already returned empty.
std::string Trim(std::string s) {
    const char* ws = " \t\r\n\f\v";
    const auto b = s.find_first_not_of(ws);
    if (b == std::string::npos) return {};
    return s.substr(b, s.find_last_not_of(ws) - b + 1);
}

float GameTime() { return static_cast<float>(engine::Time::time()); }

}  // namespace

double AdsController::Now() { return engine::Clock::GameSeconds(engine::Clock::Now()); }

// A second instance returns before it touches the data file, so it cannot load or overwrite the
// counters of the live one.
void AdsController::Awake() {
    if (instance) {
        duplicate_ = true;
        engine::Destroy(gameObject());
        return;
    }
    instance = this;
    // The path must be set before loading: a missing file leads to ResetData, whose save gives up
    // on an empty path.
    dataPath = (engine::Files::DataPath() / kDataFile).string();
    LoadAdsData();
    engine::DontDestroyOnLoad(gameObject());
    interstitialDisplayedCount = 0;
    // Starting far in the past lets the first interstitial through the time check: with a
    // TimeCheck of 60 at game time 0, the elapsed time is 1000, which is greater than 60.
    timeStamp = kTimeStampStart;
}

// ---- Slots

void AdsController::InitAds() {
    auto* classify = PlayerClassifyController::Instance.get();
    if (!classify) {
        engine::Log::Warning("Ads: no player classification; the ad rules stay as they are");
        return;
    }
    // An empty rule list keeps the slot rules already in force, yet the interstitial gate below is
    // still taken from the player's class.
    auto rules = classify->GetAdsSettings().adsSettings;
    if (rules.empty()) {
        engine::Log::Warning("Ads: the player class has no ad rules; the rules in force are kept");
    } else {
        adsSettings = std::move(rules);
    }
    adsFullCondition = classify->GetAdsFullCondition();
    // Runs after the rules are settled so that the counters are matched against the list that the
    // later slot checks will use.
    adsDataCollection.UpdateAdsCollection(adsSettings);
    engine::Log::Info("Ads: the rules of player class {} are in force ({} slots)", classify->GetPlayerClassifyLevel(),
                      adsSettings.size());
}

bool AdsController::CanShowAds(const std::string& adsName) {
    return adsDataCollection.CanShowAds(adsName, adsSettings, Now());
}

// Saves at once, so a view counted against a slot survives the game being closed right afterwards.
void AdsController::OnWatchAdsCompleted(const std::string& adsName) {
    adsDataCollection.OnWatchAdsCompleted(adsName, Now());
    SaveAdsData();
}

// Changes memory only; the reset reaches the file with the next save.
void AdsController::ResetAdsCount(const std::string& adsName) { adsDataCollection.ResetAdsCount(adsName); }

int AdsController::GetAdsCooldown(const std::string& adsName) {
    return adsDataCollection.GetAdsCooldown(adsName, adsSettings, Now());
}

AdsSetting AdsController::GetAdsSettingByName(const std::string& name) const {
    return FindAdsSetting(adsSettings, name);
}

void AdsController::ShowNoInternet(engine::GameObject* parent, bool isMainMenu) {
    if (auto* panel = NoInternetPanel::Open(parent)) panel->isMainMenu = isMainMenu;
}

void AdsController::LoadAdsData() {
    // No file is the normal first run, so fresh counters are written without an error.
    if (!engine::Files::Exists(dataPath)) {
        ResetData();
        return;
    }
    std::string why;
    // Each stage runs only if the one before it gave a value, and the checks below follow the same
    // order, so the logged reason names the first stage that failed.
    auto bytes = engine::Files::ReadAll(dataPath, kMaxFileBytes);
    std::optional<std::string> text = bytes ? engine::Nrbf::Read(*bytes) : std::nullopt;
    std::optional<engine::Json> json = text ? engine::JsonParse(*text, nullptr, kMaxFileBytes) : std::nullopt;
    if (!bytes) why = "the file cannot be read";
    else if (!text) why = "the file is not a one-string stream";
    else if (!json || !json->is_object()) why = "the saved text is not a JSON object";
    if (why.empty()) {
        // The collection is filled separately and then moved in, so it replaces the current
        // counters as a whole.
        AdsDataCollection loaded;
        engine::FromJson(*json, loaded);
        adsDataCollection = std::move(loaded);
        return;
    }
    engine::Log::Error("Ads: \"{}\" is unreadable ({}); kept as \"{}.bad\", the counters start afresh", kDataFile, why,
                       kDataFile);
    // The move has to come before ResetData, which saves to the same path and would otherwise
    // overwrite the unreadable file.
    engine::Files::MoveAside(dataPath, ".bad");
    ResetData();
}

bool AdsController::SaveAdsData() {
    // An empty path means Awake has not set up this instance yet.
    if (dataPath.empty()) return false;
    const bool ok = engine::Files::WriteAtomic(dataPath, engine::Nrbf::Write(engine::ToJsonText(adsDataCollection)));
    if (!ok) engine::Log::Error("Ads: the slot counters were not written to \"{}\"", kDataFile);
    return ok;
}

void AdsController::ResetData() {
    adsDataCollection = AdsDataCollection(adsSettings);
    SaveAdsData();
}

// ---- Interstitial gate

bool AdsController::CanShowIntersAds(int chap, int Level, int type) {
    // The checks run from permanent reasons to passing ones. An early refusal leaves the counters
    // below untouched, so only calls that get past the purchase, spending and level checks advance
    // them.
    auto* data = DataController::Instance.get();
    if (data && data->RemoveAds() == 1) return false;
    // This slot works in reverse: while it is unavailable, interstitials are held back, and once
    // it can be used again they may return.
    if (!CanShowAds("no_interstitial")) {
        engine::Log::Info("Ads: no interstitial while the ad-free time of \"no_interstitial\" runs");
        return false;
    }
    auto* classify = PlayerClassifyController::Instance.get();
    // Without a classification the threshold falls back to the default of PlayerClassifyData. A
    // player whose recorded spending reaches it sees no interstitials.
    const float threshold = classify ? classify->playerClassifyData.moneyThreshold : PlayerClassifyData{}.moneyThreshold;
    if (engine::PlayerPrefs::GetFloat("user_iap_value", 0) >= threshold) return false;
    const auto& c = adsFullCondition;
    // Both parts must hold. With Chap 1 and Level 5, level 4 of chapter 1 is refused, while level
    // 5 of chapter 1 and level 1 of chapter 2 go on to the counters.
    if (chap <= c.Chap && Level < c.Level) return false;
    switch (type) {
        case 0:
            // The count is the number of pauses skipped between passes: with PauseCount 2 the
            // first two calls are refused, and the third resets the counter and goes on. A
            // PauseCount of -1 refuses every pause.
            if (AdsFullConditionPauseCount < c.PauseCount || c.PauseCount == -1) {
                ++AdsFullConditionPauseCount;
                return false;
            }
            AdsFullConditionPauseCount = 0;
            break;
        case 2:
            if (AdsFullConditionFailCount < c.FailCount) {
                ++AdsFullConditionFailCount;
                return false;
            }
            AdsFullConditionFailCount = 0;
            break;
        case 1:
            if (AdsFullConditionWinCount < c.WinCount) {
                ++AdsFullConditionWinCount;
                return false;
            }
            AdsFullConditionWinCount = 0;
            break;
        default: break;
    }
    // The comparison is strict, and the counter has already been reset by now, so a call refused
    // for time begins a new count.
    return GameTime() - timeStamp > static_cast<float>(c.TimeCheck);
}

// ---- Show roads

std::function<void()> AdsController::MuteForAd() {
    auto* audio = AudioController::instance();
    if (!audio) return [] {};
    // Held as references and looked up again on restore, so a source destroyed while the ad shows
    // is skipped.
    engine::Ref<engine::AudioSource> music = audio->musicSource;
    engine::Ref<engine::AudioSource> sfx = audio->sfxSource;
    // The mute states must be read before the lines below change them; a player who had turned the
    // sound off gets it back off.
    const bool musicWasMuted = music && music->mute;
    const bool sfxWasMuted = sfx && sfx->mute;
    audio->PauseMusic();
    if (sfx) sfx->mute = true;
    // Copies of the returned function share this flag, so whichever runs first restores the sound
    // and the others do nothing. A flag stored by value would be separate in each copy.
    auto done = std::make_shared<bool>(false);
    return [music, sfx, musicWasMuted, sfxWasMuted, done] {
        if (*done) return;
        *done = true;
        if (auto* m = music.get()) m->mute = musicWasMuted;
        if (auto* s = sfx.get()) s->mute = sfxWasMuted;
    };
}

// Counts across runs and sends a token exactly at 5 and at 10, so each milestone is reported once
// for a counter that only grows. The count rises when the ad is handed over, not when it closes.
void AdsController::CountAndMilestone(const char* key, const char* fifth, const char* tenth) {
    const int n = engine::PlayerPrefs::GetInt(key, 0) + 1;
    engine::PlayerPrefs::SetInt(key, n);
    const char* token = n == 5 ? fifth : n == 10 ? tenth : nullptr;
    if (!token) return;
    if (auto* api = APIController::Instance()) api->AdjustLog_Level(token);
}

void AdsController::ShowInterstitial(std::function<void()> onIntersAdsClosed, const std::string&) {
    strShowInter = FirebaseServiceController::GetShowInterstitial();
    const std::string value = Trim(*strShowInter);
    // Only "1" allows the ad; any other value still calls the close callback, because the caller's
    // flow waits on it. This exit leaves the time stamp and the offer counters alone.
    if (value != "1") {
        if (value != "0")
            engine::Log::Warning("Ads: the remote \"show_interstitial\" value \"{}\" is neither 1 nor 0; no interstitial",
                                 value);
        if (onIntersAdsClosed) onIntersAdsClosed();
        return;
    }
    auto* wrapper = MaxAdsController::Instance();
    if (wrapper && wrapper->IsInterstitialAdsReady()) {
        auto restore = MuteForAd();
        // The sound comes back before the caller's callback, so whatever that starts is not muted.
        wrapper->ShowInterstitial([restore, cb = std::move(onIntersAdsClosed)] {
            restore();
            if (cb) cb();
        });
        CountAndMilestone("COUNT_INTER_ADS", "gn8rci", "hy5tle");
    } else {
        engine::Log::Info("Ads: no interstitial loaded; the flow goes on");
        if (onIntersAdsClosed) onIntersAdsClosed();
    }
    // Reached whether or not an ad was loaded, so an attempt without one also restarts the waiting
    // time and counts towards the offer below.
    ++interstitialDisplayedCount;
    timeStamp = GameTime();
    if (engine::PlayerPrefs::GetInt("ShowedInterFirstTime", 0) == 0) {
        engine::PlayerPrefs::SetInt("ShowedInterFirstTime", 1);
        engine::PlayerPrefs::SetInt("ShowRemoveAdsPack", 1);
    } else {
        // After the first time, the remove-ads offer is flagged on every fourth attempt: counts 1,
        // 2 and 3 are stored, 4 raises the flag and returns to 0. The flag is thus set on attempts
        // 1, 5, 9 and so on.
        int n = engine::PlayerPrefs::GetInt("ShowedInterCount", 0) + 1;
        if (n >= 4) {
            engine::PlayerPrefs::SetInt("ShowRemoveAdsPack", 1);
            n = 0;
        }
        engine::PlayerPrefs::SetInt("ShowedInterCount", n);
    }
}

bool AdsController::IsRewardVideoAdsReady() const {
    auto* data = DataController::Instance.get();
    return data && data->GetLevelState(1, 3) > 0 && platform::Services::device().isReachable();
}

void AdsController::ShowVideoReward(std::function<void()> onUserEarnedReward, std::function<void()> onAdClosed,
                                    const std::string&, engine::GameObject* parent, bool) {
    auto* wrapper = MaxAdsController::Instance();
    if (wrapper && wrapper->IsVideoRewardAdsReady()) {
        auto restore = MuteForAd();
        // The tapped button takes no second press until the video is closed and its reward paid
        // (or given up). The close comes after the reward, or without one for a video closed
        // early: the button is free again then, though a reward reported later is still paid.
        auto hold = std::make_shared<engine::Button::Hold>(engine::Button::HoldPressed());
        wrapper->ShowVideoAds(
            [hold, reward = std::move(onUserEarnedReward)] {
                if (reward) reward();
            },
            [restore, hold, cb = std::move(onAdClosed)] {
                restore();
                hold->reset();
                if (cb) cb();
            });
        CountAndMilestone("COUNT_REWARD_ADS", "qe7pwu", "mo2vta");
    } else if (auto* ui = UIController::Instance()) {
        ui->SpawnNoAdsWarningInGame(parent);
    } else {
        engine::Log::Warning("Ads: no rewarded video loaded and no popup registry for the warning");
    }
    // Asking for a rewarded video restarts the win and failure counts, even if none was loaded,
    // which puts off the next interstitial. The pause count is kept.
    AdsFullConditionWinCount = 0;
    AdsFullConditionFailCount = 0;
}

// Restarts the interstitial waiting time without an ad having been shown.
void AdsController::ResetTimeStamp() { timeStamp = GameTime(); }

}  // namespace jambry
