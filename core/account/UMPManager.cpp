/*
 * Runs the consent flow in two asynchronous steps: update the consent information, then load and
 * show the form if one is required. ShowUMP and InitUMP store the three actions and leave the rest
 * to Run. The service sits in a function-local static, apart from the managers, so it can be set
 * before one exists.
 */
#include "core/account/UMPManager.h"

#include "core/account/LocalConsentService.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Time.h"

namespace jambry {

namespace {
std::unique_ptr<IConsentService>& Held() {
    static std::unique_ptr<IConsentService> s;
    return s;
}
}  // namespace

// Created on first use, and again after SetService(nullptr). SetService destroys the previous
// service, so a reference from here must not be kept across it.
IConsentService& UMPManager::Service() {
    if (!Held()) Held() = std::make_unique<LocalConsentService>(false, std::nullopt);
    return *Held();
}

void UMPManager::SetService(std::unique_ptr<IConsentService> s) { Held() = std::move(s); }

void UMPManager::Awake() {
    instance_ = this;
    engine::DontDestroyOnLoad(gameObject());
}

void UMPManager::OnDestroy() {
    // A newer manager may have taken over instance_ in Awake; the end of the older one must not
    // clear it.
    if (instance_ == this) instance_ = nullptr;
}

void UMPManager::ShowUMP(const RemoteCMPData& remoteCMPData) {
    if (remoteCMPData.type != 1) return;
    UMPManager* m = instance_;
    if (!m) {
        engine::Log::Warning("Consent: no consent manager in the scene; form not asked for");
        return;
    }
    m->_callback = [] {};
    m->_pauseFunc = [] { engine::Time::SetTimeScale(0); };
    m->_resumeFunc = [] { engine::Time::SetTimeScale(1); };
    m->Run();
}

void UMPManager::InitUMP(std::function<void()> callback, std::function<void()> pauseFunc,
                         std::function<void()> resumeFunc) {
    _callback = std::move(callback);
    _pauseFunc = std::move(pauseFunc);
    _resumeFunc = std::move(resumeFunc);
    Run();
}

void UMPManager::Run() {
    ConsentRequest request;
    request.tagUnderAgeOfConsent = false;
    if (_isDebug) {
        request.debug = true;
        request.debugGeographyEea = true;
        request.testDeviceIds = _testDeviceIds;
    }
    auto run = [](const std::function<void()>& f) {
        if (f) f();
    };
    // The actions are copied into the continuations: a later flow may replace them meanwhile.
    Service().RequestConsentInfoUpdate(
        request, [callback = _callback, pause = _pauseFunc, resume = _resumeFunc, run](const auto& error) {
            if (error) {
                // The pause action has not run yet at this point, so there is nothing to resume.
                run(callback);
                return;
            }
            run(pause);
            Service().LoadAndShowConsentFormIfRequired([callback, resume, run](const auto& formError) {
                run(resume);
                // The game resumes first in either case. Without a form error, callback then runs
                // only if ads may be requested.
                if (formError || Service().CanRequestAds()) run(callback);
            });
        });
}

}  // namespace jambry
