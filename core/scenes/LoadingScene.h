#pragma once
// The builder of the "Loading" scene: the loading screen drawn over every other scene.
#include "engine/Scene.h"

namespace jambry {

inline constexpr int LoadingPictureCount = 16;
inline constexpr int LoadingTipCount = 10;
// The canvas order of the loading screen: above every popup of the other scenes.
inline constexpr int LoadingSortingOrder = 1000;

void BuildLoadingScene(engine::Scene& scene);

}  // namespace jambry
