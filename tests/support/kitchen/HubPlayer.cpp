#include "tests/support/kitchen/HubPlayer.h"

#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/Scene.h"
#include "engine/World.h"

#include <algorithm>

namespace testsupport {

namespace {

bool Under(const engine::GameObject* g, const std::string& under) {
    if (under.empty()) return true;
    for (auto* p = g->parent(); p; p = p->parent())
        if (p->name() == under) return true;
    return false;
}

engine::GameObject* Search(engine::GameObject* g, const std::string& name, const std::string& under) {
    if (!g->activeInHierarchy()) return nullptr;
    if (g->name() == name && Under(g, under)) return g;
    for (auto* ch : g->children())
        if (auto* hit = Search(ch, name, under)) return hit;
    return nullptr;
}

}  // namespace

engine::GameObject* HubPlayer::FindActive(const std::string& name, const std::string& under) {
    if (!engine::World::HasCurrent()) return nullptr;
    for (auto& s : engine::World::Current().scenes())
        if (s->isLoaded())
            for (auto* r : s->GetRootGameObjects())
                if (auto* hit = Search(r, name, under)) return hit;
    return nullptr;
}

bool HubPlayer::TapNamed(const std::string& name, const std::string& under, const char* action) {
    auto* obj = FindActive(name, under);
    if (!obj || !engine::Input::Tap(obj->Path())) return false;
    last_ = action;
    return true;
}

void HubPlayer::Step() {
    ++frame_;
    if (frame_ % std::max(1, options_.framesPerTap) != 0) return;
    auto* scene = engine::SceneManager::GetActiveScene();
    const std::string active = scene ? scene->name() : "";
    if (active != "MainMenu") {
        // A level that has ended: its win panel's continue button leads back to the hub.
        TapNamed("ContinueBtn", "WinPanel", "win continue");
        return;
    }
    // What the hub shows on top, in the order a person would answer it.
    if (TapNamed("Hand", "RestaurantTutorial", "restaurant tutorial")) return;
    if (TapNamed("ClaimBtn", "LevelUpPanel", "level-up claim")) return;
    if (TapNamed("ClaimBtn", "RewardPopup", "reward claim")) return;
    if (TapNamed("Claim1Btn", "RewardPopup", "reward claim")) return;
    if (TapNamed("ContinueBtn", "KeyPanel", "key panel")) return;
    if (TapNamed("OpenBtn", "KeyBoxTutorial", "key box tutorial")) return;
    if (TapNamed("CloseBtn", "RestaurantUnlockPanel", "lock popup")) return;
    if (TapNamed("CloseBtn", "LockedZonePanel", "zone popup")) return;
    if (FindActive("LevelMapPanel")) {
        // The map selects the next level itself: play it.
        if (TapNamed("PlayBtn", "LevelMapPanel", "play")) ++plays_;
        return;
    }
    TapNamed("Restaurant" + std::to_string(options_.chapter), "ZoneCanvas", "open restaurant");
}

}  // namespace testsupport
