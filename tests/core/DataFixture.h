/*
 * Puts the game core's services into a world whose inputs the test controls. The constructor first
 * points files, preferences, remote values, device identity and clock at the test, then adds the
 * services, so whatever they read while being added already comes from there. Tests change remote,
 * deviceId or nowTicks directly; the installed callbacks look at the current value on each call,
 * so no reinstalling is needed.
 */
#pragma once
// A fresh world with the game core's persistent services on one object, a temporary data folder,
// fresh preferences, a fixed clock and a settable remote configuration.
#include "core/AchivementController.h"
#include "core/ConfigSource.h"
#include "core/DataController.h"
#include "core/DeviceIdentity.h"
#include "core/LevelDataController.h"
#include "core/MessageManager.h"
#include "core/PlayerClassifyController.h"
#include "engine/Clock.h"
#include "engine/Files.h"
#include "engine/GameObject.h"
#include "engine/Preferences.h"
#include "tests/support/EngineFixture.h"

#include <cstdint>
#include <map>
#include <string>

namespace coretest {

class DataTest : public testsupport::EngineTest {
protected:
    DataTest() {
        engine::Files::SetDataPath(data.str());
        engine::PlayerPrefs::Open(data.str());
        engine::PlayerPrefs::DeleteAll();
        // A key that is not in the map answers with an empty string.
        jambry::ConfigSource::SetRemote([this](const std::string& key) {
            auto it = remote.find(key);
            return it == remote.end() ? std::string() : it->second;
        });
        jambry::DeviceIdentity::SetUniqueIdentifierSource([this] { return deviceId; });
        jambry::DeviceIdentity::SetAppVersion("1.0.0");
        engine::Clock::SetLocalOffsetMinutes(0);
        // The clock stands at noon on 1 June 2026 until a test moves it; with the zero offset set
        // above, local and UTC dates agree.
        nowTicks = engine::DateTime::FromYmd(2026, 6, 1, 12, 0, 0).ticks;
        engine::Clock::SetSource([this] { return nowTicks; });
        services = engine::GameObject::Create("Services");
        bus = services->AddComponent<jambry::MessageManager>();
        achievements = services->AddComponent<jambry::AchivementController>();
        levels = services->AddComponent<jambry::LevelDataController>();
        classify = services->AddComponent<jambry::PlayerClassifyController>();
        dc = services->AddComponent<jambry::DataController>();
    }
    ~DataTest() override {
        // The callbacks capture this fixture, whose members are destroyed right after this body,
        // so they have to be taken out here.
        engine::Clock::ResetSource();
        engine::Clock::SetLocalOffsetMinutes(std::nullopt);
        jambry::ConfigSource::SetRemote(nullptr);
        jambry::DeviceIdentity::SetUniqueIdentifierSource(nullptr);
        jambry::DeviceIdentity::SetAppVersion("");
    }

    // Loads the built-in configuration and a new player (no save file yet).
    void LoadFresh() { dc->LoadLocalData(); }
    // One second is 1e7 ticks, so AdvanceClock(1.5) adds 15,000,000; the cast cuts off a fraction
    // of a tick.
    void AdvanceClock(double seconds) { nowTicks += static_cast<std::int64_t>(seconds * 1e7); }
    std::filesystem::path SavePath() const { return data.path() / "data.dat"; }

    std::map<std::string, std::string> remote;
    std::string deviceId = "device-under-test";
    std::int64_t nowTicks = 0;
    engine::GameObject* services = nullptr;
    jambry::MessageManager* bus = nullptr;
    jambry::AchivementController* achievements = nullptr;
    jambry::LevelDataController* levels = nullptr;
    jambry::PlayerClassifyController* classify = nullptr;
    jambry::DataController* dc = nullptr;
};

}  // namespace coretest
