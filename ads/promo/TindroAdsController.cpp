/*
 * Fetches, caches and shows the promotion campaigns. Awake settles the key, server address and
 * view templates; Start then runs a routine that loads the cached list, replaces it with the
 * server's reply and downloads media one after another. The ready checks and show calls work from
 * the campaigns member and the files on disk, so cached media can be shown while downloads are
 * still running. A show is then reported to the server under its campaign's id.
 */
#include "ads/promo/TindroAdsController.h"

#include "ads/promo/AdsCampaignStatus.h"
#include "ads/promo/TindroInterstitialAds.h"
#include "ads/promo/TindroSettings.h"
#include "ads/promo/TindroVideoAds.h"
#include "engine/Files.h"
#include "engine/Json.h"
#include "engine/Log.h"
#include "engine/Nrbf.h"
#include "engine/Random.h"
#include "platform/Device.h"
#include "platform/Http.h"
#include "platform/HttpRequest.h"
#include "platform/Services.h"

#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <system_error>

namespace jambry {

namespace {

bool Online() { return platform::Services::device().isReachable(); }

// The app key goes into a query as it is, so it must be plain letters and digits.
bool PlainKey(const std::string& key) {
    if (key.empty()) return false;
    // Taken as unsigned char because isalnum is undefined for negative values, which a plain char
    // can hold for non-ASCII bytes.
    for (unsigned char c : key)
        if (!std::isalnum(c)) return false;
    return true;
}

}  // namespace

void TindroAdsController::Awake() {
    if (!instance) instance = this;
    const TindroSettings settings = TindroSettings::Load();
    // Values already set on the component win over the settings; for the server, serverOverride
    // comes between the two.
    if (appKey.empty()) appKey = settings.appKey;
    if (serverBase.empty()) serverBase = serverOverride.value_or(settings.campaignServer);
    while (!serverBase.empty() && serverBase.back() == '/') serverBase.pop_back();
    if (!landscapeInterstitial) landscapeInterstitial = TindroInterstitialAds::Template(true);
    if (!portraitInterstitial) portraitInterstitial = TindroInterstitialAds::Template(false);
    if (!landscapeVideo) landscapeVideo = TindroVideoAds::Template(true);
    if (!portraitVideo) portraitVideo = TindroVideoAds::Template(false);
}

void TindroAdsController::Start() { StartRoutine(StartUp()); }

// ---- The cache

void TindroAdsController::LoadData() {
    // Emptied first, so every early return below leaves an empty list and not the previous one.
    campaigns = AdsCampaignCollection{};
    // The cache may be up to 2 MiB, twice the 1 MiB allowed for a server reply.
    auto bytes = engine::Files::ReadAll(dataPath, kMaxListBytes * 2);
    if (!bytes) return;  // no cache yet
    auto text = engine::Nrbf::Read(*bytes);
    auto json = text ? engine::JsonParse(*text, nullptr, kMaxListBytes * 2) : std::nullopt;
    if (!json || !json->is_object()) {
        engine::Log::Error("Cross-promotion: \"{}\" is unreadable; the campaigns start empty", kDataFile);
        return;
    }
    engine::FromJson(*json, campaigns);
}

bool TindroAdsController::SaveData() {
    const bool ok = engine::Files::WriteAtomic(dataPath, engine::Nrbf::Write(engine::ToJsonText(campaigns)));
    if (!ok) engine::Log::Error("Cross-promotion: the campaign cache \"{}\" was not written", kDataFile);
    return ok;
}

// ---- Start-up

engine::Routine TindroAdsController::StartUp() {
    co_await engine::WaitForSeconds(1.0f);
    dataPath = (engine::Files::DataPath() / kDataFile).string();
    LoadData();
    // Checked after the cache is loaded, so campaigns from an earlier run can still be shown when
    // nothing can be fetched.
    if (serverBase.empty() || !platform::IsWebAddress(serverBase) || !PlainKey(appKey)) {
        engine::Log::Warning("Cross-promotion: the campaign server address is not http(s) or the app key is not "
                             "plain; no campaigns fetched");
        startupDone = true;
        co_return;
    }
    auto list = platform::HttpRequestData::Get(serverBase + "/api/camp/get?appId=" + appKey +
                                               "&os=" + std::to_string(Os()));
    list.maxBodyBytes = kMaxListBytes;
    platform::HttpRequest request(list);
    request.Send();
    // The lambda holds the request by reference; this works across the wait because both live in
    // the coroutine's frame.
    auto done = [&request] { return request.isDone(); };
    co_await engine::WaitUntil(done);
    const platform::HttpResponse response = request.response();
    if (!response.ok()) {
        engine::Log::Error("Cross-promotion: the campaign list failed: {}",
                           response.error != platform::HttpError::None ? response.errorMessage
                                                                        : "status " + std::to_string(response.status));
        startupDone = true;
        co_return;
    }
    auto json = engine::JsonParse(response.body, nullptr, kMaxListBytes);
    // Parsed into a separate object, so a bad reply cannot damage the list in use. An empty list
    // is still a valid reply and replaces the cached one.
    AdsCampaignCollection reply;
    if (!json || !json->is_object() || !engine::FromJson(*json, reply) || !reply.result) {
        engine::Log::Error("Cross-promotion: the campaign reply has no campaign list; the cached one stays");
        startupDone = true;
        co_return;
    }
    // Chosen before campaigns is overwritten, as afterwards every campaign of the reply would be
    // found there and none would be new. If the cache has id "a" with time 5, a reply with time 6
    // is fetched; with time 5 it is fetched only when a file is missing.
    std::vector<AdsCampaign> toFetch;
    for (const auto& c : *reply.result)
        if (campaigns.IsCampaignNew(c) || !c.IsCampaignCached()) toFetch.push_back(c);
    campaigns = reply;
    // Saved before the downloads: if they are cut short, the next start finds the list known but
    // files missing, and fetches those campaigns again as long as the server still lists them.
    SaveData();

    std::error_code ec;
    std::filesystem::create_directories(engine::Files::DataPath() / AdsElement::kMediaFolder, ec);
    for (const auto& campaign : toFetch) {
        // All media of a chosen campaign are downloaded, cached ones too, so a new version is
        // fetched even where file names stay the same. A failure skips one medium only; while its
        // file is missing, the campaign is chosen again at the next start that lists it.
        for (const auto& element : campaign.arrImages) {
            const auto path = element.GetAdsPath();
            if (!path) {
                engine::Log::Warning("Cross-promotion: medium name of campaign {} is not a plain file name; skipped",
                                     campaign.id);
                continue;
            }
            if (!platform::IsWebAddress(element.url)) {
                engine::Log::Warning("Cross-promotion: medium {} is not at an http(s) address; skipped", element.name);
                continue;
            }
            auto get = platform::HttpRequestData::Get(element.url);
            get.maxBodyBytes = kMaxMediaBytes;
            platform::HttpRequest media(get);
            media.Send();
            auto fetched = [&media] { return media.isDone(); };
            co_await engine::WaitUntil(fetched);
            const platform::HttpResponse& r = media.response();
            if (!r.ok()) {
                engine::Log::Error("Cross-promotion: medium {} failed: {}", element.name,
                                   r.error != platform::HttpError::None ? r.errorMessage
                                                                        : "status " + std::to_string(r.status));
                continue;
            }
            if (!engine::Files::WriteAtomic(*path, r.body)) engine::Log::Error("Fail to cache ads: {} could not be written", element.name);
        }
    }
    startupDone = true;
}

// ---- Media and shows

std::vector<AdsElement> TindroAdsController::GetAdsElementWithType(const std::string& type) const {
    std::vector<AdsElement> out;
    if (!campaigns.result) return out;
    for (const auto& c : *campaigns.result)
        for (const auto& e : c.arrImages)
            if (e.type == type && e.IsAdsAvaiable()) {
                AdsElement picked = e;
                picked.targetUrl = c.targetUrl;
                // The shows report this id as the campaign's, so the copy must carry it in place
                // of the medium's own.
                picked.id = c.id;
                out.push_back(std::move(picked));
            }
    return out;
}

std::vector<AdsElement> TindroAdsController::Candidates(const char* first, const char* second) const {
    auto out = GetAdsElementWithType(first);
    auto more = GetAdsElementWithType(second);
    out.insert(out.end(), more.begin(), more.end());
    return out;
}

std::optional<AdsElement> TindroAdsController::PickOne(const std::vector<AdsElement>& elements) {
    // Needed before the draw, as there is no index to pick from. With 3 elements the draw must
    // give 0 to 2, so Range has to leave out its upper bound.
    if (elements.empty()) return std::nullopt;
    return elements[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(elements.size())))];
}

bool TindroAdsController::IsInterstitialAdsReady() { return !Candidates("5", "4").empty(); }

bool TindroAdsController::IsVideoRewardAdsReady() {
    const size_t n = Candidates("7", "6").size();
    if (Online()) return n > 0;
    // Offline, a cached video counts as ready only until ShowVideoAds is tried without a
    // connection, which clears the flag.
    return n > 0 && canShowRewardOffline;
}

void TindroAdsController::LoadRewardedVideo() {
    engine::Log::Error("Cross-promotion: loading a video is not supported (media come at start-up)");
}

void TindroAdsController::LoadInterstitial() {
    engine::Log::Error("Cross-promotion: loading an interstitial is not supported (media come at start-up)");
}

void TindroAdsController::ShowInterstitial(std::function<void()> onClose) {
    auto element = PickOne(Candidates("5", "4"));
    if (!element) return;
    // The medium's own type picks the view: "5" goes to the landscape template, "4" to the
    // portrait one.
    TindroInterstitialAds::Spawn(element->type == "5" ? landscapeInterstitial : portraitInterstitial, *element,
                                 std::move(onClose));
    UpdateAdsCampaign(element->id, 1, std::atoi(element->type.c_str()));
}

void TindroAdsController::ShowVideoAds(std::function<void()> onUserEarnedReward, std::function<void()> onAdClosed) {
    if (!Online()) {
        canShowRewardOffline = false;
        return;
    }
    auto element = PickOne(Candidates("7", "6"));
    if (!element) return;
    TindroVideoAds::Spawn(element->type == "7" ? landscapeVideo : portraitVideo, *element,
                          std::move(onUserEarnedReward), std::move(onAdClosed));
    UpdateAdsCampaign(element->id, 1, std::atoi(element->type.c_str()));
}

void TindroAdsController::UpdateAdsCampaign(const std::string& campId, int act, int type) {
    // The same address rule as at start-up; without a usable address the ad is still shown and
    // only the report is left out.
    if (!platform::IsWebAddress(serverBase)) return;
    AdsCampaignStatus status;
    status.appId = appKey;
    status.deviceId = platform::Services::device().uniqueId();
    status.campId = campId;
    status.os = Os();
    status.act = act;
    status.type = type;
    platform::Http::Send(platform::HttpRequestData::Post(serverBase + "/api/camp/update", engine::ToJsonText(status),
                                                         {{"Content-Type", "application/json"}}),
                         [](platform::HttpResponse) {});
}

}  // namespace jambry
