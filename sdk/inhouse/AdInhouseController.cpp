/*
 * Fetches house-ad campaigns, keeps their media on disk and shows them through view templates. A
 * login triggers GetConfig, whose reply prunes the media folder, restores the saved slot table and
 * requests campaigns for empty slots. LoadAds enters media already on disk in the table at once
 * and downloads the rest, entering each after its file is written. Showing an ad reads its slot,
 * opens the view, reports the show and then loads the slot anew. Replies may arrive after the
 * controller is gone, so their callbacks hold a Ref and test it before use.
 */
#include "sdk/inhouse/AdInhouseController.h"

#include "engine/Files.h"
#include "engine/Log.h"
#include "engine/Preferences.h"
#include "platform/Device.h"
#include "platform/HttpRequest.h"
#include "platform/Services.h"
#include "sdk/DomainHelper.h"
#include "sdk/VarkelClientCore.h"
#include "sdk/inhouse/AdScreen.h"
#include "sdk/inhouse/VarkelAds.h"
#include "sdk/inhouse/VarkelInterstitialAds.h"
#include "sdk/inhouse/VarkelVideoAds.h"

#include <algorithm>
#include <cctype>
#include <system_error>

namespace jambry {

namespace {

// 32 << 20 is 33,554,432 bytes, set as the body limit of each media download.
constexpr std::size_t kMaxMediaBytes = std::size_t{32} << 20;

std::string SchemeOf(const std::string& url) {
    auto colon = url.find(':');
    if (colon == std::string::npos || colon == 0) return {};
    std::string scheme = url.substr(0, colon);
    for (auto& c : scheme) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return scheme;
}

bool IsLoopbackHost(const std::string& url) {
    auto start = url.find("://");
    if (start == std::string::npos) return false;
    start += 3;
    auto end = url.find_first_of(":/?#", start);
    if (url.compare(start, 1, "[") == 0) end = url.find(']', start) + 1;
    const std::string host = url.substr(start, end == std::string::npos ? std::string::npos : end - start);
    return host == "127.0.0.1" || host == "localhost" || host == "[::1]";
}

}  // namespace

AdInhouseController::AdInhouseController() {
    landscapeVideoAdsTemplate = VarkelVideoAds::Template(true);
    verticalVideoAdsTemplate = VarkelVideoAds::Template(false);
    landscapeInterstitialAdsTemplate = VarkelInterstitialAds::Template(true);
    verticalInterstitialAdsTemplate = VarkelInterstitialAds::Template(false);
}

AdInhouseController::~AdInhouseController() {
    // A duplicate that Start turned away never subscribed and has nothing to remove.
    if (loginSubscription_) VarkelClientCore::OnLoginSuccess.Remove(loginSubscription_);
}

// Statics outlive the instance, so without this the event subscribers, the extra link schemes and
// the loopback permission would carry over.
void AdInhouseController::ResetStatics() {
    instance_.reset();
    allowLoopbackHttp_ = false;
    extraLinkSchemes_.clear();
    OnAdClickEvent.Clear();
    OnAdOpenedEvent.Clear();
    OnAdCloseEvent.Clear();
    OnAdOpenFailEvent.Clear();
    OnAdLoadFailEvent.Clear();
}

bool AdInhouseController::IsAllowedLink(const std::string& url) {
    const auto scheme = SchemeOf(url);
    if (scheme == "http" || scheme == "https") return platform::IsWebAddress(url);
    // Schemes are compared in lower case, so entries of extraLinkSchemes_ must be lower case to
    // match.
    return !scheme.empty() && std::find(extraLinkSchemes_.begin(), extraLinkSchemes_.end(), scheme) != extraLinkSchemes_.end();
}

bool AdInhouseController::IsAllowedMediaUrl(const std::string& url) {
    if (!platform::IsWebAddress(url)) return false;
    const auto scheme = SchemeOf(url);
    if (scheme == "https") return true;
    // Plain http needs both a loopback host and one of two conditions: the loopback flag or a
    // pinned domain.
    return (allowLoopbackHttp_ || DomainHelper::IsPinned()) && IsLoopbackHost(url);
}

// The name comes from a server reply or from saved preferences, so it must be a plain file name
// before it is joined to the folder. Callers have to handle nullopt by dropping the item.
std::optional<std::filesystem::path> AdInhouseController::MediaPath(const std::filesystem::path& folder, const std::string& name) {
    if (!engine::Files::IsPlainFileName(name)) return std::nullopt;
    return engine::Files::SafeJoin(folder, name);
}

void AdInhouseController::Start() {
    // One controller at a time: a later one destroys its own game object and returns before
    // subscribing.
    if (instance_ && instance_.get() != this) {
        engine::Destroy(gameObject());
        return;
    }
    instance_ = engine::Ref<AdInhouseController>(this);
    adsFolder = engine::Files::DataPath() / kFolder;
    engine::Ref<AdInhouseController> self(this);
    loginSubscription_ = VarkelClientCore::OnLoginSuccess.Add([self] {
        if (auto* c = self.get()) c->GetConfig();
    });
    // The login may have succeeded before the subscription above, in which case that event won't
    // reach this controller; the config is then requested directly.
    if (auto* client = VarkelClientCore::GetInstance(); client && client->IsLoggedIn()) GetConfig();
}

void AdInhouseController::GetConfig() {
    engine::Ref<AdInhouseController> self(this);
    VarkelAds::GetConfig([self](const AdsConfig& config) {
        if (auto* c = self.get()) c->OnConfig(config);
    });
}

// The saved table has to be loaded before the slot tests below, or slots that already hold a
// campaign would look empty and be requested again. The file limit and the table are applied even
// when first requests are switched off.
void AdInhouseController::OnConfig(const AdsConfig& config) {
    RemoveFile(adsFolder, config.fileLimitCount);
    LoadVarkelAdsData();
    if (!config.enableFirstRequestAds) return;
    if (!adsStore.GetIconAd()) LoadAds(1);
    if (!adsStore.GetInterstitialAd()) LoadInterstitial();
    if (!adsStore.GetVideoAd()) LoadRewardedVideo();
}

void AdInhouseController::LoadVarkelAdsData() {
    const auto text = engine::PlayerPrefs::GetString(keyData, "");
    if (text.empty()) return;
    // Parsed into a local table, so unreadable text leaves adsStore as it was.
    VarkelAdsStore saved;
    if (!engine::FromJsonText(text, saved)) {
        engine::Log::Error("The saved house-ad table is unreadable: not a JSON slot table");
        return;
    }
    // Each path is rebuilt from the folder and the checked name; a stored path is never trusted.
    for (int type = 1; type <= 7; ++type) {
        // Slots are numbered 1 to 7, and the number replaces whatever type the saved text holds. A
        // slot whose file name is refused is emptied, while the others are kept.
        auto* slot = saved.Slot(type);
        if (!*slot) continue;
        auto path = MediaPath(adsFolder, (*slot)->fileName);
        if (!path) {
            slot->reset();
            continue;
        }
        (*slot)->type = type;
        (*slot)->filePath = path->string();
    }
    adsStore = std::move(saved);
}

// Saving is best effort: an exception is swallowed and the table in memory stays in use.
void AdInhouseController::SaveVarkelAdsData() {
    try {
        engine::PlayerPrefs::SetString(keyData, engine::ToJsonText(adsStore));
        engine::PlayerPrefs::Save();
    } catch (...) {
    }
}

void AdInhouseController::LoadAds(int type) {
    adsStore.ResetAds(type);
    engine::Ref<AdInhouseController> self(this);
    VarkelAds::LoadAds(
        type,
        [self](const std::optional<Campaign>& campaign) {
            auto* c = self.get();
            // The slot was already reset before the request, so it gets no new entry when the
            // reply has no campaign or no media.
            if (!c || !campaign || campaign->ads.empty()) return;
            for (const auto& item : campaign->ads) {
                auto path = MediaPath(c->adsFolder, item.name);
                if (!path) {
                    engine::Log::Warning("House ad: the media name of campaign {} is not a plain file name; dropped", campaign->id);
                    continue;
                }
                if (engine::Files::Exists(*path)) {
                    c->adsStore.UpdateAdsData(*campaign, item, c->adsFolder);
                    continue;
                }
                // The download ends long after this callback has returned, so the campaign is
                // copied instead of captured by reference.
                const Campaign camp = *campaign;
                c->DownloadFile(item, c->adsFolder, [self, camp](const AdsItem& done) {
                    if (auto* cc = self.get()) {
                        cc->adsStore.UpdateAdsData(camp, done, cc->adsFolder);
                        cc->SaveVarkelAdsData();
                    }
                });
            }
        },
        {});
}

void AdInhouseController::DownloadFile(const AdsItem& ads, const std::filesystem::path& folderPath,
                                       std::function<void(const AdsItem&)> onComplete) {
    StartRoutine(Download(ads, folderPath, std::move(onComplete)));
}

// The arguments are taken by value because the coroutine is suspended during the download, when
// the caller's objects may be gone.
engine::Routine AdInhouseController::Download(AdsItem ads, std::filesystem::path folderPath,
                                              std::function<void(const AdsItem&)> onComplete) {
    if (!IsAllowedMediaUrl(ads.url)) {
        engine::Log::Error("House ad: media of {} not downloaded: only https addresses are fetched", ads.name);
        co_return;
    }
    auto data = platform::HttpRequestData::Get(ads.url, {}, 30.0);
    data.maxBodyBytes = kMaxMediaBytes;
    platform::HttpRequest request(std::move(data));
    request.Send();
    auto done = [request] { return request.isDone(); };
    co_await engine::WaitUntil(done);
    const auto& reply = request.response();
    if (!reply.ok()) {
        // A transport error shows its own message; otherwise the status is shown, as in "HTTP
        // 404".
        engine::Log::Error("House ad download failed: {}", reply.error != platform::HttpError::None
                                                                ? reply.errorMessage
                                                                : "HTTP " + std::to_string(reply.status));
        co_return;
    }
    try {
        // The name is checked here again, so the routine doesn't depend on its caller having done
        // so.
        auto path = MediaPath(folderPath, ads.name);
        std::error_code ec;
        std::filesystem::create_directories(folderPath, ec);
        // onComplete runs only after the write succeeded, so the table gets no entry for media
        // that failed to reach the disk.
        if (path && engine::Files::WriteAtomic(*path, reply.body) && onComplete) onComplete(ads);
    } catch (...) {
    }
}

bool AdInhouseController::IsNetworkEnabled() { return platform::Services::device().isReachable(); }
bool AdInhouseController::IsBannerAdsReady() const { return IsNetworkEnabled() && adsStore.GetBannerAd().has_value(); }
bool AdInhouseController::IsInterstitialAdsReady() { return IsNetworkEnabled() && adsStore.GetAdsData(4).has_value(); }
bool AdInhouseController::IsVideoRewardAdsReady() { return IsNetworkEnabled() && adsStore.GetAdsData(6).has_value(); }
bool AdInhouseController::IsLandScape() { return AdScreen::IsLandScape(); }
// The slot is asked of AdScreen at each call, so loading and showing can differ if its answer
// changes in between.
void AdInhouseController::LoadInterstitial() { LoadAds(static_cast<int>(AdScreen::FullSlot())); }
void AdInhouseController::LoadRewardedVideo() { LoadAds(static_cast<int>(AdScreen::VideoSlot())); }
void AdInhouseController::OnShowInterstitialAd(const OpenAd& onOpenAd) { ShowAd(static_cast<int>(AdScreen::FullSlot()), onOpenAd); }
void AdInhouseController::OnShowVideoAd(const OpenAd& onOpenAd) { ShowAd(static_cast<int>(AdScreen::VideoSlot()), onOpenAd); }

void AdInhouseController::ShowAd(int type, const OpenAd& onOpenAd) {
    // A copy of the slot's content, so the LoadAds at the end, which resets the slot, can't alter
    // the ad being shown. With an empty slot the overload below does nothing and the reload still
    // runs.
    auto entry = adsStore.GetAdsData(type);
    if (!entry && OnAdLoadFailEvent.HasSubscribers()) {
        try {
            OnAdLoadFailEvent.Invoke("Load Ad " + ToName(static_cast<VarkelAdsType>(type)) + " failed");
        } catch (...) {
        }
    }
    ShowAd(entry, onOpenAd);
    LoadAds(type);
}

// onOpenAd signals that it could not open the view by throwing; the message is passed to
// OnAdOpenFailEvent, and an exception from a subscriber is dropped.
void AdInhouseController::ShowAd(const std::optional<VarkelAdsData>& adsData, const OpenAd& onOpenAd) {
    if (!adsData) return;
    try {
        if (onOpenAd) onOpenAd(*adsData);
    } catch (const std::exception& e) {
        try {
            OnAdOpenFailEvent.Invoke(*adsData, e.what());
        } catch (...) {
        }
    }
    VarkelAds::ActionAds(ActionAdsData::AdsActionType::Show, adsData->type, adsData->id);
}

void AdInhouseController::ShowInterstitial(std::function<void()> onAdClosed) {
    // Capturing this is enough here, because ShowAd calls the function before it returns.
    OnShowInterstitialAd([this, onAdClosed](const VarkelAdsData& entry) {
        const auto& t = entry.type == 5 ? landscapeInterstitialAdsTemplate : verticalInterstitialAdsTemplate;
        // The throw is caught in ShowAd and becomes an open-fail event.
        if (!VarkelInterstitialAds::Spawn(t, entry, onAdClosed)) throw std::runtime_error("no interstitial view template");
    });
}

void AdInhouseController::ShowVideoAds(std::function<void()> onUserEarnedReward, std::function<void()> onAdClosed) {
    OnShowVideoAd([this, onUserEarnedReward, onAdClosed](const VarkelAdsData& entry) {
        // Type 7 is the landscape video slot; any other type uses the vertical template.
        const auto& t = entry.type == 7 ? landscapeVideoAdsTemplate : verticalVideoAdsTemplate;
        if (!VarkelVideoAds::Spawn(t, entry, onUserEarnedReward, onAdClosed)) throw std::runtime_error("no video view template");
    });
}

// Subscribers are told first, whether or not the link may be opened, and an exception from one
// doesn't stop the link.
void AdInhouseController::OnClickAd(const VarkelAdsData& adsData) {
    try {
        OnAdClickEvent.Invoke(adsData);
    } catch (...) {
    }
    if (!IsAllowedLink(adsData.urlRedirect)) {
        engine::Log::Warning("House ad: the link of campaign {} is not http(s); not opened", adsData.id);
        return;
    }
    platform::Services::device().OpenLink(adsData.urlRedirect);
}

void AdInhouseController::OnCLoseAd(const VarkelAdsData& adsData) {
    try {
        OnAdCloseEvent.Invoke(adsData);
    } catch (...) {
    }
}

// Clears all or nothing: with a limit of 10, nine files are kept, but at ten every one is deleted.
// A limit of zero or less clears the folder whenever it holds a file. Subfolders are left alone.
void AdInhouseController::RemoveFile(const std::filesystem::path& folder, int limit) {
    try {
        std::error_code ec;
        if (!std::filesystem::is_directory(folder, ec)) return;
        std::vector<std::filesystem::path> files;
        for (const auto& e : std::filesystem::directory_iterator(folder, ec))
            if (e.is_regular_file(ec)) files.push_back(e.path());
        if (files.empty() || static_cast<long long>(files.size()) < limit) return;
        for (const auto& f : files) std::filesystem::remove(f, ec);
    } catch (...) {
    }
}

}  // namespace jambry
