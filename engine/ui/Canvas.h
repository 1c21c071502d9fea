#pragma once
// The root of a UI tree. A screen canvas covers the 1080 x 1920 reference screen and is drawn above
// the world, canvases in ascending sortingOrder (ties in scene order). A world-space canvas is
// placed by its own transform like a world object (its RectTransform's sizeDelta is its size) and
// is drawn and tapped among the world sprites by its sortingOrder and z.
// A Canvas below another canvas is an ordinary container of the outer one.
#include "engine/Component.h"

namespace engine {

enum class RenderMode {
    ScreenSpaceOverlay = 0,
    ScreenSpaceCamera = 1,  // handled as an overlay
    WorldSpace = 2,
};

class Canvas : public Component {
public:
    static constexpr float kReferenceWidth = 1080;
    static constexpr float kReferenceHeight = 1920;

    RenderMode renderMode = RenderMode::ScreenSpaceOverlay;
    int sortingOrder = 0;

    bool isScreenSpace() const { return renderMode != RenderMode::WorldSpace; }
    // True when no ancestor carries a canvas.
    bool isRootCanvas() const;
    // The root canvas obj belongs to (nullptr: not UI).
    static Canvas* RootOf(const GameObject* obj);
};

}  // namespace engine
