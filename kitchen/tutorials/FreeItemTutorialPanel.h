#pragma once
// The shop's pointer at a booster whose first claim is free: its parts show 0.25 s after it opens;
// the tap takes the booster (the shop button's buy) and marks the free claim as used. It leaves the
// back key and the level detail's hint hand alone.
#include "kitchen/tutorials/PointerOverlay.h"

#include <functional>

namespace jambry {

class FreeItemTutorialPanel : public PointerOverlay {
public:
    static constexpr float RevealDelay = 0.25f;

    int itemId = 0;
    std::function<void()> onClickCallback;
    engine::Ref<engine::GameObject> focus;  // the ring placed on the shop button

    static engine::Template Template();
    // A copy under parent (the shop's overlay canvas) pointing at target (the booster's button).
    static FreeItemTutorialPanel* Spawn(const engine::Template& overlay, int itemId, engine::GameObject* parent,
                                        std::function<void()> clickCallBack, engine::GameObject* target = nullptr);
    void Init(int itemId, std::function<void()> clickCallBack, engine::GameObject* target);
    void OnClick();
};

}  // namespace jambry
