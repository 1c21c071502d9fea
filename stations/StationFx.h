#pragma once
// The kitchen's shared tap feedback: the scale pop of a tapped station or tray, the hop of a
// plate or tray that must catch the eye, and the short-lived effect copies of the boosters.
#include "engine/GameObject.h"
#include "engine/Math.h"

#include "engine/Object.h"
#include "engine/SpriteRenderer.h"

#include <string>
#include <vector>

namespace jambry {

class StationFx {
public:
    // A tween key made of prefix, a random number in [0, randomTop), with withTime the game time, and a
    // serial that makes it unique to one station and use.
    static std::string Key(const std::string& prefix, int randomTop, bool withTime);
    // Scales obj from origin to factor times its x and y in 0.1 s (quintic out) and back (quintic in).
    static void Pop(engine::GameObject* obj, engine::Vec3 origin, float factor, const std::string& key);
    // Moves obj from origin to (x, y + 0.32, -2) in 0.1 s and back, then vibrates when allowed.
    static void Hop(engine::GameObject* obj, engine::Vec3 origin, const std::string& key);
    // A copy of the effect template at a world position, destroyed 2 s later (nothing when unset).
    static engine::GameObject* SpawnEffect(const engine::Template& effect, engine::Vec3 worldPosition);
    // Plays a clip on the shared effects source (nothing without the sound service).
    static void PlaySfx(const std::string& clip);
    // The start of an ingredient tray: whether the ingredient is unlocked for the level being played;
    // unlocked, the tray's first sprite renderer (found when unset) shows the picture of the
    // ingredient's level, locked, the tray's first child object is hidden.
    static bool ShowTray(engine::GameObject* tray, int ingredientId, bool isEvent, const std::vector<std::string>& sprites,
                         engine::Ref<engine::SpriteRenderer>& renderer);
    // Scaled game time now, as the stations' time stamps keep it.
    static float Now();
};

}  // namespace jambry
