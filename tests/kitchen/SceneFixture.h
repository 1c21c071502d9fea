#pragma once
// A restaurant level scene as the game builds it: the game core's services over a fresh save in a
// temporary folder, the built-in restaurants and levels, and the scene built from its layout.
#include "core/ConfigSource.h"
#include "core/DataController.h"
#include "core/DeviceIdentity.h"
#include "core/LevelDataController.h"
#include "engine/Files.h"
#include "engine/GameObject.h"
#include "engine/Preferences.h"
#include "engine/Random.h"
#include "engine/Scene.h"
#include "kitchen/LevelSeams.h"
#include "kitchen/scene/RestaurantScenes.h"
#include "tests/support/EngineFixture.h"

#include <string>

namespace scenetest {

// A fresh save folder, no remote configuration and a fixed device; the services are not made.
class SceneEnvironmentTest : public testsupport::EngineTest {
protected:
    SceneEnvironmentTest() {
        engine::Files::SetDataPath(data.str());
        engine::PlayerPrefs::Open(data.str());
        engine::PlayerPrefs::DeleteAll();
        jambry::ConfigSource::SetRemote([](const std::string&) { return std::string(); });
        jambry::DeviceIdentity::SetUniqueIdentifierSource([] { return std::string("scene-test-device"); });
        jambry::LevelSeams::Reset();
        engine::Random::InitState(11);
    }
    ~SceneEnvironmentTest() override {
        jambry::LevelSeams::Reset();
        jambry::ConfigSource::SetRemote(nullptr);
        jambry::DeviceIdentity::SetUniqueIdentifierSource(nullptr);
    }
};

class SceneTest : public SceneEnvironmentTest {
protected:
    SceneTest() {
        jambry::RestaurantScenes::Register();
        dc = &jambry::RestaurantScenes::EnsureServices();
    }

    // Loads the level's scene (built at once); the scene, or nullptr.
    engine::Scene* Open(int chapter, int levelId) {
        std::string error;
        auto scene = jambry::RestaurantScenes::PrepareLevel(chapter, levelId, &error);
        EXPECT_TRUE(scene) << error;
        if (!scene) return nullptr;
        return engine::SceneManager::LoadScene(*scene, engine::LoadSceneMode::Single);
    }
    jambry::DataController* dc = nullptr;
};

}  // namespace scenetest
