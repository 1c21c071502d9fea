#pragma once
// Tap input of the current world. The window back end (or a test) queues pointer and key events;
// the Input phase of the next frame processes them in order:
// - a tap goes to what is topmost under it: first the screen canvases (highest sortingOrder first,
//   then the last drawn), where the first raycast-target Image or Text hit stops it and the nearest
//   enabled Button/Toggle/Slider at or above that element gets it (when interactable); then the
//   world: world-space canvas elements and TapAreas, nearest z first, then higher sortingOrder.
// - inactive objects, disabled components and subtrees of a CanvasGroup that does not block
//   raycasts are ignored; a button that is not interactable still stops the tap.
// - a Button clicks when the tap is released over it; a drag past a small threshold inside a
//   ScrollRect scrolls it instead.
// Per-frame queries (GetMouseButtonDown...) read the events of this frame. Main thread only.
// Screen points: reference units, origin lower-left, y up (UiGeometry.h).
#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/World.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Component;
class GameObject;
class ScrollRect;
class Selectable;
class TapArea;

// Escape is also the phone's back key; the letters are those the SDK sample reads.
enum class Key { Escape = 0, Backspace = 1, Return = 2, S = 3, E = 4, C = 5 };

enum class PointerPhase { Down = 0, Move = 1, Up = 2 };

// What a tap at a point would reach.
struct TapHit {
    GameObject* element = nullptr;  // UI element that stopped the tap, or the tapped TapArea's object
    Selectable* control = nullptr;  // control that gets it (nullptr: none, or not interactable)
    bool controlDisabled = false;   // a control was found but is not interactable
    ScrollRect* scroll = nullptr;   // scroll view around the element
    TapArea* area = nullptr;        // world tap area
    bool hit() const { return element != nullptr; }
};

class Input : public WorldExtension, public FrameSystem {
public:
    explicit Input(World& w);
    ~Input() override;
    static Input& Get();  // of the current world

    // Feeding (window back end).
    static void PushPointer(PointerPhase phase, Vec2 screen);
    static void PushPointer(bool down, Vec2 screen) { PushPointer(down ? PointerPhase::Down : PointerPhase::Up, screen); }
    static void PushKey(Key k);
    // Typed text (UTF-8), delivered to the focused input field next frame.
    static void PushText(std::string utf8);

    // Test helpers: each queues a press and release (delivered next frame).
    // Tap by scene path over the loaded scenes and the persistent one; false (with a log line) when
    // nothing is there, it is inactive, or something else would take the tap.
    static bool Tap(std::string_view path);
    // The same for that very object, wherever it sits (a path may name several).
    static bool Tap(const GameObject* target);
    static void TapAt(Vec2 screen);
    static void PressBack();

    // Queries of this frame (button 0 only).
    static bool GetMouseButtonDown(int button);
    static bool GetMouseButton(int button);
    static bool GetMouseButtonUp(int button);
    static Vec2 mousePosition();
    static bool GetKeyDown(Key k);
    // The text typed this frame.
    static const std::string& inputString();

    // What a tap at screen would reach now.
    static TapHit Raycast(Vec2 screen);
    // Centre of obj on the screen (UI rect or tap area); false when it has neither.
    static bool ScreenCentre(const GameObject* obj, Vec2& out);

    void Step() override;

private:
    struct Event {
        enum Kind { Pointer, KeyDown, Text } kind;
        PointerPhase phase;
        Vec2 pos;
        Key key;
        std::string text{};
    };
    void Down(Vec2 p);
    void Move(Vec2 p);
    void Up(Vec2 p);

    World& world_;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
    std::vector<Event> queue_;
    bool down_ = false, up_ = false, held_ = false;
    Vec2 pos_;
    std::vector<Key> keys_;
    std::string typed_;
    // The press in progress.
    Ref<Selectable> pressed_;
    Ref<TapArea> pressedArea_;
    Ref<ScrollRect> scroll_;
    Vec2 pressPos_;
    bool dragging_ = false;
};

}  // namespace engine
