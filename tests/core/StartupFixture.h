/*
 * Sets up a whole app start that a test can run frame by frame and repeat over the same data.
 * StartupTest gives platform::Services a ScriptedRemoteConfig and keeps the State behind it, so a
 * test scripts answers and reads counters through remote. LoadStart opens the real start scene,
 * RunUntilScene runs frames until the expected scene has settled, and NewRun replaces the world to
 * act as the next launch. Posted answers need frames to arrive.
 */
#pragma once
// A world with the start scene registered as the game builds it, a remote configuration that
// answers from the test, stub scenes for the first scenes and a fixed clock.
#include "core/ConfigSource.h"
#include "core/DataController.h"
#include "core/DeviceIdentity.h"
#include "core/SceneController.h"
#include "core/ServiceLinks.h"
#include "core/scenes/LoadingScene.h"
#include "core/scenes/StartScene.h"
#include "engine/Clock.h"
#include "engine/Files.h"
#include "engine/GameObject.h"
#include "engine/MainThread.h"
#include "engine/Preferences.h"
#include "engine/Random.h"
#include "engine/Scene.h"
#include "platform/RemoteConfig.h"
#include "platform/Services.h"
#include "tests/support/EngineFixture.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace coretest {

// The remote configuration as the test sets it; every answer comes at the next frame.
class ScriptedRemoteConfig : public platform::IRemoteConfig {
public:
    // Shared between the fixture and the configuration object, which Services owns. That keeps it
    // reachable for the test and lets its values and counters carry on across NewRun.
    struct State {
        platform::DependencyStatus dependency = platform::DependencyStatus::Available;
        bool fetchSucceeds = true;
        std::map<std::string, std::string> served;   // what a fetch brings
        std::map<std::string, std::string> active;   // what GetValue answers
        std::vector<double> fetchAges;
        int defaultsResets = 0;
        int activations = 0;
        int dependencyChecks = 0;
    };
    explicit ScriptedRemoteConfig(std::shared_ptr<State> s) : s_(std::move(s)) {}

    void CheckAndFixDependencies(std::function<void(platform::DependencyStatus)> done) override {
        ++s_->dependencyChecks;
        // The status is copied at the time of the call, so changing dependency afterwards does not
        // alter an answer that is already posted.
        auto status = s_->dependency;
        engine::MainThread::Post([done, status] { done(status); });
    }
    // The defaults themselves are dropped and just the call is counted; GetValue answers from
    // active alone.
    void SetDefaults(std::map<std::string, std::string>) override { ++s_->defaultsResets; }
    void Fetch(double cacheAgeSeconds, std::function<void(bool)> done) override {
        s_->fetchAges.push_back(cacheAgeSeconds);
        bool ok = s_->fetchSucceeds;
        engine::MainThread::Post([done, ok] { done(ok); });
    }
    void Activate(std::function<void(bool)> done) override {
        ++s_->activations;
        // Served values become readable here, not in Fetch, so code that fetches without
        // activating keeps reading the old ones. With fetchSucceeds false, active stays as it was,
        // while done still receives true.
        if (s_->fetchSucceeds) s_->active = s_->served;
        if (done) engine::MainThread::Post([done] { done(true); });
    }
    std::string GetValue(std::string_view key) const override {
        auto it = s_->active.find(std::string(key));
        return it == s_->active.end() ? std::string() : it->second;
    }
    std::vector<std::string> Keys() const override {
        std::vector<std::string> k;
        for (auto& [name, v] : s_->active) k.push_back(name);
        return k;
    }

private:
    std::shared_ptr<State> s_;
};

// Marks the scene that was built, so tests can tell which first scene opened.
inline void BuildStubScene(engine::Scene& scene) {
    // The object is named after its scene, for example MainMenuRoot.
    engine::GameObject::Create(scene.name() + "Root");
}

class StartupTest : public testsupport::EngineTest {
protected:
    StartupTest() {
        engine::MainThread::BindToThisThread();
        engine::Files::SetDataPath(data.str());
        engine::PlayerPrefs::Open(data.str());
        engine::PlayerPrefs::DeleteAll();
        platform::Services::Reset();
        platform::Services::SetRemoteConfig(std::make_unique<ScriptedRemoteConfig>(remote));
        jambry::ConfigSource::SetRemote(nullptr);
        jambry::ServiceLinks::Clear();
        jambry::DeviceIdentity::SetUniqueIdentifierSource([this] { return deviceId; });
        jambry::DeviceIdentity::SetAppVersion("2.4.0");
        engine::Clock::SetLocalOffsetMinutes(0);
        nowTicks = engine::DateTime::FromYmd(2026, 6, 1, 12, 0, 0).ticks;
        engine::Clock::SetSource([this] { return nowTicks; });
        // A fixed seed gives each test the same sequence of random numbers.
        engine::Random::InitState(7);
        RegisterScenes();
    }
    // A new start of the app over the same data folder and preferences.
    void NewRun() {
        // The old world is destroyed before the next one exists, so pointers into it are invalid
        // after this call. The new configuration object works on the same State, and scenes are
        // registered again for the new world.
        world_.reset();
        platform::Services::SetRemoteConfig(std::make_unique<ScriptedRemoteConfig>(remote));
        world_ = std::make_unique<engine::World>();
        RegisterScenes();
    }
    void RegisterScenes() {
        engine::SceneManager::Register("Start", [](engine::Scene& s) { jambry::BuildStartScene(s); });
        engine::SceneManager::Register("Loading", jambry::BuildLoadingScene);
        engine::SceneManager::Register("MainMenu", BuildStubScene);
        engine::SceneManager::Register("Restaurant1_1", BuildStubScene);
    }
    ~StartupTest() override {
        // The world goes first, while the links, services and clock that its objects may use are
        // still in place.
        world_.reset();
        jambry::ServiceLinks::Clear();
        platform::Services::Reset();
        engine::Clock::ResetSource();
        engine::Clock::SetLocalOffsetMinutes(std::nullopt);
        jambry::DeviceIdentity::SetUniqueIdentifierSource(nullptr);
        jambry::DeviceIdentity::SetAppVersion("");
    }

    void LoadStart() { engine::SceneManager::LoadScene("Start"); }
    std::string ActiveScene() const {
        auto* s = engine::SceneManager::GetActiveScene();
        return s ? s->name() : std::string();
    }
    // Runs frames until the active scene is name and no change is running (at most limit frames).
    bool RunUntilScene(const std::string& name, int limit = 600) {
        // The check comes before the frame, so a scene that is already open returns true without
        // running one.
        for (int i = 0; i < limit; ++i) {
            auto* sc = jambry::SceneController::Instance();
            // Being the active scene is not enough: the change must have ended and Loading must be
            // gone, otherwise a test would go on in the middle of a transition.
            if (ActiveScene() == name && sc && !sc->isChanging() && !engine::SceneManager::GetSceneByName("Loading"))
                return true;
            Frames(1);
        }
        return false;
    }
    std::filesystem::path SavePath() const { return data.path() / "data.dat"; }

    std::shared_ptr<ScriptedRemoteConfig::State> remote = std::make_shared<ScriptedRemoteConfig::State>();
    std::string deviceId = "device-under-test";
    std::int64_t nowTicks = 0;
};

}  // namespace coretest
