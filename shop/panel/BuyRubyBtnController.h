#pragma once
// A ruby card of the in-level ruby popup: its store button's completion grants rubyAmount rubies,
// saves, and closes the popup it sits in.
#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Object.h"

namespace jambry {

class BuyRubyBtnController : public engine::Component {
public:
    int rubyAmount = 0;
    engine::Ref<engine::GameObject> rootPanel;
    bool isInGame = true;
    bool isMiniShop = true;

    // The grant handler on the card's store button.
    void OnClick();
};

}  // namespace jambry
