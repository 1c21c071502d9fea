#pragma once
// Puts the three analytics facades on a persistent services object and links the game core's and
// level play's report calls to them.
#include "engine/GameObject.h"

namespace jambry {

class AnalyticsFacades {
public:
    // Adds FirebaseTrackings, APIController and VarkelController to host, then Link().
    static void Add(engine::GameObject* host);
    // Points the core's and the level's report links at the facades' instances (a call made while
    // a facade is missing does nothing).
    static void Link();
};

}  // namespace jambry
