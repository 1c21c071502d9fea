/*
 * Drives synthetic pointer, key and text events through whole frames and checks which object ends
 * up with the press, release, click, scroll or typed text. Events are queued first and take effect
 * only when a frame runs, so a test builds its scene, queues input, advances frames and then reads
 * the results. Buttons and tap areas built by the fixture's helpers append their names to one
 * shared list, which therefore shows both who reacted and in what order. Screen positions are
 * pixels with y growing upwards on a 1080 x 1920 screen, and 100 pixels make one world unit. The
 * hit test is also called directly, to compare its answers with and without a ready render list.
 */
#include "engine/Input.h"
#include "engine/RenderList.h"
#include "engine/SpriteRenderer.h"
#include "engine/TapArea.h"
#include "engine/TapHandler.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "tests/support/EngineFixture.h"

#include <functional>
#include <set>
#include <string>
#include <vector>

using namespace engine;

namespace {

// The middle of the 1080 x 1920 screen. It is also world (0, 0) and the spot where a canvas child
// placed at {0, 0} is centred, so UI and world targets can be stacked under one point.
constexpr Vec2 kCentre{540, 960};

// Scene-building helpers plus the click log they write to. Tests that tap more than once clear the
// log in between wherever they want to compare just the latest reactions.
class Taps : public testsupport::EngineTest {
protected:
    // Created without a parent, so it is a root canvas. Its order is compared with that of other
    // root canvases before the sibling order inside them matters.
    GameObject* MakeCanvas(const std::string& name = "Canvas", int order = 0) {
        auto* c = GameObject::Create(name);
        c->AddComponent<Canvas>()->sortingOrder = order;
        return c;
    }
    // A button with an image at pos; counts its clicks under its name.
    Button* MakeButton(GameObject* parent, const std::string& name, Vec2 pos = {0, 0}, Vec2 size = {200, 100}) {
        auto* g = GameObject::Create(name, parent);
        RectTransform::Place(g, pos, size);
        g->AddComponent<Image>()->sprite = name;
        auto* b = g->AddComponent<Button>();
        // The name is captured by value because the listener runs in a later frame, when the
        // parameter no longer exists. Tests may add further listeners, which run after this one.
        b->onClick.AddListener([this, name] { clicks.push_back(name); });
        return b;
    }
    // A world tap area of 1 x 1 world units at (x, y, z); records press and release.
    TapArea* MakeArea(const std::string& name, Vec3 at, int order = 0) {
        auto* g = GameObject::Create(name);
        g->transform().localPosition = at;
        g->AddComponent<SpriteRenderer>()->sortingOrder = order;
        // One world unit is 100 pixels, so the area reaches 50 pixels from its centre in each
        // direction.
        auto* a = TapArea::Box(g, {1, 1});
        // These are single callbacks, not listener lists: a test that assigns its own onPress
        // replaces the logging of the press but keeps that of the release.
        a->onPress = [this, name] { clicks.push_back(name + ".press"); };
        a->onRelease = [this, name] { clicks.push_back(name + ".release"); };
        return a;
    }
    // Press and release are both handled in the one frame that follows, so a complete click is
    // already in the log when this returns.
    void TapNow(Vec2 p) {
        Input::TapAt(p);
        Frames(1);
    }
    std::vector<std::string> clicks;
};

using Strings = std::vector<std::string>;

// Receives the taps of a tap area on the same object through the handler interface. The log
// pointer has to be set before the first tap, since both methods write through it unconditionally.
struct TapProbe : Component, TapHandler {
    Strings* log = nullptr;
    void OnPress() override { log->push_back("handler.press"); }
    void OnRelease() override { log->push_back("handler.release"); }
};

// Samples the input state from inside a frame, as game code would. Both flags are overwritten in
// each Update and so describe the latest frame alone, while the position keeps its value until the
// next press.
struct TapReader : Component {
    bool sawDown = false, sawBack = false;
    Vec2 at;
    void Update() override {
        sawDown = Input::GetMouseButtonDown(0);
        sawBack = Input::GetKeyDown(Key::Escape);
        if (sawDown) at = Input::mousePosition();
    }
};

}  // namespace

// All four buttons overlap at the centre. The higher canvas beats the lower one first, which rules
// out LateLow although it was created last; then the later sibling wins within that canvas.
TEST_F(Taps, TopmostButtonWins) {
    auto* low = MakeCanvas("Low", 1);
    auto* high = MakeCanvas("High", 2);
    MakeButton(low, "UnderAll");
    MakeButton(high, "First");
    MakeButton(high, "Second");  // later sibling, drawn on top
    MakeButton(low, "LateLow");  // later in scene order but on the lower canvas
    TapNow(kCentre);
    EXPECT_EQ(clicks, Strings{"Second"});
    clicks.clear();
    // The buttons are 200 wide and end 100 pixels from the centre, so 150 misses them.
    TapNow({540 + 150, 960});  // outside every button
    EXPECT_TRUE(clicks.empty());
}

// Each change is made to the upper of two overlapping buttons. An expected "Bottom" means the hit
// test passes through the upper one; an empty list means the upper one still catches the tap but
// does not click, so the lower one must not get it either.
TEST_F(Taps, SomethingInTheWayIsSkippedOrStopsTheTap) {
    struct Case {
        const char* what;
        std::function<void(Button*)> change;
        Strings expect;
    };
    const Case cases[] = {
        {"nothing changed", [](Button*) {}, {"Top"}},
        {"inactive", [](Button* b) { b->gameObject()->SetActive(false); }, {"Bottom"}},
        {"image switched off", [](Button* b) { b->GetComponent<Image>()->SetEnabled(false); }, {"Bottom"}},
        {"not a raycast target", [](Button* b) { b->GetComponent<Image>()->raycastTarget = false; }, {"Bottom"}},
        {"group lets taps through", [](Button* b) { b->gameObject()->AddComponent<CanvasGroup>()->blocksRaycasts = false; },
         {"Bottom"}},
        {"not interactable", [](Button* b) { b->interactable = false; }, {}},
        {"group not interactable", [](Button* b) { b->gameObject()->AddComponent<CanvasGroup>()->interactable = false; },
         {}},
        {"button switched off", [](Button* b) { b->SetEnabled(false); }, {}},
        {"invisible but blocking", [](Button* b) { b->gameObject()->AddComponent<CanvasGroup>()->alpha = 0; }, {"Top"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        auto* canvas = MakeCanvas();
        MakeButton(canvas, "Bottom");
        c.change(MakeButton(canvas, "Top"));
        clicks.clear();
        TapNow(kCentre);
        EXPECT_EQ(clicks, c.expect);
        // Removed before the next case builds its own pair, so that each case is judged with only
        // its own two buttons in the scene.
        Destroy(canvas);
        Frames(1);
    }
}

TEST_F(Taps, ClickNeedsTheReleaseOverTheSameButton) {
    auto* canvas = MakeCanvas();
    MakeButton(canvas, "A", {0, 0});
    MakeButton(canvas, "B", {0, 300});
    Input::PushPointer(true, kCentre);
    // This is the centre of B. A was pressed but not released on, and B was released on but never
    // pressed, so neither may click.
    Input::PushPointer(false, {540, 1260});
    Frames(1);
    EXPECT_TRUE(clicks.empty());
    // Pressed and released in different frames.
    Input::PushPointer(true, kCentre);
    Frames(1);
    // The button state outlives the frame that handled the press and stays down until a release is
    // handled.
    EXPECT_TRUE(Input::GetMouseButton(0));
    Input::PushPointer(false, kCentre);
    Frames(1);
    EXPECT_FALSE(Input::GetMouseButton(0));
    // The release flag of the last frame can still be read after that frame has ended; it is not
    // limited to code running inside Update.
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
    EXPECT_EQ(clicks, Strings{"A"});
}

TEST_F(Taps, ScreenCanvasesComeBeforeTheWorld) {
    auto* canvas = MakeCanvas();
    // At 100 pixels per unit the 200 x 100 button hides the whole 1 x 1 Station area behind it, so
    // any Station entry in the log would mean the tap went through the UI.
    MakeButton(canvas, "Btn");  // covers world x -1..1, y -0.5..0.5
    MakeArea("Station", {0, 0, 0});
    MakeArea("Side", {3, 0, 0});
    TapNow(kCentre);
    EXPECT_EQ(clicks, Strings{"Btn"});
    clicks.clear();
    TapNow({540 + 300, 960});  // world (3, 0)
    EXPECT_EQ(clicks, (Strings{"Side.press", "Side.release"}));
}

// Smaller z is nearer, and depth is compared before sorting order: Near at z -1 beats Far at z 5
// even though Far has order 10 against 0.
TEST_F(Taps, WorldAreasByDepthThenSortingOrder) {
    auto* far = MakeArea("Far", {0, 0, 5}, 10);
    MakeArea("Near", {0, 0, -1});
    TapNow(kCentre);
    EXPECT_EQ(clicks, (Strings{"Near.press", "Near.release"}));
    clicks.clear();
    far->transform().localPosition.z = -1;  // same depth: the higher sorting order wins
    TapNow(kCentre);
    EXPECT_EQ(clicks, (Strings{"Far.press", "Far.release"}));
    clicks.clear();
    // Only the area component is switched off; its object stays active, and the tap goes on to the
    // next area at that point.
    far->SetEnabled(false);  // switched-off areas are ignored
    TapNow(kCentre);
    EXPECT_EQ(clicks, (Strings{"Near.press", "Near.release"}));
}

TEST_F(Taps, TapAreaPressThenReleaseAsButton) {
    auto* a = MakeArea("Plate", {0, 0, 0});
    auto* probe = a->gameObject()->AddComponent<TapProbe>();
    // The probe writes to the same list as the area's own callbacks, which makes their relative
    // order visible: the area's callback comes first, then the handler, for press and release
    // alike.
    probe->log = &clicks;
    Input::PushPointer(true, kCentre);
    Frames(1);
    EXPECT_EQ(clicks, (Strings{"Plate.press", "handler.press"}));
    // The plate reaches 50 pixels from its centre, so 40 above still counts as a release on it.
    Input::PushPointer(false, {540, 960 + 40});  // still on the plate
    Frames(1);
    EXPECT_EQ(clicks, (Strings{"Plate.press", "handler.press", "Plate.release", "handler.release"}));
    clicks.clear();
    Input::PushPointer(true, kCentre);
    // 200 pixels is well past the plate's edge. The press has already been reported by then; the
    // release is simply withheld from both the callback and the handler.
    Input::PushPointer(false, {540 + 200, 960});  // lifted elsewhere
    Frames(1);
    EXPECT_EQ(clicks, (Strings{"Plate.press", "handler.press"}));
    clicks.clear();
    // A switched-off handler is passed over while the area on the same object goes on reporting
    // through its own callbacks.
    probe->SetEnabled(false);
    TapNow(kCentre);
    EXPECT_EQ(clicks, (Strings{"Plate.press", "Plate.release"}));
}

namespace {

// What a window back end does each frame: builds the render list it draws (which the next frame's
// taps reuse while nothing was created, destroyed or switched on or off).
struct ListEachFrame : FrameSystem {
    void Step() override { RenderList::Current(World::Current()); }
};

}  // namespace

// The press itself creates a full-screen image, and the release waits in the same frame. The hit
// test for the release must see that new image, so a render list built before the press may not be
// reused for it.
TEST_F(Taps, AreaCoveredAfterThePressGetsNoRelease) {
    for (const bool window : {false, true}) {
        SCOPED_TRACE(window ? "with a list drawn each frame" : "headless");
        // Lives for one pass of the loop while the world holds a pointer to it, so it must be
        // removed from the world before the pass ends.
        ListEachFrame drawer;
        if (window) world().AddSystem(FramePhase::Render, &drawer);
        auto* a = MakeArea("Station", {0, 0, 0});
        GameObject* cover = nullptr;
        // Replaces the recording callback, so the only thing the area could still log is the
        // release that must not come.
        a->onPress = [&] {
            cover = MakeCanvas();
            RectTransform::Stretch(GameObject::Create("Popup", cover))->gameObject()->AddComponent<Image>();
        };
        // With the drawer installed, this frame leaves a finished list behind before the tap is
        // queued; the popup then makes that list out of date in the middle of the next frame.
        Frames(1);
        TapNow(kCentre);
        EXPECT_TRUE(clicks.empty());
        Destroy(a->gameObject());
        Destroy(cover);
        Frames(1);
        world().RemoveSystem(&drawer);
    }
}

// The hit test walks the scenes for the targets under the point when no list of this stretch of
// the frame is at hand; it must reach what the list reaches, point for point.
TEST_F(Taps, HitTestWithoutTheListReachesWhatTheListReaches) {
    auto image = [](GameObject* parent, const std::string& name, Vec2 pos, Vec2 size) {
        auto* g = GameObject::Create(name, parent);
        RectTransform::Place(g, pos, size);
        g->AddComponent<Image>();
        return g;
    };
    // Gives a face 2 units wide and 1 high. The face is a child image because that is what the hit
    // test reports; the canvas object itself has no graphic.
    auto worldCanvas = [&](const std::string& name, Vec3 at, int order) {
        auto* c = GameObject::Create(name);
        auto* cv = c->AddComponent<Canvas>();
        cv->renderMode = RenderMode::WorldSpace;
        cv->sortingOrder = order;
        RectTransform::Place(c, {0, 0}, {200, 100});
        c->transform().localScale = {0.01f, 0.01f, 1};  // 2 x 1 world units
        c->transform().localPosition = at;
        image(c, name + ".Face", {0, 0}, {200, 100});
        return c;
    };
    // Screen canvases: behind, two of one order (the later on top), one above, one switched off.
    image(MakeCanvas("Back", -1), "Backdrop", {-270, -150}, {540, 600});
    auto* low = MakeCanvas("Low", 0);
    MakeButton(low, "Play", {0, 0}, {300, 150});
    auto* label = GameObject::Create("Label", low);
    RectTransform::Place(label, {0, 200}, {400, 80});
    label->AddComponent<Text>()->text = "Hello";
    image(low, "Deco", {0, 400}, {600, 200})->GetComponent<Image>()->raycastTarget = false;
    auto* window = image(low, "Window", {300, -300}, {200, 200});
    window->AddComponent<Mask>()->showMaskGraphic = false;
    // Inner is larger than the masking window and drawn over it, so wherever the window could be
    // hit Inner is hit first. That is why Window is absent from the expected names below.
    image(window, "Inner", {0, 0}, {600, 600});
    auto* ghost = GameObject::Create("Ghost", low);
    ghost->AddComponent<CanvasGroup>()->blocksRaycasts = false;
    image(ghost, "GhostImage", {-300, 300}, {200, 200});
    image(low, "Hidden", {-300, -300}, {300, 300})->SetActive(false);
    auto* nested = GameObject::Create("Nested", low);
    RectTransform::Stretch(nested);
    nested->AddComponent<Canvas>()->sortingOrder = 5;  // not a root canvas: drawn within Low
    MakeButton(nested, "NestedButton", {300, 300}, {200, 200});
    // Not interactable, yet still the element that is reached where it overlaps Play. It gives the
    // comparison of the disabled flag a control that cannot be clicked.
    MakeButton(MakeCanvas("Same", 0), "Over", {100, 50}, {200, 100})->interactable = false;
    image(MakeCanvas("High", 3), "Badge", {-100, -50}, {150, 150});
    auto* off = MakeCanvas("Off", 9);
    // Fills the screen on the highest order used here, so if the switched-off canvas counted at
    // all it would hide every other target.
    image(off, "Cover", {0, 0}, {1080, 1920});
    off->GetComponent<Canvas>()->SetEnabled(false);
    // The world, 600 units below the centre: elements and areas by depth, order and their ties.
    worldCanvas("A", {0, -6, 0}, 0);
    // A spans world x -1 to 1 and B spans 0 to 2, so the tie is decided in the strip from 0 to 1.
    worldCanvas("B", {1, -6, 0}, 0);   // same depth and order as A: the later one
    worldCanvas("C", {2, -6.3f, -1}, 0);  // nearer
    worldCanvas("D", {-3, -6, 0}, 2);  // higher order at A's depth
    // Spans x -1.3 to -0.3 and so overlaps A from -1 to -0.3, which sets an area against a canvas
    // element of equal depth and order.
    MakeArea("SeatTie", {-0.8f, -6, 0});  // A's depth and order
    MakeArea("SeatBack", {3, -6, 1});
    MakeArea("SeatFront", {-4.5f, -6, -2});
    Frames(1);

    std::vector<Vec2> points;
    // 36 columns by 64 rows, 2304 points. The 30 pixel step is smaller than the lowest target, the
    // 80 pixel high Label, so no target can slip between the rows.
    for (float y = 15; y < 1920; y += 30)
        for (float x = 15; x < 1080; x += 30) points.push_back({x, y});
    // Runs the hit test inside the Render phase, where a current list can be reused. It only
    // borrows the points, and it stores the hits in the same order so that they can be matched by
    // index.
    struct ByList : FrameSystem {
        const std::vector<Vec2>* points = nullptr;
        std::vector<TapHit> hits;
        void Step() override {
            for (Vec2 p : *points) {
                RenderList::Current(World::Current());  // a list of this stretch: the test reads it
                hits.push_back(Input::Raycast(p));
            }
        }
    } byList;
    byList.points = &points;
    world().AddSystem(FramePhase::Render, &byList);
    Frames(1);
    // Unregistered at once, because the world holds a pointer to a local object and another frame
    // would append a second set of hits.
    world().RemoveSystem(&byList);
    // Fatal on a mismatch, since the loop below indexes the hits with the indices of the points.
    ASSERT_EQ(byList.hits.size(), points.size());

    std::set<std::string> reached;
    for (size_t i = 0; i < points.size(); ++i) {
        const TapHit walked = Input::Raycast(points[i]);  // outside a frame: no list to reuse
        const TapHit& listed = byList.hits[i];
        SCOPED_TRACE(testing::Message() << "at (" << points[i].x << ", " << points[i].y << ")");
        EXPECT_EQ(walked.element, listed.element);
        EXPECT_EQ(walked.control, listed.control);
        EXPECT_EQ(walked.controlDisabled, listed.controlDisabled);
        EXPECT_EQ(walked.area, listed.area);
        EXPECT_EQ(walked.scroll, listed.scroll);
        // The element is filled in for tap areas too, with the object that carries the area, which
        // is how the seat names get into the set.
        if (walked.element) reached.insert(walked.element->name());
    }
    // Guards against both ways agreeing because they miss the same things. The names left out are
    // as telling: Deco is no raycast target, GhostImage is in a group that lets taps through,
    // Hidden is inactive and Cover is on a canvas that is off.
    const std::set<std::string> expected{"Backdrop", "Play",    "Label",   "Inner",    "NestedButton", "Over",
                                         "Badge",    "A.Face",  "B.Face",  "C.Face",   "D.Face",       "SeatTie",
                                         "SeatBack", "SeatFront"};
    EXPECT_EQ(reached, expected);
}

TEST_F(Taps, CircleAreaAndScaledObject) {
    auto* g = GameObject::Create("Coin");
    g->transform().localScale = {2, 2, 1};
    auto* a = TapArea::Circle(g, 0.5f, {1, 0});  // centre at world (2, 0), radius 1
    int presses = 0;
    a->onPress = [&] { ++presses; };
    // The object's scale of 2 applies to both offset and radius, which puts the centre at pixel x
    // 740 with a radius of 100. This tap is 90 from it and counts.
    TapNow({540 + 200 + 90, 960});
    // 80 across and 80 up is about 113 pixels from the centre, beyond the radius of 100.
    TapNow({540 + 200 + 80, 960 + 80});  // outside the circle, inside its box
    EXPECT_EQ(presses, 1);
}

// Down flags hold for the one frame that handles the event. A frame with other input, or with
// none, has to read them as false again.
TEST_F(Taps, PerFrameQueriesAndBackKey) {
    auto* reader = GameObject::Create("Reader")->AddComponent<TapReader>();
    Frames(1);
    Input::TapAt({100, 200});
    Frames(1);
    EXPECT_TRUE(reader->sawDown);
    EXPECT_EQ(reader->at, (Vec2{100, 200}));
    EXPECT_FALSE(reader->sawBack);
    Input::PressBack();
    Frames(1);
    EXPECT_FALSE(reader->sawDown);
    EXPECT_TRUE(reader->sawBack);
    Frames(1);
    EXPECT_FALSE(reader->sawBack);
}

TEST_F(Taps, TapByPath) {
    // Has to exist before the refused taps below, because the reason for a refusal is reported
    // through the log and the return value is only false.
    Log::Capture log;
    auto* canvas = MakeCanvas();
    auto* popup = GameObject::Create("Popup", canvas);
    MakeButton(popup, "PlayBtn");
    auto* label = GameObject::Create("Label", MakeButton(popup, "ShopBtn", {0, 400})->gameObject());
    // The label covers its whole button, but it is no raycast target, so a tap aimed at it lands
    // on the button's image.
    RectTransform::Stretch(label)->gameObject()->AddComponent<Text>()->raycastTarget = false;

    EXPECT_TRUE(Input::Tap("Canvas/Popup/PlayBtn"));
    // Accepted taps are queued, not run on the spot. Both wait for the next frame, which handles
    // them in the order they were made.
    EXPECT_TRUE(Input::Tap("Canvas/Popup/ShopBtn/Label"));  // a child of the button
    Frames(1);
    EXPECT_EQ(clicks, (Strings{"PlayBtn", "ShopBtn"}));

    EXPECT_FALSE(Input::Tap("Canvas/Popup/Missing"));
    EXPECT_TRUE(log.Contains("no object at 'Canvas/Popup/Missing'"));

    auto* cover = GameObject::Create("Cover", canvas);
    RectTransform::Stretch(cover);
    cover->AddComponent<Image>();
    // Before queueing anything, the call checks what a tap at the target's place would really hit,
    // and it refuses if that is something else.
    EXPECT_FALSE(Input::Tap("Canvas/Popup/PlayBtn"));
    EXPECT_TRUE(log.Contains("the tap would land on 'Canvas/Cover'"));

    // The button itself was not switched off; being under an inactive parent is enough for the
    // refusal.
    popup->SetActive(false);
    EXPECT_FALSE(Input::Tap("Canvas/Popup/PlayBtn"));
    EXPECT_TRUE(log.Contains("'Canvas/Popup/PlayBtn' is inactive"));
    clicks.clear();
    // Runs a frame to show that the refused calls left nothing in the queue.
    Frames(1);
    EXPECT_TRUE(clicks.empty());
}

// Both buttons have the path Canvas/Popup/OkBtn, so only the object itself tells them apart. They
// are placed 800 pixels apart so that the tap can reach just one.
TEST_F(Taps, TapByObjectReachesThatObjectWhereAPathNamesTwo) {
    auto* canvas = MakeCanvas();
    auto* first = GameObject::Create("Popup", canvas);
    MakeButton(first, "OkBtn", {0, 400})->onClick.AddListener([this] { clicks.push_back("first"); });
    auto* second = GameObject::Create("Popup", canvas);
    auto* ok = MakeButton(second, "OkBtn", {0, -400});
    ok->onClick.AddListener([this] { clicks.push_back("second"); });
    EXPECT_TRUE(Input::Tap(ok->gameObject()));
    Frames(1);
    EXPECT_EQ(clicks, (Strings{"OkBtn", "second"}));

    auto* cover = GameObject::Create("Cover", canvas);
    RectTransform::Stretch(cover);
    cover->AddComponent<Image>();
    EXPECT_FALSE(Input::Tap(ok->gameObject()));
    // The cast picks the overload that takes an object. A null object is refused with false.
    EXPECT_FALSE(Input::Tap(static_cast<const GameObject*>(nullptr)));
    clicks.clear();
    Frames(1);
    EXPECT_TRUE(clicks.empty());
}

// The path lookup has to find objects kept across scene loads as well as tap areas that have no UI
// parts. The grill sits 5 units, or 500 pixels, above the Close button, so the two taps do not
// compete.
TEST_F(Taps, TapByPathReachesPersistentObjectsAndTapAreas) {
    auto* overlay = MakeCanvas("Overlay", 10);
    DontDestroyOnLoad(overlay);
    MakeButton(overlay, "Close");
    auto* station = GameObject::Create("Kitchen");
    auto* grill = GameObject::Create("Grill", station);
    grill->transform().localPosition = {0, 5, 0};
    int pressed = 0;
    TapArea::Box(grill, {1, 1})->onPress = [&] { ++pressed; };
    EXPECT_TRUE(Input::Tap("Overlay/Close"));
    EXPECT_TRUE(Input::Tap("Kitchen/Grill"));
    Frames(1);
    EXPECT_EQ(clicks, Strings{"Close"});
    EXPECT_EQ(pressed, 1);
}

TEST_F(Taps, DragInsideAScrollViewScrollsInsteadOfClicking) {
    auto* canvas = MakeCanvas();
    auto* view = GameObject::Create("View", canvas);
    RectTransform::Place(view, {0, 0}, {400, 400});  // y 760..1160
    view->AddComponent<Image>();
    auto* sr = view->AddComponent<ScrollRect>();
    auto* content = GameObject::Create("Content", view);
    // Hangs from the top edge of the view and is 1000 high in a view of 400, which leaves 600
    // pixels to scroll. The starting position is the top, where the normalized y is 1.
    sr->content = RectTransform::Place(content, {0, 1}, {1, 1}, {0, 0}, {0, 1000}, {0.5f, 1});
    auto* item = MakeButton(content, "Item")->gameObject();
    // Replaces the placement made by the helper: the centre is now 100 below the content's top
    // edge, at y 1060.
    RectTransform::Place(item, {0.5f, 1}, {0.5f, 1}, {0, -100}, {200, 100});  // y 1010..1110

    TapNow({540, 1060});  // a tap still clicks
    EXPECT_EQ(clicks, Strings{"Item"});
    clicks.clear();
    Input::PushPointer(PointerPhase::Down, {540, 1060});
    Input::PushPointer(PointerPhase::Move, {540, 1070});  // under the threshold
    Input::PushPointer(PointerPhase::Move, {540, 1160});
    // The content has followed the pointer by 100 pixels, so the item is still under the release
    // point. The missing click is therefore due to the drag, not to leaving the button.
    Input::PushPointer(PointerPhase::Up, {540, 1160});
    Frames(1);
    EXPECT_TRUE(clicks.empty());
    // The scroll covers the full 100 pixels from the press, including the first 10 that were under
    // the threshold: 1 - 100/600 is about 0.833.
    EXPECT_NEAR(sr->normalizedPosition().y, 1 - 100.f / 600.f, 1e-4);
}

TEST_F(Taps, WorldSpaceCanvasCompetesWithTapAreasByDepth) {
    auto* canvas = GameObject::Create("Bubble");
    canvas->AddComponent<Canvas>()->renderMode = RenderMode::WorldSpace;
    RectTransform::Place(canvas, {0, 0}, {200, 100});
    canvas->transform().localScale = {0.01f, 0.01f, 1};  // 2 x 1 world units
    canvas->transform().localPosition = {0, 0, -2};
    MakeButton(canvas, "Order", {0, 0}, {200, 100});
    MakeArea("Seat", {0, 0, 0});
    TapNow({540 + 90, 960});
    EXPECT_EQ(clicks, Strings{"Order"});
    clicks.clear();
    canvas->transform().localPosition.z = 1;  // now behind the seat
    // 40 pixels is 0.4 world units, inside both the bubble and the seat, so depth decides: the
    // seat at z 0 is nearer than the canvas at z 1.
    TapNow({540 + 40, 960});
    EXPECT_EQ(clicks, (Strings{"Seat.press", "Seat.release"}));
}

TEST_F(Taps, InputFirstUsedInsideAFrameStillSeesTheNextTaps) {
    auto* reader = GameObject::Create("Reader")->AddComponent<TapReader>();
    Frames(2);  // the reader's Update made the input facility during a frame
    Input::TapAt({10, 20});
    Frames(1);
    EXPECT_TRUE(reader->sawDown);
}

namespace {

// Typed text goes to a field only after a tap has focused it. The character limit and backspace
// count whole characters, not bytes, and each edit is copied to the text component that shows it.
TEST_F(Taps, InputFieldTakesTypedTextOnlyWhileFocused) {
    auto* canvas = MakeCanvas();
    auto* g = GameObject::Create("Field", canvas);
    RectTransform::Place(g, {0, 0}, {400, 100});
    g->AddComponent<Image>();
    auto* field = g->AddComponent<InputField>();
    auto* shown = g->AddComponent<Text>();
    field->textComponent = shown;
    field->characterLimit = 4;
    Strings changes;
    field->onValueChanged.AddListener([&](const std::string& t) { changes.push_back(t); });

    Input::PushText("ab");  // not focused yet: nothing
    Frames(1);
    EXPECT_EQ(field->text(), "");
    TapNow(kCentre);
    EXPECT_TRUE(field->isFocused());
    Input::PushText("a\xC3\xA9");  // "aé"
    Input::PushText("\n");          // control characters are dropped
    Frames(2);
    EXPECT_EQ(field->text(), "a\xC3\xA9");
    EXPECT_EQ(shown->text, "a\xC3\xA9");
    Input::PushKey(Key::Backspace);  // removes the whole two-byte character
    Frames(2);
    EXPECT_EQ(field->text(), "a");
    // The field already holds "a", so the limit of four leaves room for "bcd" and the rest is
    // dropped.
    Input::PushText("bcdef");  // capped at four characters
    Frames(2);
    EXPECT_EQ(field->text(), "abcd");
    // One notification for each push that changed the text, not for each character. The unfocused
    // text and the dropped newline cause none.
    EXPECT_EQ(changes, (Strings{"a\xC3\xA9", "a", "abcd"}));

    g->SetActive(false);  // an inactive field loses the focus
    // Switching the object on again does not bring the focus back, so the "x" that follows must be
    // ignored.
    g->SetActive(true);
    Input::PushText("x");
    Frames(2);
    EXPECT_FALSE(field->isFocused());
    EXPECT_EQ(field->text(), "abcd");
}

}  // namespace

// One press, one action: a road started by a tap holds its button until the road lets go.
TEST_F(Taps, AHeldButtonTakesNoPressUntilItsRoadEnds) {
    auto* canvas = MakeCanvas();
    auto* buy = MakeButton(canvas, "Buy");
    // A failed assertion in here leaves only the lambda, not the test, so the path is added to the
    // message to tell which tap was refused.
    auto TapPath = [this](const char* path) {
        ASSERT_TRUE(Input::Tap(path)) << path;
        Frames(1);
    };
    auto* other = MakeButton(canvas, "Other", {0, 300});
    Button::Hold road;
    // The hold can only be taken while a press is being dispatched, and it refers to the button
    // being pressed. The button stays held for as long as this local variable keeps the hold.
    buy->onClick.AddListener([&road] { road = Button::HoldPressed(); });
    EXPECT_FALSE(Button::HoldPressed()) << "outside a press nothing is held";
    TapPath("Canvas/Buy");
    ASSERT_TRUE(road);
    EXPECT_TRUE(buy->held());
    // The tap itself is still accepted, since the held button remains the target under the point;
    // only its listeners are not run.
    TapPath("Canvas/Buy");
    TapPath("Canvas/Buy");
    EXPECT_EQ(clicks, (Strings{"Buy"})) << "the held button swallows the taps that land on it";
    TapPath("Canvas/Other");
    EXPECT_EQ(clicks, (Strings{"Buy", "Other"})) << "other buttons take theirs";
    EXPECT_FALSE(other->held());
    road.reset();  // the road ended (granted, failed, cancelled or dropped)
    // The click gets through again, and the same listener takes a new hold on the button.
    TapPath("Canvas/Buy");
    EXPECT_EQ(clicks, (Strings{"Buy", "Other", "Buy"}));
}
