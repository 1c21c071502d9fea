#pragma once
// The pointer at a pre-level booster of the level map, once per booster: to buy it while the
// player has none, to choose it once they have some. Its parts show 1 s after it opens; the tap
// runs the booster button's own tap. It holds the back key and keeps the level detail's hint hand
// away while open.
#include "kitchen/tutorials/PointerOverlay.h"

#include <functional>

namespace jambry {

class ItemSelectTutorialPanel : public PointerOverlay {
public:
    static constexpr float RevealDelay = 1.0f;

    std::function<void()> onClickCallback;
    engine::Ref<engine::GameObject> focus;  // the ring placed on the booster

    // buy: the buying pointer's text, else the choosing one's.
    static engine::Template Template(bool buy);
    // A copy at the top of the scene pointing at target (the booster button).
    static ItemSelectTutorialPanel* Spawn(const engine::Template& overlay, std::function<void()> onClickCallback,
                                          engine::GameObject* target);
    void Init(std::function<void()> onClickCallback, engine::GameObject* target);
    void OnClick();
};

}  // namespace jambry
