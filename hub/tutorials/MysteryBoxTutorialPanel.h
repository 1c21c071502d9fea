#pragma once
// The pointer at the full key box of the level map, once (tutorial 6000, recorded by the box): the
// ring on the box and the hand a little right of and below it; the tap opens the box. It holds the
// back key while open.
#include "kitchen/tutorials/PointerOverlay.h"

namespace jambry {

class MysteryBoxTutorialPanel : public PointerOverlay {
public:
    static constexpr int TutorialId = 6000;

    engine::Ref<engine::GameObject> mask, hand;

    static engine::Template Template();
    // A copy at the top of the scene over spawnPos (the box's world position).
    static MysteryBoxTutorialPanel* Spawn(const engine::Template& overlay, engine::Vec3 spawnPos);
    void Init(engine::Vec3 spawnPos);
    void OnClick();
};

}  // namespace jambry
