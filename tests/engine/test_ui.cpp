/*
 * Tests how UI objects are placed, laid out, driven by input and listed for drawing, mostly by
 * comparing screen rectangles with numbers worked out by hand. The expected values assume a
 * 1080x1920 screen with its origin at the lower left and y pointing up, so the centre is 540,960.
 * Tests build a small tree under a canvas, change a component, and then either call it directly or
 * let frames run when the result depends on updates, queued input or tweens. The last tests read
 * the whole world at once, as a draw list, as a text dump, or after timed tweens.
 */
#include "engine/Input.h"
#include "engine/RenderList.h"
#include "engine/SpriteRenderer.h"
#include "engine/TreeDump.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"
#include "engine/ui/UiGeometry.h"
#include "engine/ui/UiTweens.h"
#include "engine/ui/VerticalLayoutGroup.h"
#include "tests/support/EngineFixture.h"

#include <cmath>
#include <limits>
#include <string>
#include <vector>

using namespace engine;

namespace {

// Fixture whose helpers build objects in the test's world. Expected rectangles rely on its
// 1080x1920 canvas.
class Ui : public testsupport::EngineTest {
protected:
    // The canvas takes no explicit size or position, yet its rectangle covers the whole 1080x1920
    // screen. The order argument matters just to tests with several canvases.
    GameObject* MakeCanvas(const std::string& name = "Canvas", int order = 0) {
        auto* c = GameObject::Create(name);
        c->AddComponent<Canvas>()->sortingOrder = order;
        c->AddComponent<RectTransform>();
        return c;
    }
    // The short form of Place anchors the box to its parent's centre and puts the pivot in its own
    // centre, so pos is the offset between the two centres. A 400x600 box at 0,0 on the canvas
    // therefore spans 340..740 by 660..1260.
    GameObject* Box(GameObject* parent, const std::string& name, Vec2 pos, Vec2 size) {
        auto* g = GameObject::Create(name, parent);
        RectTransform::Place(g, pos, size);
        return g;
    }
};

// Compares side by side so that a failure names the wrong one. The tolerance absorbs float
// rounding from the anchor and scale arithmetic.
void ExpectRect(const Rect& r, Rect e) {
    EXPECT_NEAR(r.x, e.x, 1e-3);
    EXPECT_NEAR(r.y, e.y, 1e-3);
    EXPECT_NEAR(r.width, e.width, 1e-3);
    EXPECT_NEAR(r.height, e.height, 1e-3);
}

// Gives its object a caption. The draw list then holds a second entry under the same object name,
// with this string as its text.
struct StateName : Component, RenderLabel {
    std::string RenderLabelText() const override { return "Idle"; }
};

// Reduces a draw list to its names in drawing order, so one comparison checks both what is listed
// and in which order.
std::vector<std::string> Labels(const std::vector<Drawable>& list) {
    std::vector<std::string> out;
    for (auto& d : list) out.push_back(d.label);
    return out;
}

}  // namespace

// The anchors pick a span of the parent, size is added to that span, and pos shifts the pivot from
// its anchor point. For "stretched moved", the width is 1080 - 60 = 1020 and the left edge is 540
// + 30 - 510 = 60.
TEST_F(Ui, RectFromAnchorsPivotPositionAndSize) {
    struct Case {
        const char* what;
        Vec2 aMin, aMax, pivot, pos, size;
        Rect screen;
    };
    const Case cases[] = {
        {"centre", {.5f, .5f}, {.5f, .5f}, {.5f, .5f}, {0, 0}, {200, 100}, {440, 910, 200, 100}},
        {"lower left", {0, 0}, {0, 0}, {0, 0}, {10, 20}, {100, 50}, {10, 20, 100, 50}},
        {"upper right", {1, 1}, {1, 1}, {1, 1}, {-10, -20}, {100, 50}, {970, 1850, 100, 50}},
        {"stretched with inset", {0, 0}, {1, 1}, {.5f, .5f}, {0, 0}, {-100, -200}, {50, 100, 980, 1720}},
        {"top bar", {0, 1}, {1, 1}, {.5f, 1}, {0, 0}, {0, 150}, {0, 1770, 1080, 150}},
        {"pivot upper left", {.5f, .5f}, {.5f, .5f}, {0, 1}, {0, 0}, {100, 100}, {540, 860, 100, 100}},
        {"stretched moved", {0, 0}, {1, 0}, {.5f, 0}, {30, 40}, {-60, 80}, {60, 40, 1020, 80}},
    };
    auto* canvas = MakeCanvas();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        auto* g = GameObject::Create(c.what, canvas);
        // Place takes the pivot last, while Case lists it before the position, so the arguments
        // can't follow the order of the fields.
        auto* rt = RectTransform::Place(g, c.aMin, c.aMax, c.pos, c.size, c.pivot);
        ExpectRect(UiGeometry::ScreenRect(g), c.screen);
        // Reading the position back must give the value passed in, whatever the anchors and pivot
        // are.
        EXPECT_NEAR(rt->anchoredPosition().x, c.pos.x, 1e-3);
        EXPECT_NEAR(rt->anchoredPosition().y, c.pos.y, 1e-3);
    }
}

TEST_F(Ui, NestedRectsFollowParentPositionScaleAndLocalPosition) {
    auto* canvas = MakeCanvas();
    auto* panel = Box(canvas, "Panel", {100, 100}, {400, 400});
    auto* corner = GameObject::Create("Corner", panel);
    RectTransform::Place(corner, {0, 0}, {0, 0}, {0, 0}, {50, 50}, {0, 0});
    // The panel's centre is 540 + 100, 960 + 100, so its lower left corner is 640 - 200, 1060 -
    // 200. The child is pinned there by its zero anchors and zero pivot.
    ExpectRect(UiGeometry::ScreenRect(corner), {440, 860, 50, 50});

    // Moving the transform moves the UI object (what position tweens do).
    panel->transform().localPosition.x += 10;
    ExpectRect(UiGeometry::ScreenRect(corner), {450, 860, 50, 50});

    // Scaling works about the pivot, here the panel's centre at 650,1060. The doubled panel
    // reaches 400 units each way, giving 250,660, and the child doubles in size while staying in
    // the corner.
    panel->transform().localScale = {2, 2, 1};
    ExpectRect(UiGeometry::ScreenRect(panel), {250, 660, 800, 800});
    ExpectRect(UiGeometry::ScreenRect(corner), {250, 660, 100, 100});

    // Changing anchors keeps the anchored position.
    panel->transform().localScale = Vec3::One();
    auto* rt = corner->GetComponent<RectTransform>();
    // The child's pivot is its lower left, so with both anchors at the upper right it sits just
    // outside the panel, starting at the panel's corner 450 + 400, 860 + 400.
    rt->SetAnchors({1, 1}, {1, 1});
    EXPECT_NEAR(rt->anchoredPosition().x, 0, 1e-3);
    ExpectRect(UiGeometry::ScreenRect(corner), {850, 1260, 50, 50});

    // Anchors are measured from the parent's rect, whatever the parent's pivot.
    auto* tab = GameObject::Create("Tab", canvas);
    RectTransform::Place(tab, {.5f, .5f}, {.5f, .5f}, {0, 0}, {200, 100}, {0, 1});
    // With the pivot at the upper left, the tab hangs down and right from 540,960. Its centre is
    // 640,910, which is where the dot must be centred; measuring from the pivot would put the dot
    // at 530,950.
    ExpectRect(UiGeometry::ScreenRect(tab), {540, 860, 200, 100});
    ExpectRect(UiGeometry::ScreenRect(Box(tab, "Dot", {0, 0}, {20, 20})), {630, 900, 20, 20});
}

// An object without its own rectangle must pass its parent's through, or stretched children below
// a plain grouping object would lose their size. The background gets the panel's 300x200, not the
// canvas's size.
TEST_F(Ui, ObjectWithoutRectTransformFillsItsParent) {
    auto* canvas = MakeCanvas();
    auto* panel = Box(canvas, "Panel", {0, 0}, {300, 200});
    auto* group = GameObject::Create("Group", panel);
    auto* bg = GameObject::Create("Bg", group);
    RectTransform::Stretch(bg);
    ExpectRect(UiGeometry::ScreenRect(bg), {390, 860, 300, 200});
}

// NaN needs its own case because it fails ordinary comparisons and can slip through a simple
// clamp. It must become 0.
TEST_F(Ui, FillAmountIsClampedToUnitRange) {
    const std::pair<float, float> cases[] = {
        {-0.5f, 0}, {0, 0}, {0.3f, 0.3f}, {1, 1}, {1.7f, 1}, {std::numeric_limits<float>::quiet_NaN(), 0}};
    Image im;
    for (auto [in, out] : cases) {
        im.SetFillAmount(in);
        EXPECT_FLOAT_EQ(im.fillAmount(), out) << in;
    }
}

// A tag goes only when its name is known and it is well formed: "<color=>" has no value and stays.
// In "1 <<b>2</b>" the first bracket is plain text and the scan still finds the tag right after
// it.
TEST_F(Ui, PlainTextStripsRichTagsOnly) {
    const std::pair<const char*, const char*> cases[] = {
        {"<b>Hi</b>", "Hi"},
        {"<color=#ff0000>5</color> coins", "5 coins"},
        {"<size=40><i>Big</i></size>", "Big"},
        {"<material=2>m</material>", "m"},
        {"x<quad material=1 size=20 x=0.1 y=0.1 width=0.5 height=0.5/>y", "xy"},
        {"a < b > c", "a < b > c"},
        {"<unknown>x</unknown>", "<unknown>x</unknown>"},
        {"<color=>x", "<color=>x"},
        {"1 <<b>2</b>", "1 <2"},
        {"unclosed <b", "unclosed <b"},
    };
    for (auto [in, out] : cases) EXPECT_EQ(Text::StripTags(in), out) << in;
    Text t;
    t.text = "<b>kept</b>";
    // Stripping happens on reading: the stored text keeps its tags, so switching richText off
    // brings them back in PlainText.
    EXPECT_EQ(t.text, "<b>kept</b>");
    EXPECT_EQ(t.PlainText(), "kept");
    t.richText = false;
    EXPECT_EQ(t.PlainText(), "<b>kept</b>");
}

TEST_F(Ui, VerticalAndHorizontalGroupsPlaceActiveChildren) {
    auto* canvas = MakeCanvas();
    auto* col = Box(canvas, "Col", {0, 0}, {400, 600});  // screen rect 340..740 x 660..1260
    auto* v = col->AddComponent<VerticalLayoutGroup>();
    // The first padding value is the left inset and the third the top one: A starts at 340 + 20,
    // and its lower edge is 1260 - 10 - 50 = 1200.
    v->padding = {20, 0, 10, 0};
    v->spacing = 5;
    auto* a = Box(col, "A", {0, 0}, {100, 50});
    auto* hidden = Box(col, "Hidden", {0, 0}, {100, 500});
    // An inactive child takes neither room nor spacing. B follows A directly, at 1200 - 5 - 60 =
    // 1135, and the preferred height counts two children and one gap.
    hidden->SetActive(false);
    auto* b = Box(col, "B", {0, 0}, {200, 60});
    v->Rebuild();
    ExpectRect(UiGeometry::ScreenRect(a), {360, 1200, 100, 50});
    ExpectRect(UiGeometry::ScreenRect(b), {360, 1135, 200, 60});
    EXPECT_NEAR(v->PreferredSize().y, 10 + 50 + 5 + 60, 1e-3);

    // Alignment moves the block without reversing the children: B stays last, now on the bottom
    // edge at 660, and A sits above it at 660 + 60 + 5 = 725. Each child is aligned right by its
    // own width.
    v->childAlignment = TextAnchor::LowerRight;
    v->Rebuild();
    ExpectRect(UiGeometry::ScreenRect(b), {540, 660, 200, 60});
    ExpectRect(UiGeometry::ScreenRect(a), {640, 725, 100, 50});

    auto* row = Box(canvas, "Row", {0, 0}, {500, 100});  // 290..790 x 910..1010
    auto* h = row->AddComponent<HorizontalLayoutGroup>();
    h->spacing = 10;
    h->childAlignment = TextAnchor::MiddleCenter;
    auto* x = Box(row, "X", {0, 0}, {100, 40});
    auto* y = Box(row, "Y", {0, 0}, {150, 80});
    h->Rebuild();
    // Block of 260 centred: starts at 290 + 120.
    ExpectRect(UiGeometry::ScreenRect(x), {410, 940, 100, 40});
    // Y follows X and the gap, 410 + 100 + 10. Across the row each child is centred by its own
    // height, so Y starts at 960 - 40 and X at 960 - 20.
    ExpectRect(UiGeometry::ScreenRect(y), {520, 920, 150, 80});
}

// Cells fill from the upper left, row by row, and the children lose their own 10x10 size. The
// first cell's lower edge is 1160 - 15 - 80 = 1065, and the second row lies 80 + 20 lower.
TEST_F(Ui, GridFillsRowsAndResizesChildrenToCells) {
    auto* canvas = MakeCanvas();
    auto* grid = Box(canvas, "Grid", {0, 0}, {400, 400});  // 340..740 x 760..1160
    auto* g = grid->AddComponent<GridLayoutGroup>();
    g->cellSize = {100, 80};
    g->spacing = {10, 20};
    g->padding = {5, 0, 15, 0};
    g->constraint = GridConstraint::FixedColumnCount;
    g->constraintCount = 2;
    std::vector<GameObject*> cells;
    for (int i = 0; i < 3; ++i) cells.push_back(Box(grid, "C" + std::to_string(i), {0, 0}, {10, 10}));
    g->Rebuild();
    ExpectRect(UiGeometry::ScreenRect(cells[0]), {345, 1065, 100, 80});
    ExpectRect(UiGeometry::ScreenRect(cells[1]), {455, 1065, 100, 80});
    ExpectRect(UiGeometry::ScreenRect(cells[2]), {345, 965, 100, 80});

    // The fixed count of 2 no longer applies. The third cell joins the first row at 345 + 2 * 110
    // = 565.
    g->constraint = GridConstraint::Flexible;  // (395 + 10) / 110 = 3 columns
    g->Rebuild();
    ExpectRect(UiGeometry::ScreenRect(cells[2]), {565, 1065, 100, 80});
}

// No test code calls Rebuild here; running a frame must be enough. B rises from the second place
// to the first once A is hidden.
TEST_F(Ui, LayoutFollowsChangesEachLateUpdate) {
    auto* canvas = MakeCanvas();
    auto* col = Box(canvas, "Col", {0, 0}, {400, 600});
    col->AddComponent<VerticalLayoutGroup>();
    auto* a = Box(col, "A", {0, 0}, {100, 50});
    auto* b = Box(col, "B", {0, 0}, {100, 50});
    Frames(1);
    EXPECT_NEAR(UiGeometry::ScreenRect(b).y, 1260 - 100, 1e-3);
    a->SetActive(false);
    Frames(1);
    EXPECT_NEAR(UiGeometry::ScreenRect(b).y, 1260 - 50, 1e-3);
}

TEST_F(Ui, TogglesOfAGroupKeepExactlyOneOn) {
    auto* canvas = MakeCanvas();
    auto* group = canvas->AddComponent<ToggleGroup>();
    std::vector<Toggle*> t;
    std::vector<std::string> events;
    for (int i = 0; i < 3; ++i) {
        auto* box = Box(canvas, "T" + std::to_string(i), {-100.0f + 100.0f * static_cast<float>(i), 0}, {80, 80});
        box->AddComponent<Image>();
        auto* tg = box->AddComponent<Toggle>();
        // The starting state is set silently and the listener is added last, so the events list
        // holds nothing from the setup. The listener copies i because the loop variable changes,
        // but refers to events.
        tg->SetIsOnWithoutNotify(i == 0);
        tg->SetGroup(group);
        tg->onValueChanged.AddListener([&events, i](bool on) { events.push_back(std::to_string(i) + (on ? "+" : "-")); });
        t.push_back(tg);
    }
    // A failed assertion leaves only this lambda, not the whole test. The frame after the tap lets
    // the input be handled before the checks.
    auto tap = [&](Toggle* toggle) {
        ASSERT_TRUE(Input::Tap(toggle->gameObject()));
        Frames(1);
    };
    tap(t[2]);
    // The toggle that goes off reports before the one that comes on.
    EXPECT_EQ(events, (std::vector<std::string>{"0-", "2+"}));
    EXPECT_TRUE(t[2]->isOn());
    EXPECT_FALSE(t[0]->isOn());
    events.clear();
    tap(t[2]);  // the last one on cannot be switched off
    EXPECT_TRUE(t[2]->isOn());
    EXPECT_TRUE(events.empty());
    group->allowSwitchOff = true;
    tap(t[2]);
    EXPECT_FALSE(group->AnyTogglesOn());
    EXPECT_EQ(events, (std::vector<std::string>{"2-"}));
}

// The mark's enabled flag follows the toggle's state in both directions. Without a group, nothing
// stops the toggle from being off.
TEST_F(Ui, ToggleGraphicShowsTheState) {
    auto* canvas = MakeCanvas();
    auto* tg = Box(canvas, "T", {0, 0}, {10, 10})->AddComponent<Toggle>();
    auto* mark = Box(tg->gameObject(), "Check", {0, 0}, {10, 10})->AddComponent<Image>();
    tg->graphic = mark;
    tg->SetIsOn(false);
    EXPECT_FALSE(mark->enabled());
    tg->SetIsOn(true);
    EXPECT_TRUE(mark->enabled());
}

TEST_F(Ui, SliderClampsRoundsAndNotifiesOnChange) {
    auto* canvas = MakeCanvas();
    auto* s = Box(canvas, "S", {0, 0}, {200, 20})->AddComponent<Slider>();
    std::vector<float> seen;
    s->onValueChanged.AddListener([&](float v) { seen.push_back(v); });
    // The slider starts below 10, so narrowing the range changes its value and sends the first
    // event, not just SetValue.
    s->SetRange(10, 20);
    EXPECT_FLOAT_EQ(s->value(), 10);  // clamped up into the range
    s->SetValue(25);
    EXPECT_FLOAT_EQ(s->value(), 20);
    s->SetValue(20);  // unchanged: no event
    // A quarter of the way from 10 to 20 is 12.5. After rounding to 13 the normalized value is
    // read from the rounded value, (13 - 10) / 10 = 0.3.
    s->SetNormalizedValue(0.25f);
    EXPECT_FLOAT_EQ(s->value(), 12.5f);
    s->SetWholeNumbers(true);
    EXPECT_FLOAT_EQ(s->value(), 13);  // 12.5 rounds to the nearest whole number away from zero
    EXPECT_FLOAT_EQ(s->normalizedValue(), 0.3f);
    EXPECT_EQ(seen, (std::vector<float>{10, 20, 12.5f, 13}));
    s->SetValueWithoutNotify(11);
    EXPECT_EQ(seen.size(), 4u);
}

TEST_F(Ui, SliderDrivesFillAndHandle) {
    auto* canvas = MakeCanvas();
    auto* slider = Box(canvas, "S", {0, 0}, {200, 20});
    slider->AddComponent<Image>();  // the track takes the press
    auto* s = slider->AddComponent<Slider>();
    auto* fill = GameObject::Create("Fill", slider);
    // The fill has no width of its own, so the width of 100 checked below, half of the 200 track,
    // must come from the slider.
    s->fillRect = RectTransform::Place(fill, {0, 0}, {0, 1}, {0, 0}, {0, 0});
    s->SetValue(0.5f);
    ExpectRect(UiGeometry::ScreenRect(fill), {440, 950, 100, 20});
    // The press is queued and takes effect in the next frame. The track starts at 440, so 150 /
    // 200 gives 0.75. The matching release keeps the pointer from staying down.
    Input::PushPointer(PointerPhase::Down, {440 + 150, 955});  // three quarters along the track
    Frames(1);
    EXPECT_NEAR(s->value(), 0.75f, 1e-5);
    Input::PushPointer(PointerPhase::Up, {440 + 150, 955});
    Frames(1);
}

// Content of 1000 in a view of 400 leaves 600 to scroll. Vertically 1 means the top, with the
// content's lower edge at 160, and 0 the bottom, with it at 760.
TEST_F(Ui, ScrollRectPositionAndClampedDrag) {
    auto* canvas = MakeCanvas();
    auto* view = Box(canvas, "View", {0, 0}, {400, 400});  // 340..740 x 760..1160
    auto* sr = view->AddComponent<ScrollRect>();
    auto* content = GameObject::Create("Content", view);
    // Taller than the view, top edges aligned: at the top.
    sr->content = RectTransform::Place(content, {0, 1}, {1, 1}, {0, 0}, {0, 1000}, {0.5f, 1});
    sr->horizontal = false;
    EXPECT_NEAR(sr->normalizedPosition().y, 1, 1e-4);
    EXPECT_FLOAT_EQ(sr->normalizedPosition().x, 0);  // fits across
    sr->SetVerticalNormalizedPosition(0);
    EXPECT_NEAR(UiGeometry::ScreenRect(content).y, 760, 1e-3);
    sr->OnDrag({50, 300});  // up past the bottom edge: clamped; x does not scroll
    EXPECT_NEAR(UiGeometry::ScreenRect(content).y, 760, 1e-3);
    EXPECT_NEAR(UiGeometry::ScreenRect(content).x, 340, 1e-3);
    // From the bottom, dragging down by 300 covers half of the 600 scroll range. The huge drag
    // after it must stop at the top.
    sr->OnDrag({0, -300});
    EXPECT_NEAR(sr->normalizedPosition().y, 0.5f, 1e-4);
    sr->OnDrag({0, -10000});
    EXPECT_NEAR(sr->normalizedPosition().y, 1, 1e-4);
}

// The canvases and sprites are created out of drawing order, so the expected list can come only
// from sorting. Within a canvas a parent is drawn before its child.
TEST_F(Ui, RenderListOrder) {
    // World sprites by sorting order, then far z first; then screen canvases by sorting order.
    auto sprite = [](const std::string& name, int order, float z) {
        auto* g = GameObject::Create(name);
        g->transform().localPosition = {0, 0, z};
        auto* sr = g->AddComponent<SpriteRenderer>();
        sr->sprite = name;
        sr->sortingOrder = order;
        return g;
    };
    sprite("Front", 1, 0);
    sprite("Near", 0, -1);
    sprite("Far", 0, 2)->AddComponent<StateName>();
    auto* top = MakeCanvas("Top", 5);
    auto* low = MakeCanvas("Low", 1);
    for (auto* c : {top, low}) {
        auto* panel = Box(c, c->name() + "Panel", {0, 0}, {100, 100});
        panel->AddComponent<Image>();
        auto* label = Box(panel, c->name() + "Text", {0, 0}, {100, 100})->AddComponent<Text>();
        label->text = "<b>go</b>";
    }
    // Three ways to be left out of the list: a disabled image, an inactive object and a fill of
    // zero. BuildAll brings back just the last one, hence the size plus one.
    auto* off = Box(low, "Off", {0, 0}, {10, 10});
    off->AddComponent<Image>()->SetEnabled(false);
    auto* gone = Box(low, "Gone", {0, 0}, {10, 10});
    gone->AddComponent<Image>();
    gone->SetActive(false);
    auto* empty = Box(low, "EmptyFill", {0, 0}, {10, 10})->AddComponent<Image>();
    empty->type = ImageType::Filled;
    empty->SetFillAmount(0);

    const auto list = RenderList::Build(world());
    EXPECT_EQ(Labels(list), (std::vector<std::string>{"Far", "Near", "Front", "Far", "LowPanel", "LowText",
                                                      "TopPanel", "TopText"}));
    EXPECT_EQ(list[3].kind, Drawable::Kind::Label);  // captions over the world, under the canvases
    EXPECT_EQ(list[3].text, "Idle");
    EXPECT_EQ(list[5].text, "go");
    EXPECT_TRUE(list[0].world);
    EXPECT_FALSE(list[4].world);
    ExpectRect(list[0].rect, {490, 910, 100, 100});  // 1 world unit = 100 screen units
    EXPECT_EQ(RenderList::BuildAll(world()).size(), list.size() + 1);  // the empty fill
}

// Group alphas multiply down the tree with the image's own: 0.5 * 0.5 * 0.8 = 0.2. The hidden mask
// graphic still clips: Inner spans 590..790, past the popup's right edge at 640, and its clip is
// the popup's rectangle.
TEST_F(Ui, EffectiveAlphaMaskAndDisabledTint) {
    auto* canvas = MakeCanvas();
    auto* popup = Box(canvas, "Popup", {0, 0}, {200, 200});
    popup->AddComponent<CanvasGroup>()->alpha = 0.5f;
    popup->AddComponent<Mask>()->showMaskGraphic = false;
    popup->AddComponent<Image>();
    auto* inner = Box(popup, "Inner", {150, 0}, {200, 100});
    inner->AddComponent<CanvasGroup>()->alpha = 0.5f;
    auto* im = inner->AddComponent<Image>();
    im->color.a = 0.8f;
    auto* btn = Box(canvas, "Btn", {0, 0}, {10, 10});
    btn->AddComponent<Image>();
    btn->AddComponent<Button>()->interactable = false;

    const auto list = RenderList::Build(world());
    ASSERT_EQ(Labels(list), (std::vector<std::string>{"Inner", "Btn"}));  // the mask graphic is hidden
    EXPECT_FLOAT_EQ(list[0].color.a, 0.2f);
    ASSERT_TRUE(list[0].clip.has_value());
    ExpectRect(*list[0].clip, {440, 860, 200, 200});
    // Checks only that a non-interactable button is dimmed and more transparent, leaving the exact
    // tint free.
    EXPECT_LT(list[1].color.a, 1.f);
    EXPECT_LT(list[1].color.r, 1.f);
}

// Disabled components are still listed, marked (off), while inactive objects are left out. Texts
// appear without their tags, and each level of the tree is indented by two more spaces.
TEST_F(Ui, TreeDumpListsActiveObjectsWithKindsSpritesAndTexts) {
    auto* canvas = MakeCanvas();
    auto* btn = Box(canvas, "PlayBtn", {0, 0}, {10, 10});
    btn->AddComponent<Image>()->sprite = "btn_play";
    btn->AddComponent<Button>()->SetEnabled(false);
    Box(btn, "Label", {0, 0}, {10, 10})->AddComponent<Text>()->text = "<b>Play</b>";
    Box(canvas, "Hidden", {0, 0}, {10, 10})->SetActive(false);
    EXPECT_EQ(TreeDump::Dump(*canvas),
              "Canvas [Canvas RectTransform] @ 0,0 1080x1920\n"
              "  PlayBtn [RectTransform Image:\"btn_play\" Button(off)] @ 535,955 10x10\n"
              "    Label [RectTransform Text:\"Play\"] @ 535,955 10x10\n");
    // A dump of the world puts the objects under a scene heading, so the canvas is one level
    // deeper than in the dump of the canvas alone.
    EXPECT_NE(TreeDump::Dump(world()).find("Scene Default\n  Canvas"), std::string::npos);
}

TEST_F(Ui, FadeFillAndMoveTweensReachTheirEndsAndSurviveARemovedComponent) {
    auto* canvas = MakeCanvas();
    auto* g = Box(canvas, "Bar", {0, 0}, {100, 10});
    auto* im = g->AddComponent<Image>();
    im->type = ImageType::Filled;
    auto* group = g->AddComponent<CanvasGroup>();
    UiTweens::Fade(im, 0.25f, 0.5f);
    UiTweens::Fade(group, 0, 0.5f);
    UiTweens::Fill(im, 2, 0.5f);  // clamped by the image
    UiTweens::AnchorPos(g->GetComponent<RectTransform>(), {30, 40}, 0.5f);
    // Running past the 0.5 second duration checks that the tweens land on their end values instead
    // of stopping short or overshooting.
    Seconds(0.6);
    EXPECT_FLOAT_EQ(im->color.a, 0.25f);
    EXPECT_FLOAT_EQ(group->alpha, 0);
    EXPECT_FLOAT_EQ(im->fillAmount(), 1);
    EXPECT_NEAR(g->GetComponent<RectTransform>()->anchoredPosition().x, 30, 1e-4);

    UiTweens::Fill(im, 0, 1);
    // The image goes while its one-second fill is still pending, and the wait outlasts that tween.
    // The check then asks the surviving object, since im must not be used any more.
    Destroy(im);
    Seconds(1.1);  // steps after the image is gone touch nothing
    EXPECT_EQ(g->GetComponent<Image>(), nullptr);
}
