#pragma once
// The parts of a pointer's page, in the UI: a shade that keeps taps off the screen below, the
// message box with its localised text, and the ring "TutorialTap" (its button runs the page's tap)
// with the hand beside it; the pointer moves the ring, and the hand with it, onto its target.
#include "engine/GameObject.h"
#include "engine/Math.h"

#include <functional>
#include <string>

namespace engine {
class Text;
}

namespace jambry {

class PointerPageBuilder {
public:
    static constexpr int SortingOrder = 90;  // above the hub's popups
    static constexpr engine::Vec2 HandOffset{51, -67};

    struct Page {
        engine::GameObject* root = nullptr;
        engine::GameObject* tap = nullptr;   // the ring with the button
        engine::GameObject* hand = nullptr;  // a child of the ring
        engine::Text* text = nullptr;
    };

    // The pointer's root: its own canvas above the screen, stretched over it.
    static engine::GameObject* Root(engine::GameObject* parent, const std::string& name);
    // One page under root (active): the shade, the message box at boxPos with the text of key and
    // the ring at ringPos.
    static Page AddPage(engine::GameObject* root, const std::string& name, const std::string& key, engine::Vec2 boxPos,
                        engine::Vec2 ringPos, std::function<void()> onTap);
};

}  // namespace jambry
