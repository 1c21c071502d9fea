#pragma once
// The SDK client: settings, environment and service addresses, the start-up configuration, login
// and relogin, the SDK clock, the request roads, the event queue and its periodic sender, and the
// app's pause and quit. One instance lives on the persistent object "VarkelObject". Main thread,
// except the event queue, which any thread may fill.
#include "engine/Clock.h"
#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/Routine.h"
#include "platform/Http.h"
#include "sdk/SdkEvent.h"
#include "sdk/events/EventQueue.h"
#include "sdk/events/ScheduledTaskRunnerService.h"
#include "sdk/net/ErrorMessage.h"
#include "sdk/net/RequestContentType.h"
#include "sdk/net/MultipartForm.h"
#include "sdk/net/RequestInfo.h"
#include "sdk/net/VarkelSerializer.h"
#include "sdk/wire/AppInfo.h"
#include "sdk/wire/ConfigResponse.h"
#include "sdk/wire/Environment.h"
#include "sdk/wire/LoginInfo.h"
#include "sdk/wire/LoginResponse.h"
#include "sdk/wire/SDKVersion.h"

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace jambry {

class VarkelClientCore : public engine::Component {
public:
    using ErrorCallback = std::function<void(std::int64_t, const std::string&)>;

    // Status codes of the foreground road.
    static constexpr int kNoNetwork = 504;
    static constexpr int kNotLoggedIn = 403;
    static constexpr int kConnectionError = 502;
    static constexpr int kUnauthorized = 401;
    static constexpr int kMaintenance = 600;
    static constexpr int kFailure = 500;
    // Seconds between login attempts.
    static constexpr float kLoginRetrySeconds = 10.0f;
    // Bounds on what the services send: a longer token or country code is refused, a longer geo
    // reply is not read.
    static constexpr std::size_t kMaxTokenBytes = 8192;
    static constexpr std::size_t kMaxCountryCodeBytes = 16;
    static constexpr std::size_t kMaxGeoReplyBytes = 64 * 1024;

    VarkelClientCore();
    ~VarkelClientCore() override;

    static VarkelClientCore* GetInstance() { return _instance.get(); }
    static void SetInstance(VarkelClientCore* instance) { _instance = engine::Ref<VarkelClientCore>(instance); }
    // The pending-event queue of the run (safe from any thread).
    static EventQueue& requestQueue();
    static void AddLogRequestToQueue(EventItem eventItem) { requestQueue().Enqueue(std::move(eventItem)); }

    inline static SdkEvent<> OnLoginSuccess;
    inline static SdkEvent<const std::string&> OnMaintain;
    inline static SdkEvent<const std::string&, std::int64_t, const std::string&> OnApiError;
    inline static SdkEvent<const ConfigResponse&> OnGetConfig;
    static std::optional<ConfigResponse> GetCurrentConfig() { return _currentConfig; }

    virtual LoginInfo GetLoginInfo(const std::string& appId) = 0;

    // Engine lifecycle: start-up step, first frame, the clock, the fixed step, pause and quit.
    void Awake() override;
    void Start() override;
    void Update() override;
    void FixedUpdate() override;
    void OnApplicationPause(bool paused) override;
    void OnApplicationQuit() override;

    void GetConfig(std::function<void(const ConfigResponse&)> onSuccess, const std::string& deviceId = "");
    void Init();
    void Init(const std::string& deviceId);
    void Init(LoginInfo loginInfo);
    // One login attempt.
    void Login();
    void ProcessLoginInfo(const std::optional<LoginResponse>& reply);

    void SetAppId(std::string v) { _appId = std::move(v); }
    void SetLogRuntime(bool v) { _logRuntime = v; }
    void SetRequestTimeOut(int v) { _requestTimeOut = v; }
    void SetBackgroundInterval(int v) { _backgroundInterval = v; }
    void SetBackgroundIntervalMax(int v) { _backgroundIntervalMax = v; }
    void SetLoginRetry(int v) { _loginRetry = v; }
    void SetFileLimitDay(int v) { _fileLimitDay = v; }
    void SetGeoLookupUrl(std::string url) { geoLookupUrl_ = std::move(url); }
    void SetFirebaseInfo(const std::string& version) { _sdkVersion.firebaseSdk = version; }
    void SetEnvironment(Environment environment);
    void SetUserClassify(const std::string& value);
    void SetInstallChannel(const std::string& value);
    std::string GetInstallChannel();
    LoginInfo& GetLoginInfo();

    const std::string& GetAppId() const { return _appId; }
    const std::string& GetAccessToken() const { return _varkelToken; }
    Environment GetEnvironment() const { return _environment; }
    std::optional<std::int64_t> GetInstallDate() const { return _installDate; }
    bool IsLoggedIn() const { return !_varkelToken.empty(); }
    bool IsAllowTracking() const { return isAllowTracking_; }
    bool IsNewUser() const { return isNewUser_; }
    const std::string& UserId() const { return userId_; }
    bool IsTest() const { return _isTest; }
    bool ShouldRelogin() const { return _shouldRelogin; }
    int TimeCount() const { return timeCount_; }
    int GetRequestTimeOut() const { return _requestTimeOut; }
    int GetBackgroundInterval() const { return _backgroundInterval; }
    int GetBackgroundIntervalMax() const { return _backgroundIntervalMax; }
    bool AllowLogRuntime() const { return _logRuntime; }
    RequestContentType GetRequestContentType() const { return _requestContentType; }
    void SetRequestContentType(RequestContentType t) { _requestContentType = t; }
    const std::string& GetApplicationFolder() const { return _applicationFolder; }
    ScheduledTaskRunnerService* BackgroundRunner() const { return _backgroundTaskRuner.get(); }
    static std::string GetVarkelSDKVersion();
    // Server UTC ticks: the device's UTC now plus the offset learnt at login.
    std::int64_t GetServerUtcTime() const;

    void SetAdjustInfo(AdjustInfo v);
    void SetIronSourceInfo(IronSourceInfo v);
    void SetMAXInfo(MAXInfo v);
    void SetAdmobInfo(AdmobInfo v, const std::string& version);
    void SetFacebookInfo(FacebookInfo v, const std::string& version);

    // Ad announcement and ad end (play-time trackers), called by the mediation wrapper around a show.
    void AnnounceAdPause();
    void EndAdPause();
    int GetTotalTimePlay();
    void OnResume();
    // The session-time report (nothing in the game calls it; the pause and quit steps report too).
    void OnPause();

    // Progress score pacing: true once Constants::DelayTimeSendScore seconds of fixed steps have run
    // since the client was made or the last reset.
    bool IsAllowSendScore() const;
    void ResetTimeSendScore() { _timeSendScore = 0; }

    // The attribution id: a synchronous provider, or an asynchronous one that hands the id to its
    // callback. Setting one schedules InvokeGetAdjustId after the invoke interval.
    using AdjustIdProvider = std::function<std::string()>;
    using AsyncAdjustIdProvider = std::function<void(std::function<void(const std::string&)>)>;
    void SetFunctionGetAdjustId(AdjustIdProvider provider);
    void SetFunctionGetAdjustId(AsyncAdjustIdProvider provider);
    std::string GetAdjustId() const;
    std::string GetVarkelId() const;
    // One try: the id known is sent as the user property "varkelid" when logged in; else retried
    // up to the retry count, one invoke interval apart.
    void InvokeGetAdjustId();
    void SetAdjustInvokeTime(float seconds) { _adjustInvokeTime = seconds; }
    int AdjustRetryCount() const { return _retryAdjustCount; }

    // The scene counter: "counter_log" of type "scene_active" with the scene's name.
    void OnSceneLoaded(const std::string& sceneName);
    // The test-user report of the app's service set-up.
    void SendAppInfo();
    void SendVarkelIdWhenLoggedIn(std::string id);

    // The foreground road, run as a routine of this client: StartRoutine(SendRequest<T>(...)).
    // successCallback gets the decoded reply (none when it did not decode).
    template <class T>
    engine::Routine SendRequest(RequestInfo requestInfo, std::function<void(std::optional<T>)> successCallback,
                                ErrorCallback errorCallback, bool forceAuthen) {
        return SendRequestImpl<T>(std::move(requestInfo), std::move(successCallback), std::move(errorCallback),
                                  forceAuthen, false);
    }
    // The form upload on the same road: StartRoutine(SendMultiPartFormData<T>(...)). A 401 clears the
    // token and logs in again without calling errorCallback; a form that cannot be encoded is refused
    // with 500 before anything is sent.
    template <class T>
    engine::Routine SendMultiPartFormData(MultipartForm formData, RequestInfo requestInfo, bool forceAuthen,
                                          std::function<void(std::optional<T>)> successCallback,
                                          ErrorCallback errorCallback);
    // Raises OnApiError, then calls errorCallback.
    void InvokeErrorCallback(const RequestInfo& requestInfo, std::int64_t statusCode, const std::string& error,
                             const ErrorCallback& errorCallback);

    // One cycle of the periodic sender.
    engine::Routine DoWorkBackgroundAsync();

    // Statics back to their start values (tests).
    static void ResetStatics();

protected:
    // The concrete client's part of the start-up step runs before this one.
    void BaseAwake();
    // A client whose object is being destroyed at start-up (a second one) does nothing more.
    bool inert_ = false;

private:
    template <class T>
    engine::Routine SendRequestImpl(RequestInfo requestInfo, std::function<void(std::optional<T>)> successCallback,
                                    ErrorCallback errorCallback, bool forceAuthen, bool isLoginRequest);
    template <class T>
    void HandleReply(const RequestInfo& requestInfo, const platform::HttpResponse& reply,
                     const std::function<void(std::optional<T>)>& successCallback, const ErrorCallback& errorCallback,
                     bool isLoginRequest);
    void HandleErrorStatus(const RequestInfo& requestInfo, const platform::HttpResponse& reply,
                           const ErrorCallback& errorCallback, bool isLoginRequest);
    template <class T>
    void HandleFormReply(const RequestInfo& requestInfo, const platform::HttpResponse& reply,
                         const std::function<void(std::optional<T>)>& successCallback,
                         const ErrorCallback& errorCallback);
    void HandleFormErrorStatus(const RequestInfo& requestInfo, const platform::HttpResponse& reply,
                               const ErrorCallback& errorCallback);
    void LogRequestInfo(const RequestInfo& requestInfo, long responseCode) const;

    engine::Routine LoginRoutine();
    engine::Routine CountryCodeLookup(std::shared_ptr<std::string> result);
    engine::Routine ReloginLoop(std::uint64_t generation);
    engine::Routine DelayedLogin(float seconds);
    void ScheduleLogin();
    RequestInfo MakeLoginRequest(const LoginInfo& info) const;
    void StoreFailedLogin(const LoginInfo& info);
    void SendVersionReports();
    void ApplyConfig(const std::string& text, const std::function<void(const ConfigResponse&)>& onSuccess);
    void ConfigFallback(const std::function<void(const ConfigResponse&)>& onSuccess);
    void SaveQueueToFiles();
    void RaiseRelogin();
    void ScheduleAdjustInvoke();
    engine::Routine DelayedAdjustInvoke(float seconds);
    void SendVarkelId(const std::string& id);

    inline static engine::Ref<VarkelClientCore> _instance;
    inline static std::optional<ConfigResponse> _currentConfig;

    std::string _appId;
    int _loginRetry = 10;
    bool _logRuntime = false;
    int _requestTimeOut = 2;
    int _backgroundInterval = 5000;
    int _backgroundIntervalMax = 10000;
    int _fileLimitDay = 15;
    Environment _environment = Environment::Production;
    std::optional<LoginInfo> _loginInfo;
    std::string _varkelToken;
    std::string _userClassify;
    int _retryCount = 0;
    bool _shouldRelogin = false;
    std::optional<engine::DateTime> _loginTimestamp;  // none: long ago
    RequestContentType _requestContentType = RequestContentType::Json;
    double _diffSecondWithServer = 0;
    float _timeSendScore = 0;
    float _timePlay = 0;
    bool _isTest = false;
    bool isAllowTracking_ = false;
    bool isNewUser_ = false;
    std::string userId_;
    bool _enableLogError = false;
    std::string _installChannel;
    AppInfo _appInfo;
    SDKVersion _sdkVersion;
    std::string _applicationFolder;
    std::unique_ptr<ScheduledTaskRunnerService> _backgroundTaskRuner;
    std::shared_ptr<std::atomic<bool>> senderStopped_ = std::make_shared<std::atomic<bool>>(false);
    std::optional<std::int64_t> _installDate;
    std::string geoLookupUrl_;
    AdjustIdProvider adjustIdProvider_;
    AsyncAdjustIdProvider asyncAdjustIdProvider_;
    std::string _varkelId;
    // An attribution id found before the login, sent when the login succeeds.
    std::string varkelIdToSend_;
    int _retryAdjustNum = 5;
    int _retryAdjustCount = 0;
    float _adjustInvokeTime = 30;
    // The scene hook outlives the client; it checks this first.
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);

    int timeCount_ = 0;
    double clockAccumulator_ = 0;
    bool paused_ = false;
    bool loginScheduled_ = false;
    std::uint64_t reloginGeneration_ = 0;
    engine::RoutineHandle reloginRoutine_ = 0;
};

}  // namespace jambry

#include "sdk/VarkelClientCore.inl"
