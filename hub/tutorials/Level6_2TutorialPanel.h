#pragma once
// The pointer of level 1-6's second sub-level, once, when the level detail opens after its first
// win: a second after it opens it points at level 1-6 on the map; that tap selects the level and
// points at Play, whose tap starts it. It holds the back key from its copy on; the Play tap gives
// it back, also when the start stopped for want of energy.
#include "kitchen/tutorials/PointerOverlay.h"

namespace jambry {

class Level6_2TutorialPanel : public PointerOverlay {
public:
    static constexpr float RevealDelay = 1.0f;

    // children: [0] the page on the level button, [1] the page on Play, [2] its ring and hand.
    engine::Ref<engine::GameObject> levelFocus, playFocus;

    static engine::Template Template();
    void Awake() override;
    void Start() override;
    // The level button's tap: the level is selected and the pointer moves to Play.
    void OnClickLevelBtnTut();
    void OnClickPlay();

private:
    engine::Routine Begin();
    int page_ = 0;  // 1 on the level, 2 on Play
};

}  // namespace jambry
