#pragma once
// The level's one trash bin: records every dish thrown away, and in levels that forbid throwing
// dishes reports the broken condition (at most once per 0.25 s).
#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/SkeletonAnimation.h"
#include "stations/LevelPlayServices.h"
#include "stations/LevelService.h"

#include <string>

namespace jambry {

class TrashBinController : public engine::Component {
public:
    std::string binOpenSound;
    engine::Ref<engine::SkeletonAnimation> skeletonAnimation;  // the object's own when unset
    float tossTimeStamp = 0;

    void Start() override;
    void TossTrash(int foodId);

    // The level loop found at start (again when it went away).
    ILevelHooks* gameController() { return gameController_.Get(); }

private:
    LevelService<ILevelHooks> gameController_;
};

}  // namespace jambry
