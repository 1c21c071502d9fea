#pragma once
// A real client on a fresh engine world, talking to an in-process back end on a free loopback port.
#include "sdk/ISdkEventSink.h"
#include "engine/Files.h"
#include "engine/GameObject.h"
#include "engine/MainThread.h"
#include "engine/Preferences.h"
#include "platform/Device.h"
#include "platform/Services.h"
#include "sdk/Constants.h"
#include "sdk/DomainHelper.h"
#include "sdk/VarkelAnalytics.h"
#include "sdk/VarkelCore.h"
#include "sdk/duration/DurationWatcher.h"
#include "sdk/duration/SingleDurationWatcher.h"
#include "sdk/duration/VarkelLevelDuration.h"
#include "sdk/duration/VarkelLevelMiniGameDuration.h"
#include "sdk/duration/VarkelSessionTime.h"
#include "sdk/duration/VarkelTaskQuestDuration.h"
#include "sdk/duration/VarkelTotalTimePlay.h"
#include "sdk/inhouse/AdInhouseController.h"
#include "sdk/inhouse/AdScreen.h"
#include "sdk/inhouse/CustomAdsController.h"
#include "sdk/wire/PlatformDeviceQuery.h"
#include "server/Backend.h"
#include "tests/support/EngineFixture.h"

#include <chrono>
#include <filesystem>
#include <functional>
#include <optional>
#include <thread>
#include <vector>

namespace jambry::sdktest {

inline void ResetSdk() {
    VarkelClientCore::ResetStatics();
    VarkelCore::ResetInstance();
    Constants::Reset();
    DomainHelper::Reset();
    VarkelTotalTimePlay::ResetInstance();
    VarkelSessionTime::ResetInstance();
    VarkelLevelDuration::ResetInstance();
    VarkelLevelMiniGameDuration::ResetInstance();
    VarkelTaskQuestDuration::ResetInstance();
    DurationWatcher::ResetInstance();
    SingleDurationWatcher::ResetInstance();
    VarkelDuration::SetClock({});
    ISdkEventSink::Register(nullptr);
    AdInhouseController::ResetStatics();
    CustomAdsController::ResetInstance();
    AdScreen::Reset();
}

class SdkClientTest : public testsupport::EngineTest {
protected:
    SdkClientTest() {
        engine::MainThread::BindToThisThread();
        engine::Files::SetDataPath(data.path());
        engine::PlayerPrefs::Open(data.path());
        platform::Services::Reset();
        LoginInfo::SetDeviceQuery(PlatformDeviceQuery::Make("com.example.test"));
        ResetSdk();
        port = backend.Start(0).value_or(0);
        DomainHelper::PointAllAt(backend.BaseUrl());
    }
    ~SdkClientTest() override {
        engine::Background::WaitIdle();
        engine::MainThread::Drain();
        backend.Stop();
        world_.reset();
        engine::Background::WaitIdle();
        engine::MainThread::Drain();
        ResetSdk();
        platform::Services::Reset();
    }

    // The client on "VarkelObject", as the start-up makes it; the first frame starts the sender.
    VarkelCore* MakeClient(bool init = true) {
        auto* go = engine::GameObject::Create("VarkelObject");
        client = go->AddComponent<VarkelCore>();
        client->SetAppId("test-app");
        client->SetGeoLookupUrl(backend.BaseUrl() + "/api/geo");
        VarkelClientCore::SetInstance(client);
        if (init) client->Init();
        return client;
    }

    // Frames (1/60 s each) until done() or the frame budget runs out; workers get a moment each frame.
    bool PumpUntil(const std::function<bool()>& done, int maxFrames = 3000) {
        for (int i = 0; i < maxFrames; ++i) {
            if (done()) return true;
            Frames(1);
            std::this_thread::sleep_for(std::chrono::microseconds(300));
        }
        return done();
    }
    // Frames until done() or the real-time budget runs out: for waits on several exchanges in a row
    // or on the client's time-outs, which run on the wall clock.
    bool PumpUntilReal(const std::function<bool()>& done, double seconds = 30) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
        while (std::chrono::steady_clock::now() < deadline) {
            if (done()) return true;
            Frames(1);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return done();
    }
    void PumpSeconds(double seconds) {
        const int frames = static_cast<int>(seconds * 60);
        for (int i = 0; i < frames; ++i) {
            Frames(1);
            std::this_thread::sleep_for(std::chrono::microseconds(300));
        }
    }
    // The latest request to the path: the client may send others (events, durations) after it.
    std::optional<backend::Backend::ReceivedRequest> LastRequestTo(const std::string& path) const {
        const auto all = backend.Requests();
        for (auto r = all.rbegin(); r != all.rend(); ++r)
            if (r->path == path) return *r;
        return std::nullopt;
    }
    std::size_t RequestsTo(const std::string& path) const {
        std::size_t n = 0;
        for (const auto& r : backend.Requests())
            if (r.path == path) ++n;
        return n;
    }
    std::vector<std::filesystem::path> EventFiles() const {
        std::vector<std::filesystem::path> out;
        std::error_code ec;
        for (const auto& e : std::filesystem::directory_iterator(data.path() / "EventData", ec)) out.push_back(e.path());
        return out;
    }

    backend::Backend backend;
    int port = 0;
    VarkelCore* client = nullptr;
};

}  // namespace jambry::sdktest
