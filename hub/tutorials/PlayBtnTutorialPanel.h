#pragma once
// The play-button pointer on the level map: 4 s after it opens its ring shows on the level
// detail's Play button; the tap starts the selected level. It holds the back key while open and
// gives it back when tapped, also when the start did not change the scene (too little energy), and
// keeps the level detail's hint hand away until then.
#include "kitchen/tutorials/PointerOverlay.h"

namespace jambry {

class PlayBtnTutorialPanel : public PointerOverlay {
public:
    static constexpr float RevealDelay = 4.0f;

    engine::Ref<engine::GameObject> focus, hand;  // the ring placed on the Play button, its hand

    // The template the play-button trigger copies.
    static engine::Template Template();

    void Start() override;
    void OnClick();

private:
    engine::Routine Reveal();
    bool shown_ = false;
};

}  // namespace jambry
