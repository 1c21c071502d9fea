/*
 * Runs the SDK client as an engine component: it logs in and holds the access token, fetches the
 * configuration, passes app lifecycle events to the play-time watchers and drains the event queue
 * in the background. BaseAwake sets the shared instance and the domain, Start loads the watchers
 * and starts the sender, and Init begins the chain Login, LoginRoutine, ProcessLoginInfo, which
 * stores the token and the server's settings. A 401 leads back to a login, either directly from
 * the error handlers or through _shouldRelogin, which RaiseRelogin sets and ReloginLoop polls.
 * Worker jobs get copies of the client's fields and share the static queue and the stop flag with
 * it.
 */
#include "sdk/VarkelClientCore.h"

#include "engine/Files.h"
#include "engine/GameObject.h"
#include "engine/MainThread.h"
#include "engine/Preferences.h"
#include "engine/Scene.h"
#include "engine/Time.h"
#include "engine/World.h"
#include "sdk/Constants.h"
#include "sdk/DomainHelper.h"
#include "sdk/VarkelAnalytics.h"
#include "sdk/duration/DurationWatcher.h"
#include "sdk/duration/SingleDurationWatcher.h"
#include "sdk/duration/VarkelLevelDuration.h"
#include "sdk/duration/VarkelLevelMiniGameDuration.h"
#include "sdk/duration/VarkelSessionTime.h"
#include "sdk/duration/VarkelTaskQuestDuration.h"
#include "sdk/duration/VarkelTotalTimePlay.h"
#include "sdk/events/EventBackgroundService.h"
#include "sdk/events/EventCycle.h"
#include "sdk/events/SaveLoginService.h"
#include "sdk/net/BackgroundRoad.h"
#include "platform/UriEscape.h"
#include "sdk/net/VarkelRequestResolver.h"
#include "sdk/services/VarkelApp.h"
#include "sdk/services/VarkelTester.h"
#include "sdk/services/VarkelUser.h"
#include "sdk/wire/GeoInfo.h"
#include "sdk/wire/Ticks.h"
#include "sdk/wire/VarkelVersion.h"

#include <algorithm>
#include <limits>

namespace jambry {

namespace {
// Both keys name values already stored on players' devices, so renaming one loses the saved value:
// the country would be looked up again and the install channel would read as empty.
constexpr const char* kCountryCodeKey = "CountryCode";
constexpr const char* kInstallChannelKey = "varkel_install_channel";
}  // namespace

VarkelClientCore::VarkelClientCore() = default;
// Callbacks that can outlive the client hold their own copy of the alive_ pointer and test it
// before touching this. Clearing the flag here turns a late scene event or id delivery into a
// no-op.
VarkelClientCore::~VarkelClientCore() { *alive_ = false; }

// The queue is created on first use and belongs to no instance, so events can be queued before a
// client exists. The sender's worker job drains this same object.
EventQueue& VarkelClientCore::requestQueue() {
    static EventQueue queue;
    return queue;
}

// Drops the subscribers and the events still waiting in the queue along with the instance, so
// anything worth keeping must be saved with SaveQueueToFiles first.
void VarkelClientCore::ResetStatics() {
    _instance.reset();
    _currentConfig.reset();
    OnLoginSuccess.Clear();
    OnMaintain.Clear();
    OnApiError.Clear();
    OnGetConfig.Clear();
    requestQueue().Clear();
    VarkelUser::ResetStatics();
}

std::string VarkelClientCore::GetVarkelSDKVersion() { return VarkelVersion::Sdk(); }

// ---- lifecycle

void VarkelClientCore::Awake() { BaseAwake(); }

void VarkelClientCore::BaseAwake() {
    // The first client to awake becomes the shared instance; a later one leaves it in place.
    if (!_instance) _instance = engine::Ref<VarkelClientCore>(this);
    DomainHelper::SetDomain(_environment);
    _applicationFolder = engine::Files::DataPath().string();
}

// The watchers load their saved state before the first sender cycle and the first scene callback
// can run. The runner exists only from here on, which is why other methods test
// _backgroundTaskRuner before using it.
void VarkelClientCore::Start() {
    if (inert_) return;
    VarkelTotalTimePlay::GetInstance().OnLoadGame();
    VarkelTaskQuestDuration::GetInstance().OnLoadGame();
    VarkelLevelDuration::GetInstance().OnLoadGame();
    VarkelLevelMiniGameDuration::GetInstance().OnLoadGame();
    VarkelSessionTime::GetInstance().OnLoadGame();
    DurationWatcher::GetInstance().OnLoadGame();
    SingleDurationWatcher::GetInstance().OnLoadGame();
    engine::SceneManager::OnSceneLoaded([alive = alive_, this](engine::Scene& scene) {
        if (*alive) OnSceneLoaded(scene.name());
    });
    _backgroundTaskRuner = std::make_unique<ScheduledTaskRunnerService>(_backgroundInterval);
    StartRoutine(_backgroundTaskRuner->StartAsync([this] { return DoWorkBackgroundAsync(); }));
}

// The fraction of a second left over carries into the next frame, so no time is lost to rounding.
// Three frames of 0.4 s give 1.2: timeCount_ grows by 1 and 0.2 stays. One long frame of 2.5 s
// adds 2 and leaves 0.5.
void VarkelClientCore::Update() {
    if (inert_) return;
    // The SDK clock: whole seconds of real time, held while the app is paused.
    if (paused_) return;
    clockAccumulator_ += engine::World::Current().time().unscaledDeltaTime;
    while (clockAccumulator_ >= 1.0) {
        clockAccumulator_ -= 1.0;
        ++timeCount_;
    }
}

void VarkelClientCore::FixedUpdate() {
    if (inert_) return;
    const float dt = engine::Time::fixedDeltaTime();
    // Counted before the check below, because IsAllowSendScore depends on it even when play-time
    // reports are switched off by a delay of 0 or less.
    _timeSendScore += dt;
    if (Constants::DelaySendTimePlay() <= 0) return;
    _timePlay += dt;
    // Each report covers the time since the previous one, not a running total. With a delay of 60,
    // the step that brings _timePlay to 60 or more sends it and the count starts again from 0.
    if (_timePlay >= static_cast<float>(Constants::DelaySendTimePlay())) {
        VarkelAnalytics::TimePlayRealTimeLog(_timePlay);
        _timePlay = 0;
    }
}

// The channel is read once and added to each item as it enters a batch, so the saved events carry
// it just as sent ones do. The lambda may hold it by reference because the save finishes before
// this method returns.
void VarkelClientCore::SaveQueueToFiles() {
    const std::string channel = GetInstallChannel();
    EventBackgroundService::SaveEventQueueToFileSync(
        requestQueue(), _applicationFolder,
        [&channel](std::vector<EventItem>& batch, EventItem item) { EventCycle::AddToBatch(batch, std::move(item), channel); });
}

void VarkelClientCore::OnApplicationPause(bool paused) {
    if (inert_) return;
    paused_ = paused;
    if (paused) {
        // Sent before the watchers hear of the pause. Reading the session seconds ends that
        // measurement, and OnResume starts a new one when the app returns.
        VarkelAnalytics::SessionTimeLog(IsNewUser());
        // Pending events are in files before the pause handler returns: the system may end a
        // paused app without another word.
        SaveQueueToFiles();
    }
    VarkelLevelDuration::GetInstance().OnAppPause(paused);
    VarkelLevelMiniGameDuration::GetInstance().OnAppPause(paused);
    VarkelTaskQuestDuration::GetInstance().OnAppPause(paused);
    VarkelSessionTime::GetInstance().OnAppPause(paused);
    DurationWatcher::GetInstance().OnAppPause(paused);
    SingleDurationWatcher::GetInstance().OnAppPause(paused);
    VarkelTotalTimePlay::GetInstance().OnAppPause(paused);
    // Comes after the watchers have handled the resume, so the restarted session time is not
    // altered by their own resume step.
    if (!paused) OnResume();
}

void VarkelClientCore::OnApplicationQuit() {
    if (inert_) return;
    VarkelLevelDuration::GetInstance().OnAppQuit();
    VarkelLevelMiniGameDuration::GetInstance().OnAppQuit();
    VarkelTaskQuestDuration::GetInstance().OnAppQuit();
    VarkelSessionTime::GetInstance().OnAppQuit();
    DurationWatcher::GetInstance().OnAppQuit();
    VarkelTotalTimePlay::GetInstance().OnAppQuit();
    SingleDurationWatcher::GetInstance().OnAppQuit();
    VarkelAnalytics::SessionTimeLog(IsNewUser());
    // Events logged since the last pause are kept: the queue goes to files before the sender
    // stops, and a cycle still running puts what it could not send into files too.
    senderStopped_->store(true);
    SaveQueueToFiles();
    if (_backgroundTaskRuner) _backgroundTaskRuner->RequestStop();
}

void VarkelClientCore::OnResume() { VarkelSessionTime::Restart(); }

void VarkelClientCore::OnPause() { VarkelAnalytics::SessionTimeLog(IsNewUser()); }

bool VarkelClientCore::IsAllowSendScore() const {
    return _timeSendScore >= static_cast<float>(Constants::DelayTimeSendScore());
}

// Counts each loaded scene as one "scene_active" event. A failure in logging is swallowed here so
// that it cannot reach the engine's scene loading.
void VarkelClientCore::OnSceneLoaded(const std::string& sceneName) {
    try {
        VarkelAnalytics::CounterLog({CounterItem(sceneName, 1)}, "scene_active", "", "", "", "");
    } catch (...) {
    }
}

// ---- attribution id

void VarkelClientCore::SetFunctionGetAdjustId(AdjustIdProvider provider) {
    adjustIdProvider_ = std::move(provider);
    StartRoutine(DelayedAdjustInvoke(_adjustInvokeTime));
}

void VarkelClientCore::SetFunctionGetAdjustId(AsyncAdjustIdProvider provider) {
    asyncAdjustIdProvider_ = std::move(provider);
    StartRoutine(DelayedAdjustInvoke(_adjustInvokeTime));
}

// A provider that throws counts as one with no id yet: the empty result sends InvokeGetAdjustId on
// to the async provider or to another try.
std::string VarkelClientCore::GetAdjustId() const {
    if (!adjustIdProvider_) return {};
    try {
        return adjustIdProvider_();
    } catch (...) {
        return {};
    }
}

// An id delivered by the async provider is kept in _varkelId and wins over the synchronous
// provider from then on.
std::string VarkelClientCore::GetVarkelId() const { return _varkelId.empty() ? GetAdjustId() : _varkelId; }

void VarkelClientCore::SendVarkelId(const std::string& id) {
    VarkelUser::SetUserProperties(std::vector<Property>{Property(PropertyPreset::varkelid, id)});
}

// Takes the first id available: the stored or synchronous one, otherwise the async provider's. An
// empty delivery or the lack of an async provider leads to ScheduleAdjustInvoke. While an async
// request is open no retry is scheduled, so a provider that never calls back ends the search.
void VarkelClientCore::InvokeGetAdjustId() {
    const std::string id = GetVarkelId();
    if (!id.empty()) {
        SendVarkelIdWhenLoggedIn(id);
        return;
    }
    if (asyncAdjustIdProvider_) {
        asyncAdjustIdProvider_([alive = alive_, this](const std::string& delivered) {
            if (!*alive) return;
            _varkelId = delivered;
            if (!delivered.empty()) {
                SendVarkelIdWhenLoggedIn(delivered);
                return;
            }
            ScheduleAdjustInvoke();
        });
        return;
    }
    ScheduleAdjustInvoke();
}

// The id is taken by value on purpose: ProcessLoginInfo passes varkelIdToSend_ itself, and with a
// reference the clear() below would empty the id before it is sent.
void VarkelClientCore::SendVarkelIdWhenLoggedIn(std::string id) {
    // An id found before the login is kept and sent once the login succeeds, not dropped.
    if (IsLoggedIn()) {
        varkelIdToSend_.clear();
        SendVarkelId(id);
    } else {
        varkelIdToSend_ = id;
    }
}

void VarkelClientCore::ScheduleAdjustInvoke() {
    // A try that found no id: another one after the interval, up to the retry count.
    if (_retryAdjustNum < ++_retryAdjustCount) return;
    StartRoutine(DelayedAdjustInvoke(_adjustInvokeTime));
}

engine::Routine VarkelClientCore::DelayedAdjustInvoke(float seconds) {
    co_await engine::WaitForSecondsRealtime(seconds);
    InvokeGetAdjustId();
}

// _isTest comes from the login reply, so ProcessLoginInfo must set it before SendVersionReports
// calls this.
void VarkelClientCore::SendAppInfo() {
    if (_isTest) VarkelTester::SendAppInfo(_appInfo);
}

void VarkelClientCore::AnnounceAdPause() {
    VarkelTotalTimePlay::GetInstance().AnnounceAdPause();
    VarkelSessionTime::GetInstance().AnnounceAdPause();
}

void VarkelClientCore::EndAdPause() { VarkelTotalTimePlay::GetInstance().EndAdPause(); }

int VarkelClientCore::GetTotalTimePlay() { return VarkelTotalTimePlay::GetTotalTimePlay(); }

// ---- settings

void VarkelClientCore::SetEnvironment(Environment environment) {
    _environment = environment;
    DomainHelper::SetDomain(environment);
}

// The first non-empty value stays for the life of the client. Setting an empty string does not use
// up that one chance.
void VarkelClientCore::SetUserClassify(const std::string& value) {
    if (!_userClassify.empty()) {
        engine::Log::Error("UserClassify is set only once");
        return;
    }
    _userClassify = value;
}

// An empty value is ignored and so cannot erase the stored channel. Before the login the channel
// is just kept, and Init puts it into the login record; after it, the server is told directly.
void VarkelClientCore::SetInstallChannel(const std::string& value) {
    if (value.empty()) return;
    _installChannel = value;
    engine::PlayerPrefs::SetString(kInstallChannelKey, value);
    if (IsLoggedIn()) VarkelUser::UpdateInstallChannel(value, _userClassify, {});
}

// Falls back to the channel saved by an earlier run and caches it. While nothing is saved the
// cache stays empty, so the preferences are read again on each call.
std::string VarkelClientCore::GetInstallChannel() {
    if (!_installChannel.empty()) return _installChannel;
    _installChannel = engine::PlayerPrefs::GetString(kInstallChannelKey, "");
    return _installChannel;
}

// The record is built once and then reused, so changes made to it, such as a device id, persist.
// userClassify is copied in on each call because it may be set after the record was built. The
// reference is valid until _loginInfo is replaced or reset.
LoginInfo& VarkelClientCore::GetLoginInfo() {
    if (!_loginInfo) _loginInfo = GetLoginInfo(_appId);
    _loginInfo->userClassify = _userClassify;
    return *_loginInfo;
}

// Device time plus the offset measured at login. An offset of 2.5 adds 2.5 * kPerSecond ticks. If
// the sum overflows, a positive offset gives kMaxValue and a negative one 0; a sum that merely
// leaves the range is clamped to the same bounds.
std::int64_t VarkelClientCore::GetServerUtcTime() const {
    // The offset was taken between two in-range times, so it fits; the sum is kept in range.
    const auto offset = static_cast<std::int64_t>(_diffSecondWithServer * static_cast<double>(Ticks::kPerSecond));
    std::int64_t t = 0;
    if (__builtin_add_overflow(Ticks::UtcNow(), offset, &t)) return offset > 0 ? Ticks::kMaxValue : 0;
    return std::clamp<std::int64_t>(t, 0, Ticks::kMaxValue);
}

// In this setter and the four after it the version is copied before the record is moved into
// _appInfo; a moved-from string could be empty. SendVersionReports sends both after a login, so
// values set later wait for the next one.
void VarkelClientCore::SetAdjustInfo(AdjustInfo v) {
    _sdkVersion.adjustSdk = v.sdkVersion;
    _appInfo.SetAdjustInfo(std::move(v));
}
void VarkelClientCore::SetIronSourceInfo(IronSourceInfo v) {
    _sdkVersion.ironSourceSdk = v.sdkVersion;
    _appInfo.SetIronSourceInfo(std::move(v));
}
void VarkelClientCore::SetMAXInfo(MAXInfo v) {
    _sdkVersion.maxSdk = v.sdkVersion;
    _appInfo.SetMAXInfo(std::move(v));
}
void VarkelClientCore::SetAdmobInfo(AdmobInfo v, const std::string& version) {
    _sdkVersion.admobSdk = version;
    _appInfo.SetAdmobInfo(std::move(v));
}
void VarkelClientCore::SetFacebookInfo(FacebookInfo v, const std::string& version) {
    _sdkVersion.facebookSdk = version;
    _appInfo.SetFacebookInfo(std::move(v));
}

// ---- request pipeline

void VarkelClientCore::InvokeErrorCallback(const RequestInfo& requestInfo, std::int64_t statusCode,
                                           const std::string& error, const ErrorCallback& errorCallback) {
    // The shared OnApiError event runs before the request's own callback, so its subscribers hear
    // of the error first.
    if (OnApiError.HasSubscribers()) OnApiError.Invoke(requestInfo.GetApiUrl(), statusCode, error);
    if (errorCallback) errorCallback(statusCode, error);
}

void VarkelClientCore::LogRequestInfo(const RequestInfo& requestInfo, long responseCode) const {
    BackgroundRoad::LogRequestInfo(requestInfo, responseCode, _logRuntime);
}

// A 401 and a maintenance status both drop the token, but only the 401 asks for a new login. For
// other codes the server's message is used if the body yields one, otherwise a text such as "HTTP
// 500".
void VarkelClientCore::HandleErrorStatus(const RequestInfo& requestInfo, const platform::HttpResponse& reply,
                                         const ErrorCallback& errorCallback, bool isLoginRequest) {
    const auto code = static_cast<std::int64_t>(reply.status);
    std::optional<ErrorMessage> message;
    if (!reply.body.empty()) message = VarkelSerializer::Deserialize<ErrorMessage>(reply.body);
    if (code == kUnauthorized) {
        InvokeErrorCallback(requestInfo, kUnauthorized, "Unauthorized", errorCallback);
        _varkelToken.clear();
        // A 401 to a login itself starts no other login: its own retry is already scheduled.
        if (!isLoginRequest) Login();
        return;
    }
    if (code == kMaintenance) {
        _varkelToken.clear();
        const std::string text = message ? message->Message : std::string();
        if (OnMaintain.HasSubscribers()) OnMaintain.Invoke(text);
        InvokeErrorCallback(requestInfo, kMaintenance, text, errorCallback);
        return;
    }
    const std::string transferError = fmt::format("HTTP {}", reply.status);
    const std::string text = message ? message->Message : transferError;
    try {
        InvokeErrorCallback(requestInfo, code, text, errorCallback);
        engine::Log::Error("{}", text);
    } catch (const std::exception& e) {
        InvokeErrorCallback(requestInfo, code, e.what(), errorCallback);
        engine::Log::Error("{}", transferError);
    }
}

// Unlike HandleErrorStatus, a 401 here calls neither OnApiError nor errorCallback; it drops the
// token and logs in. For other failures the fallback text is the transport's message, then the
// transport error's name, then the HTTP status.
void VarkelClientCore::HandleFormErrorStatus(const RequestInfo& requestInfo, const platform::HttpResponse& reply,
                                             const ErrorCallback& errorCallback) {
    const auto code = static_cast<std::int64_t>(reply.status);
    if (code == kUnauthorized) {
        _varkelToken.clear();
        Login();
        return;
    }
    const std::string transferError = reply.error != platform::HttpError::None
                                          ? (reply.errorMessage.empty() ? std::string(platform::HttpErrorName(reply.error))
                                                                        : reply.errorMessage)
                                          : fmt::format("HTTP {}", reply.status);
    try {
        std::optional<ErrorMessage> message;
        // Parsing happens inside the try, so a body that makes it throw still reaches the
        // callback, with the transport or status text instead.
        if (!reply.body.empty()) message = VarkelSerializer::Deserialize<ErrorMessage>(reply.body);
        const std::string text = message ? message->Message : transferError;
        InvokeErrorCallback(requestInfo, code, text, errorCallback);
        engine::Log::Error("{}", text);
    } catch (const std::exception&) {
        InvokeErrorCallback(requestInfo, code, transferError, errorCallback);
        engine::Log::Error("{}", transferError);
    }
}

// ---- configuration

void VarkelClientCore::GetConfig(std::function<void(const ConfigResponse&)> onSuccess, const std::string& deviceId) {
    _loginInfo = GetLoginInfo(_appId);
    if (!deviceId.empty()) _loginInfo->deviceId = deviceId;
    const std::string url = DomainHelper::GetConfigUrl() + "?appId=" + platform::UriEscape::Escape(_loginInfo->appId) +
                            "&deviceId=" + platform::UriEscape::Escape(_loginInfo->deviceId) +
                            "&platform=" + std::to_string(_loginInfo->os);
    RequestInfo request(url, "GET");
    if (!platform::Services::device().isReachable()) {
        ConfigFallback(onSuccess);
        return;
    }
    auto success = [this, onSuccess](std::optional<std::string> text) { ApplyConfig(text.value_or(""), onSuccess); };
    auto failure = [this, onSuccess](std::int64_t, const std::string&) { ConfigFallback(onSuccess); };
    StartRoutine(SendRequest<std::string>(std::move(request), success, failure, false));
}

void VarkelClientCore::ApplyConfig(const std::string& text, const std::function<void(const ConfigResponse&)>& onSuccess) {
    try {
        ConfigResponse reply;
        if (!engine::FromJsonText(text, reply)) throw std::runtime_error("the configuration reply is not a JSON object");
        // The environment's domain is set first so that domains given in the reply replace it; in
        // the other order the environment would overwrite them.
        SetEnvironment(reply.environment);
        _enableLogError = reply.enableLogError;
        if (reply.domains) DomainHelper::SetDomain(*reply.domains);
        // Intervals of 0 or less would spin the sender; such values keep the previous ones.
        if (reply.backgroundInterval > 0) {
            _backgroundInterval = reply.backgroundInterval;
            // The running sender keeps its own delay, so it is updated as well; setting the field
            // alone would take effect only after the next successful cycle.
            if (_backgroundTaskRuner) _backgroundTaskRuner->_delayMilliseconds = reply.backgroundInterval;
        }
        if (reply.backgroundIntervalMax > 0) _backgroundIntervalMax = reply.backgroundIntervalMax;
        // Subscribers get a clone, so what they do to it does not reach onSuccess or the stored
        // configuration. _currentConfig is written last: during both calls it still holds the
        // previous configuration.
        if (OnGetConfig.HasSubscribers()) OnGetConfig.Invoke(reply.Clone());
        if (onSuccess) onSuccess(reply);
        _currentConfig = reply;
    } catch (const std::exception& e) {
        engine::Log::Error("GetConfig Error2: {}", e.what());
        ConfigFallback(onSuccess);
    }
}

void VarkelClientCore::ConfigFallback(const std::function<void(const ConfigResponse&)>& onSuccess) {
    ConfigResponse fallback;
    fallback.environment = Environment::Production;
    SetEnvironment(Environment::Production);
    if (OnGetConfig.HasSubscribers()) OnGetConfig.Invoke(fallback.Clone());
    if (onSuccess) onSuccess(fallback);
    _currentConfig = fallback;
}

// ---- login

void VarkelClientCore::Init() {
    _sdkVersion.varkelSdk = GetVarkelSDKVersion();
    Init(GetLoginInfo());
}

// Putting the device id into _loginInfo before Init() is what keeps it: GetLoginInfo() finds the
// record already present and reuses it instead of building a new one.
void VarkelClientCore::Init(const std::string& deviceId) {
    _loginInfo = GetLoginInfo(_appId);
    _loginInfo->deviceId = deviceId;
    Init();
}

void VarkelClientCore::Init(LoginInfo loginInfo) {
    engine::Log::Info("Varkel Environment: {}", _environment == Environment::Development ? "Development" : "Production");
    loginInfo.installChannel = GetInstallChannel();
    _loginInfo = std::move(loginInfo);
    DomainHelper::SetDomain(_environment);
    _varkelToken.clear();
    // Zero or less means practically unlimited attempts. The budget covers each login started by
    // Login(), those after a 401 included, and a new Init refills it; the requests ReloginLoop
    // sends do not draw on it.
    _retryCount = _loginRetry <= 0 ? std::numeric_limits<int>::max() : _loginRetry;
    Login();
    // One relogin loop per client: a later Init replaces the loop of an earlier one, so one
    // expired token never sends two relogins.
    if (reloginRoutine_) StopRoutine(reloginRoutine_);
    reloginRoutine_ = StartRoutine(ReloginLoop(++reloginGeneration_));
}

RequestInfo VarkelClientCore::MakeLoginRequest(const LoginInfo& info) const {
    RequestInfo request(DomainHelper::GetLoginUrl(_requestContentType), "POST");
    VarkelRequestResolver::Resolve(request, info);
    return request;
}

// Trims the app id in place, so " app1 " is sent as "app1" and an id of blanks becomes empty
// before IsValid checks it. An attempt is counted only once the record is valid.
void VarkelClientCore::Login() {
    if (!_loginInfo) return;
    auto& appId = _loginInfo->appId;
    const auto first = appId.find_first_not_of(" \t\r\n");
    const auto last = appId.find_last_not_of(" \t\r\n");
    appId = first == std::string::npos ? std::string() : appId.substr(first, last - first + 1);
    if (!_loginInfo->IsValid()) return;
    if (_retryCount <= 0) return;
    --_retryCount;
    StartRoutine(LoginRoutine());
}

void VarkelClientCore::StoreFailedLogin(const LoginInfo& info) {
    // The file write runs on the worker pool; the record is a copy.
    const std::filesystem::path folder = _applicationFolder;
    engine::Background::Run([folder, info] { SaveLoginService::WriteFileSync(folder, info); });
}

engine::Routine VarkelClientCore::LoginRoutine() {
    _loginInfo->countryCode = engine::PlayerPrefs::GetString(kCountryCodeKey, "");
    const bool looked = _loginInfo->countryCode.empty();
    if (looked) {
        // The lookup writes through a shared pointer and leaves the string empty on failure. The
        // empty code is then saved, which makes the next login look it up again.
        auto code = std::make_shared<std::string>();
        auto lookup = CountryCodeLookup(code);
        co_await std::move(lookup);
        if (!_loginInfo) co_return;
        _loginInfo->countryCode = *code;
        engine::PlayerPrefs::SetString(kCountryCodeKey, *code);
        engine::PlayerPrefs::Save();
    }
    if (!_loginInfo) co_return;
    // The copy is what is sent and, on failure, what is stored. _loginInfo can be replaced by
    // another Init or GetConfig while the request is running.
    const LoginInfo sent = *_loginInfo;
    RequestInfo request = MakeLoginRequest(sent);
    std::function<void(std::optional<LoginResponse>)> success = [this](std::optional<LoginResponse> r) { ProcessLoginInfo(r); };
    ErrorCallback failure = [this, sent, looked](std::int64_t status, const std::string& message) {
        StoreFailedLogin(sent);
        if (looked) {
            if (_logRuntime) engine::Log::Error("Fail to login: {} {}", status, message);
        } else if (status == kFailure) {
            // With a country code already stored, this status uses up the whole budget: the login
            // scheduled below finds _retryCount at 0 and sends nothing. After a fresh lookup the
            // budget is kept.
            _retryCount = 0;
        }
        ScheduleLogin();
    };
    auto send = SendRequestImpl<LoginResponse>(request, success, failure, false, true);
    co_await std::move(send);
}

engine::Routine VarkelClientCore::CountryCodeLookup(std::shared_ptr<std::string> result) {
    if (geoLookupUrl_.empty()) {
        engine::Log::Error("GetCountryCode Error: no geo lookup address is set");
        co_return;
    }
    auto get = platform::HttpRequestData::Get(geoLookupUrl_, {}, _requestTimeOut);
    get.maxBodyBytes = kMaxGeoReplyBytes;
    platform::HttpRequest request(get);
    request.Send();
    auto done = [request] { return request.isDone(); };
    co_await engine::WaitUntil(done);
    const auto& reply = request.response();
    if (!reply.ok()) {
        engine::Log::Error("GetCountryCode Error: {}",
                           reply.error != platform::HttpError::None ? reply.errorMessage : fmt::format("HTTP {}", reply.status));
        co_return;
    }
    GeoInfo geo;
    if (!engine::FromJsonText(reply.body, geo, kMaxGeoReplyBytes)) co_return;
    // A longer code is refused here because LoginRoutine would save it in the preferences and send
    // it with later logins.
    if (geo.country.size() > kMaxCountryCodeBytes) {
        engine::Log::Error("GetCountryCode Error: the country code is {} bytes long; refused", geo.country.size());
        co_return;
    }
    *result = geo.country;
}

void VarkelClientCore::ScheduleLogin() {
    // At most one scheduled attempt is pending.
    if (loginScheduled_) return;
    loginScheduled_ = true;
    StartRoutine(DelayedLogin(kLoginRetrySeconds));
}

engine::Routine VarkelClientCore::DelayedLogin(float seconds) {
    co_await engine::WaitForSecondsRealtime(seconds);
    // Cleared before Login so that this attempt, if it fails, can schedule the next one.
    loginScheduled_ = false;
    Login();
}

// The token is stored before OnLoginSuccess, the pending id and the version reports, since those
// rely on being logged in. An empty or oversized token changes no state and schedules another
// login.
void VarkelClientCore::ProcessLoginInfo(const std::optional<LoginResponse>& reply) {
    try {
        if (!reply || reply->accessToken.empty()) {
            ScheduleLogin();
            return;
        }
        if (reply->accessToken.size() > kMaxTokenBytes) {
            engine::Log::Error("Login reply: the token is {} bytes, more than {}; refused", reply->accessToken.size(),
                               kMaxTokenBytes);
            ScheduleLogin();
            return;
        }
        std::string token = reply->accessToken;
        token.erase(std::remove(token.begin(), token.end(), ' '), token.end());
        _varkelToken = std::move(token);
        // Both times are in range, so their difference cannot overflow.
        if (const auto now = Ticks::UtcNow(); Ticks::InRange(reply->utcTime) && Ticks::InRange(now))
            _diffSecondWithServer = static_cast<double>(reply->utcTime - now) / static_cast<double>(Ticks::kPerSecond);
        else
            engine::Log::Warning("Login reply: the server time {} is out of range and is ignored",
                                 reply->utcTime);
        _isTest = reply->isTest;
        _shouldRelogin = false;
        isAllowTracking_ = reply->allowTracking;
        userId_ = reply->userId;
        isNewUser_ = reply->isNew;
        // Zero or negative numbers in the reply mean "not given" and leave the current settings
        // alone.
        if (reply->createdAt > 0) _installDate = reply->createdAt;
        if (reply->logBatchSize > 0) Constants::SetLogBatchSize(reply->logBatchSize);
        if (reply->delayTimeSendScore > 0) Constants::SetDelayTimeSendScore(reply->delayTimeSendScore);
        if (reply->delaySendTimePlay > 0) Constants::SetDelaySendTimePlay(reply->delaySendTimePlay);
        // A subscriber's exception is dropped here so that the pending id and the version reports
        // below still go out.
        try {
            OnLoginSuccess.Invoke();
        } catch (...) {
        }
        if (!varkelIdToSend_.empty()) SendVarkelIdWhenLoggedIn(varkelIdToSend_);
        SendVersionReports();
    } catch (const std::exception& e) {
        ScheduleLogin();
        if (_logRuntime) engine::Log::Error("Login reply failed: {}", e.what());
    }
}

void VarkelClientCore::SendVersionReports() {
    SendAppInfo();
    VarkelApp::SetSDKVersion(_sdkVersion, {}, {});
}

// Polls _shouldRelogin ten times a second and sends a login when it is set. The flag is cleared by
// ProcessLoginInfo once a token is accepted, so a failed relogin is tried again. The wait at the
// top also paces the continue below. The loop ends when Init has raised the generation or the
// login record is no longer valid.
engine::Routine VarkelClientCore::ReloginLoop(std::uint64_t generation) {
    while (generation == reloginGeneration_) {
        co_await engine::WaitForSecondsRealtime(0.1f);
        if (!_loginInfo || !_loginInfo->IsValid()) co_return;
        if (!_shouldRelogin) continue;
        RequestInfo request = MakeLoginRequest(*_loginInfo);
        auto failed = std::make_shared<bool>(false);
        std::function<void(std::optional<LoginResponse>)> success = [this, failed](std::optional<LoginResponse> r) {
            ProcessLoginInfo(r);
            if (!IsLoggedIn()) *failed = true;
        };
        ErrorCallback failure = [failed](std::int64_t, const std::string&) { *failed = true; };
        auto send = SendRequestImpl<LoginResponse>(request, success, failure, false, true);
        co_await std::move(send);
        // A failed relogin waits the login retry interval before the next one.
        if (*failed) co_await engine::WaitForSecondsRealtime(kLoginRetrySeconds);
    }
}

// Lets through at most one relogin request in about five seconds, so several cycles that hit the
// same expired token cause one login. With 401s at 0, 3 and 6 s, the first and the last set the
// flag; the one at 3 s does not move the timestamp.
void VarkelClientCore::RaiseRelogin() {
    const auto now = engine::Clock::Now();
    if (!_loginTimestamp || now.SecondsSince(*_loginTimestamp) > 5.0) {
        _loginTimestamp = now;
        _shouldRelogin = true;
    }
}

// ---- periodic sender

engine::Routine VarkelClientCore::DoWorkBackgroundAsync() {
    auto snapshot = std::make_shared<EventCycle::Snapshot>();
    snapshot->road = {_varkelToken, _requestTimeOut, _logRuntime};
    snapshot->logEventUrl = DomainHelper::GetLogEventUrl(_requestContentType);
    snapshot->loginUrl = DomainHelper::GetLoginUrl(_requestContentType);
    snapshot->applicationFolder = _applicationFolder;
    snapshot->installChannel = GetInstallChannel();
    snapshot->fileLimitDay = _fileLimitDay;
    snapshot->stopped = senderStopped_;
    auto result = std::make_shared<EventCycle::Result>();
    auto finished = std::make_shared<bool>(false);
    // The job holds shared pointers to the snapshot and the result, so both stay valid even if
    // this routine is stopped first. The result is read only after finished is set.
    engine::Background::Run([snapshot, result] { *result = EventCycle::Run(*snapshot, requestQueue()); },
                            [finished] { *finished = true; });
    auto done = [finished] { return *finished; };
    co_await engine::WaitUntil(done);
    if (result->saw401) RaiseRelogin();
    if (_backgroundTaskRuner)
        _backgroundTaskRuner->_delayMilliseconds = result->ok ? _backgroundInterval : _backgroundIntervalMax;
}

}  // namespace jambry
