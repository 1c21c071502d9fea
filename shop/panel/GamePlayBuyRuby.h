#pragma once
// The in-level ruby popup that level play opens when the player is short of rubies: two ruby
// cards chosen by the player's class. Its closing takes out only its own back-stack entry.
#include "core/UIView.h"
#include "engine/GameObject.h"
#include "engine/Object.h"

#include <vector>

namespace jambry {

class GamePlayBuyRuby : public UIView {
public:
    std::vector<engine::Ref<engine::GameObject>> firstPacks, secondPacks;  // one per class 0..4
    engine::Ref<engine::GameObject> Layer0;

    void Start() override;
    void OnHide() override;
    static engine::Template Template();

private:
    bool closed_ = false;
};

}  // namespace jambry
