#pragma once
// The hub scene "MainMenu" as the game builds it, over the game core's services and a fresh save
// in a temporary folder, with the built-in restaurants and levels.
#include "core/ConfigSource.h"
#include "core/DataController.h"
#include "core/DeviceIdentity.h"
#include "core/LevelDataController.h"
#include "core/PopupLinks.h"
#include "core/UIController.h"
#include "engine/Files.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/Preferences.h"
#include "engine/Random.h"
#include "engine/Scene.h"
#include "engine/World.h"
#include "hub/HubLinks.h"
#include "hub/HubProviders.h"
#include "hub/MainMenuController.h"
#include "hub/detail/DetailPanelController.h"
#include "hub/map/LevelSelectorController.h"
#include "hub/scene/HubScene.h"
#include "kitchen/LevelSeams.h"
#include "kitchen/scene/RestaurantScenes.h"
#include "tests/support/EngineFixture.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace hubtest {

class HubTest : public testsupport::EngineTest {
protected:
    HubTest() {
        engine::Files::SetDataPath(data.str());
        engine::PlayerPrefs::Open(data.str());
        engine::PlayerPrefs::DeleteAll();
        jambry::ConfigSource::SetRemote([](const std::string&) { return std::string(); });
        jambry::DeviceIdentity::SetUniqueIdentifierSource([] { return std::string("hub-test-device"); });
        jambry::LevelSeams::Reset();
        jambry::HubProviders::Clear();
        engine::Random::InitState(7);
        jambry::RestaurantScenes::Register();
        engine::SceneManager::Register("MainMenu", jambry::BuildHubScene);
        dc = &jambry::RestaurantScenes::EnsureServices();
        levels = jambry::LevelDataController::instance.get();
    }
    ~HubTest() override {
        jambry::LevelSeams::Reset();
        jambry::HubProviders::Clear();
        jambry::HubLinks::Clear();
        jambry::PopupLinks::Clear();
        jambry::ConfigSource::SetRemote(nullptr);
        jambry::DeviceIdentity::SetUniqueIdentifierSource(nullptr);
    }

    // The app killed: nothing unsaved survives; a fresh world starts over the same data folder, with
    // the level and hub scenes registered and the core services loaded from what is on disk.
    void Relaunch() {
        jambry::LevelSeams::Reset();
        jambry::HubProviders::Clear();
        jambry::HubLinks::Clear();
        jambry::PopupLinks::Clear();
        world_.reset();
        world_ = std::make_unique<engine::World>();
        engine::Files::SetDataPath(data.str());
        engine::PlayerPrefs::Open(data.str());
        engine::Random::InitState(7);
        jambry::RestaurantScenes::Register();
        engine::SceneManager::Register("MainMenu", jambry::BuildHubScene);
        dc = &jambry::RestaurantScenes::EnsureServices();
        levels = jambry::LevelDataController::instance.get();
    }
    // Loads the hub and runs its start-up and reward sequence (about 1 s of play).
    jambry::MainMenuController* OpenHub(double seconds = 1.0) {
        engine::SceneManager::LoadScene("MainMenu", engine::LoadSceneMode::Single);
        Seconds(seconds);
        return jambry::MainMenuController::Instance();
    }
    // The hub with restaurant 1's level map opened on it.
    jambry::LevelSelectorController* OpenMap() {
        auto* menu = OpenHub();
        if (!menu) return nullptr;
        dc->currentChapter = 1;
        auto* map = menu->levelSelectorController.get();
        if (map) map->Init(1);
        Seconds(0.5);
        return map;
    }
    // The hub with restaurant 1's level detail open on its level list.
    jambry::DetailPanelController* OpenDetail() {
        dc->currentChapter = 1;
        if (!OpenHub()) return nullptr;
        auto* detail = jambry::DetailPanelController::detailPanelController.get();
        if (detail) detail->OpenDetailPanel(jambry::DetailPanelController::LevelTab);
        Seconds(0.5);
        return detail;
    }
    // Marks levels 1..upTo of chapter with the state.
    void Finish(int chapter, int upTo, int state = 3) {
        for (int id = 1; id <= upTo; ++id) dc->SetLevelState(chapter, id, state);
    }
    // A won level as the level scene leaves it for the hub.
    void Won(int chapter, int id, int gold) {
        levels->lastestPassedLevel = levels->GetLevelData(chapter, id);
        levels->collectedGold = gold;
        dc->currentChapter = chapter;
    }
    static bool Tap(const std::string& path) { return engine::Input::Tap(path); }
    // The first active object of that name anywhere under an object named under ("" anywhere),
    // over the active scene.
    static engine::GameObject* FindShown(const std::string& name, const std::string& under = "") {
        for (auto* root : engine::SceneManager::GetActiveScene()->GetRootGameObjects())
            if (auto* found = FindShown(root, name, under, under.empty())) return found;
        return nullptr;
    }
    // Taps it through the hit test; a failure names what covers it.
    static bool TapShown(const std::string& name, const std::string& under = "") {
        auto* found = FindShown(name, under);
        if (!found) {
            ADD_FAILURE() << name << " under " << under << " is not shown";
            return false;
        }
        if (Tap(found->Path())) return true;
        engine::Vec2 at;
        engine::Input::ScreenCentre(found, at);
        const auto hit = engine::Input::Raycast(at);
        ADD_FAILURE() << found->Path() << " is covered by " << (hit.element ? hit.element->Path() : "nothing");
        return false;
    }
    static engine::GameObject* Find(const std::string& path) { return engine::GameObject::FindByName(path); }

    jambry::DataController* dc = nullptr;
    jambry::LevelDataController* levels = nullptr;

private:
    static engine::GameObject* FindShown(engine::GameObject* g, const std::string& name, const std::string& under, bool in) {
        if (!g->activeInHierarchy()) return nullptr;
        if (in && g->name() == name) return g;
        for (auto* child : g->children())
            if (auto* found = FindShown(child, name, under, in || g->name() == under)) return found;
        return nullptr;
    }
};

}  // namespace hubtest
