// Filled pictures on the screen, read back from a capture of the window back end (SDL's offscreen
// driver) drawing a fixture picture, a plain square: each fill method shows the part its origin,
// direction and amount say, and nothing of the rest. A broken picture falls back to the labelled
// rectangle. A picture over the whole window replaces the clear; one that leaves a margin does not;
// full-width bands replace it where they lie, edges between pixels included.
#include "engine/Assets.h"
#include "engine/Files.h"
#include "engine/render/SdlBackend.h"
#include "engine/render/Shapes.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "tests/app/PngImage.h"
#include "tests/support/EngineFixture.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

namespace {

using namespace engine;

struct Fill {
    const char* name;
    FillMethod method;
    int origin;
    bool clockwise;
    float amount;
    // Which of the 3 x 3 parts of the square (row 0 at the top, column 0 at the left) show.
    const char* parts;
};

// Each case in a 360 x 360 cell of a 3 x 4 grid of cells on the reference screen. Parts: 'X' shows,
// '.' does not, '?' lies on the edge of the fill.
const Fill kFills[] = {
    {"left half", FillMethod::Horizontal, 0, true, 0.5f, "X.." "X.." "X.."},
    {"right third", FillMethod::Horizontal, 1, true, 0.34f, "..X" "..X" "..X"},
    {"bottom third", FillMethod::Vertical, 0, true, 0.34f, "..." "..." "XXX"},
    {"top two thirds", FillMethod::Vertical, 1, true, 0.67f, "XXX" "XXX" "..."},
    {"radial 360 from the top, clockwise", FillMethod::Radial360, 2, true, 0.3f, ".?X" ".?X" "..."},
    {"radial 360 from the top, counter-clockwise", FillMethod::Radial360, 2, false, 0.3f, "X?." "X?." "..."},
    {"radial 360 from the bottom, clockwise, half", FillMethod::Radial360, 0, true, 0.5f, "X?." "X?." "X?."},
    {"radial 180 from the bottom, clockwise, half", FillMethod::Radial180, 0, true, 0.5f, "X?." "X?." "X?."},
    {"radial 90 from the bottom-left, clockwise", FillMethod::Radial90, 0, true, 0.3f, "X.." "X.." "..."},
    {"radial 90 from the top-right, counter-clockwise", FillMethod::Radial90, 2, false, 0.3f, "XX." "..." "..."},
    {"whole", FillMethod::Radial360, 0, true, 1.f, "XXX" "XXX" "XXX"},
    {"empty", FillMethod::Horizontal, 0, true, 0.f, "..." "..." "..."},
};

class FillPixels : public testsupport::EngineTest {
protected:
    FillPixels() {
        const auto sprites = data.path() / "assets" / "Sprites";
        std::filesystem::create_directories(sprites);
        std::ofstream(sprites / "fill_square.svg")
            << R"(<svg xmlns="http://www.w3.org/2000/svg" width="360" height="360"><rect width="360" height="360" fill="#ff0000"/></svg>)";
        std::ofstream(sprites / "fill_blue.svg")
            << R"(<svg xmlns="http://www.w3.org/2000/svg" width="360" height="360"><rect width="360" height="360" fill="#0000ff"/></svg>)";
        std::ofstream(sprites / "broken.svg") << "<svg width=\"10\" height=\"10\"";  // never closed
        // Left half red, right half green; a red middle in a half-transparent green rim 60 wide; a
        // half-transparent black shade.
        std::ofstream(sprites / "halves.svg") << R"(<svg xmlns="http://www.w3.org/2000/svg" width="400" height="400">)"
                                                 R"(<rect width="200" height="400" fill="#ff0000"/><rect x="200" width="200" height="400" fill="#00ff00"/></svg>)";
        std::ofstream(sprites / "rimmed.svg") << R"(<svg xmlns="http://www.w3.org/2000/svg" width="400" height="400">)"
                                                 R"(<rect width="400" height="400" fill="#00ff00" fill-opacity="0.5"/><rect x="60" y="60" width="280" height="280" fill="#ff0000"/></svg>)";
        // A red middle with a yellow band in a half-transparent green rim.
        std::ofstream(sprites / "banded.svg") << R"(<svg xmlns="http://www.w3.org/2000/svg" width="400" height="400">)"
                                                 R"(<rect width="400" height="400" fill="#00ff00" fill-opacity="0.5"/><rect x="40" y="40" width="320" height="320" fill="#ff0000"/>)"
                                                 R"(<rect x="280" y="40" width="80" height="320" fill="#ffff00"/></svg>)";
        std::ofstream(sprites / "shade.svg") << R"(<svg xmlns="http://www.w3.org/2000/svg" width="54" height="96">)"
                                                R"(<rect width="54" height="96" fill="#000000" fill-opacity="0.5"/></svg>)";
        // A shade of whole pixels at this scale (27 x 48): one colour, drawn as a fill.
        std::ofstream(sprites / "veil.svg") << R"(<svg xmlns="http://www.w3.org/2000/svg" width="108" height="192">)"
                                               R"(<rect width="108" height="192" fill="#000000" fill-opacity="0.5"/></svg>)";
        // Red and green stripes 5 pixels wide at this scale, and a small two-coloured dot.
        {
            std::ofstream stripes(sprites / "stripes.svg");
            stripes << R"(<svg xmlns="http://www.w3.org/2000/svg" width="400" height="400"><rect width="400" height="400" fill="#00ff00"/>)";
            for (int x = 0; x < 400; x += 40) stripes << R"(<rect x=")" << x << R"(" width="20" height="400" fill="#ff0000"/>)";
            stripes << "</svg>";
        }
        std::ofstream(sprites / "dot.svg") << R"(<svg xmlns="http://www.w3.org/2000/svg" width="40" height="40">)"
                                              R"(<rect width="40" height="40" fill="#ffff00"/><rect width="20" height="40" fill="#ff00ff"/></svg>)";
        Assets::SetRoot(data.path() / "assets");
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        backend_ = std::move(SdlBackend::Open(0.5f).backend);  // 270 x 480: a reference unit is a quarter pixel
        if (backend_) world().AddSystem(FramePhase::Render, backend_.get());
    }
    ~FillPixels() override {
        if (backend_) world().RemoveSystem(backend_.get());
        backend_.reset();
        unsetenv("SDL_VIDEODRIVER");
        Assets::SetRoot("");
    }
    // A screen canvas, with an image of sprite stretched over the whole window.
    GameObject* Backdrop(const char* sprite) {
        canvas_ = GameObject::Create("Canvas");
        canvas_->AddComponent<Canvas>();
        RectTransform::Stretch(canvas_);
        GameObject* backdrop = GameObject::Create("Backdrop", canvas_);
        RectTransform::Stretch(backdrop);
        backdrop->AddComponent<Image>()->sprite = sprite;
        return backdrop;
    }
    // An image of sprite on the canvas, anchored to its lower left corner, at `at`, of size `size`.
    GameObject* Picture(const char* sprite, Vec2 at, Vec2 size) {
        GameObject* g = GameObject::Create(sprite, canvas_);
        RectTransform::Place(g, {0, 0}, {0, 0}, at, size);
        g->AddComponent<Image>()->sprite = sprite;
        return g;
    }
    // The next frame, as written to the file name.
    std::optional<apptest::PngImage> Capture(const char* name) {
        const auto file = data.path() / name;
        backend_->CaptureNextFrame(file);
        world().Advance(1);
        EXPECT_EQ(backend_->captureResult(), std::optional<bool>(true));
        return apptest::PngImage::Load(file);
    }
    static bool IsRed(const Color& c) { return c.r > 0.9f && c.g < 0.1f && c.b < 0.1f; }
    static bool IsCleared(const Color& c) { return c.r < 0.2f && c.g < 0.2f && c.b < 0.2f; }

    std::unique_ptr<SdlBackend> backend_;
    GameObject* canvas_ = nullptr;
};

}  // namespace

TEST_F(FillPixels, EachFillShowsThePartItsMethodOriginAndDirectionSay) {
    if (!backend_) GTEST_SKIP() << "SDL's offscreen video driver is not available";
    GameObject* canvas = GameObject::Create("Canvas");
    canvas->AddComponent<Canvas>();
    RectTransform::Stretch(canvas);
    for (size_t i = 0; i < std::size(kFills); ++i) {
        const auto& f = kFills[i];
        GameObject* obj = GameObject::Create(f.name, canvas);
        const float x = 180 + 360 * static_cast<float>(i % 3), y = 1920 - 180 - 360 * static_cast<float>(i / 3);
        RectTransform::Place(obj, {0, 0}, {0, 0}, {x, y}, {300, 300});
        auto* image = obj->AddComponent<Image>();
        image->sprite = "fill_square";
        image->type = ImageType::Filled;
        image->fillMethod = f.method;
        image->fillOrigin = f.origin;
        image->fillClockwise = f.clockwise;
        image->SetFillAmount(f.amount);
    }
    const auto file = data.path() / "fills.png";
    backend_->CaptureNextFrame(file);
    world().Advance(1);
    ASSERT_EQ(backend_->captureResult(), std::optional<bool>(true));
    std::string why;
    const auto shot = apptest::PngImage::Load(file, &why);
    ASSERT_TRUE(shot) << why;
    EXPECT_EQ(backend_->spriteStats().pictures, 1);  // rasterised once, drawn twelve times

    for (size_t i = 0; i < std::size(kFills); ++i) {
        const auto& f = kFills[i];
        // The centre of each ninth of the 300 x 300 square, in window pixels.
        const float left = 30 + 360 * static_cast<float>(i % 3), top = 30 + 360 * static_cast<float>(i / 3);
        for (int row = 0; row < 3; ++row)
            for (int col = 0; col < 3; ++col) {
                const int px = static_cast<int>((left + 50 + 100 * col) / 4), py = static_cast<int>((top + 50 + 100 * row) / 4);
                const char want = f.parts[row * 3 + col];
                if (want == '?') continue;
                const Color c = shot->At(px, py);
                const bool red = c.r > 0.9f && c.g < 0.1f && c.b < 0.1f;
                EXPECT_EQ(red, want == 'X') << f.name << ", part row " << row << " column " << col;
            }
    }
}

TEST_F(FillPixels, ABrokenPictureIsDrawnAsItsLabelledRectangle) {
    if (!backend_) GTEST_SKIP() << "SDL's offscreen video driver is not available";
    GameObject* canvas = GameObject::Create("Canvas");
    canvas->AddComponent<Canvas>();
    RectTransform::Stretch(canvas);
    GameObject* obj = GameObject::Create("Broken", canvas);
    RectTransform::Place(obj, {0, 0}, {0, 0}, {540, 960}, {400, 400});
    obj->AddComponent<Image>()->sprite = "broken";
    const auto file = data.path() / "broken.png";
    backend_->CaptureNextFrame(file);
    world().Advance(1);
    ASSERT_EQ(backend_->captureResult(), std::optional<bool>(true));
    const auto shot = apptest::PngImage::Load(file);
    ASSERT_TRUE(shot);
    EXPECT_EQ(backend_->spriteStats().broken, 1);
    EXPECT_EQ(backend_->spriteStats().pictures, 0);
    const Color want = Shapes::SpriteColor("broken");
    const Color c = shot->At(135 - 40, 240 + 40);  // inside the rectangle, clear of the label
    EXPECT_NEAR(c.r, want.r, 0.02f);
    EXPECT_NEAR(c.g, want.g, 0.02f);
    EXPECT_NEAR(c.b, want.b, 0.02f);
}

TEST_F(FillPixels, OnlyABackdropOverTheWholeWindowStandsInForTheClear) {
    if (!backend_) GTEST_SKIP() << "SDL's offscreen video driver is not available";
    GameObject* backdrop = Backdrop("fill_square");
    const auto whole = Capture("whole.png");
    ASSERT_TRUE(whole);
    for (const auto& [x, y] : {std::pair{0, 0}, {269, 0}, {0, 479}, {269, 479}, {135, 240}})
        EXPECT_TRUE(IsRed(whole->At(x, y))) << x << "," << y;

    // 10 pixels short of every edge: the margin is cleared, not left from the frame before.
    RectTransform::Place(backdrop, {0, 0}, {0, 0}, {540, 960}, {1000, 1840});
    const auto framed = Capture("framed.png");
    ASSERT_TRUE(framed);
    EXPECT_TRUE(IsRed(framed->At(135, 240)));
    for (const auto& [x, y] : {std::pair{2, 2}, {267, 2}, {2, 477}, {267, 477}})
        EXPECT_TRUE(IsCleared(framed->At(x, y))) << x << "," << y;
}

TEST_F(FillPixels, FullWidthBandsStandInForTheClearOnlyWhereTheyLie) {
    if (!backend_) GTEST_SKIP() << "SDL's offscreen video driver is not available";
    GameObject* backdrop = Backdrop("fill_blue");
    auto band = [&](const char* name) {
        GameObject* b = GameObject::Create(name, canvas_);
        b->AddComponent<Image>()->sprite = "fill_square";
        return b;
    };
    GameObject* top = band("Top");
    GameObject* bottom = band("Bottom");
    // A band over the reference rows [from, to) (y up), across the whole width.
    auto place = [](GameObject* b, float from, float to) {
        RectTransform::Place(b, {0, 0}, {0, 0}, {540, (from + to) / 2}, {1080, to - from});
    };

    // A frame of the blue window (the bands off screen), then one of the two bands alone over the
    // reference rows given: what shows where they leave a gap must be cleared, never that blue.
    auto bandsAfterBlue = [&](const char* name, std::pair<float, float> high, std::pair<float, float> low) {
        backdrop->SetActive(true);
        place(top, 1920, 1930);
        place(bottom, -20, -10);
        EXPECT_TRUE(Capture("blue.png"));
        backdrop->SetActive(false);
        place(top, high.first, high.second);
        place(bottom, low.first, low.second);
        return Capture(name);
    };

    // A gap between pixel rows 229.75 and 242.5 is cleared.
    const auto gap = bandsAfterBlue("gap.png", {1001, 1920}, {0, 950});
    ASSERT_TRUE(gap);
    for (int x : {0, 135, 269})
        for (int y = 0; y < 480; ++y) {
            const Color c = gap->At(x, y);
            // Rows a pixel inside a band are red, the gap's inside is cleared; a row at an edge
            // between pixels (or the band's last, which a renderer may round away) is either.
            if (y < 229 || (y > 243 && y < 479)) EXPECT_TRUE(IsRed(c)) << x << "," << y;
            else if (y > 230 && y < 242) EXPECT_TRUE(IsCleared(c)) << x << "," << y;
            else EXPECT_TRUE(IsRed(c) || IsCleared(c)) << x << "," << y;
        }

    // Overlapping bands, their edges between pixels, cover every row.
    const auto covered = bandsAfterBlue("covered.png", {900.5f, 1919.5f}, {0.5f, 950.5f});
    ASSERT_TRUE(covered);
    for (int x : {0, 135, 269})
        for (int y = 1; y < 479; ++y) EXPECT_TRUE(IsRed(covered->At(x, y))) << x << "," << y;
    for (int x : {0, 135, 269})
        for (int y : {0, 479}) EXPECT_TRUE(IsRed(covered->At(x, y)) || IsCleared(covered->At(x, y))) << x << "," << y;
}

// SDL's software renderer copies each upright picture only where it shows: cut to the window,
// around what opaque pictures drawn later cover, a fully covered middle without blending and a
// picture of one colour as a fill. What the frame shows stays what drawing everything would show.
TEST_F(FillPixels, PicturesShowTheSameWhereverOnlyTheirVisiblePartsAreDrawn) {
    if (!backend_) GTEST_SKIP() << "SDL's offscreen video driver is not available";
    GameObject* backdrop = Backdrop("fill_blue");
    // Hanging 100 units off the left edge: its red half shows 100 units, then its green half.
    Picture("halves", {100, 1600}, {400, 400});
    // Over the blue backdrop: the rim is blended, the middle red.
    Picture("rimmed", {700, 1600}, {400, 400});
    // A red square under an opaque picture drawn later, and the shade over a third of the window.
    GameObject* hidden = Picture("fill_square", {540, 700}, {300, 300});
    Picture("fill_blue", {540, 700}, {500, 500});
    Picture("shade", {540, 320}, {1080, 640});
    // Stretched from its own 400 x 400 to 600 x 200.
    Picture("rimmed", {540, 1290}, {600, 200});
    // Its middle of two colours, stretched to 300 x 220.
    Picture("banded", {900, 1070}, {300, 220});

    const auto shot = Capture("visible.png");
    ASSERT_TRUE(shot);
    auto px = [](float x, float yUp) { return std::pair{static_cast<int>(x / 4), static_cast<int>((1920 - yUp) / 4)}; };
    struct Probe {
        const char* what;
        Vec2 at;  // reference units, y up
        Color want;
    };
    const Probe probes[] = {
        {"the red half's visible part", {50, 1600}, {1, 0, 0, 1}},
        {"the green half", {200, 1600}, {0, 1, 0, 1}},
        {"the rim over blue", {530, 1600}, {0, 0.5f, 0.5f, 1}},
        {"the opaque middle", {700, 1600}, {1, 0, 0, 1}},
        {"the stretched picture's rim over blue", {260, 1290}, {0, 0.5f, 0.5f, 1}},
        {"the stretched picture's middle", {540, 1290}, {1, 0, 0, 1}},
        {"the red of a middle of two colours", {862, 1070}, {1, 0, 0, 1}},
        {"its yellow", {990, 1070}, {1, 1, 0, 1}},
        {"the picture over the hidden square", {540, 700}, {0, 0, 1, 1}},
        {"the shade over blue", {540, 200}, {0, 0, 0.5f, 1}},
        {"the backdrop", {540, 1100}, {0, 0, 1, 1}},
    };
    for (const auto& p : probes) {
        const auto [x, y] = px(p.at.x, p.at.y);
        const Color c = shot->At(x, y);
        EXPECT_NEAR(c.r, p.want.r, 0.03f) << p.what;
        EXPECT_NEAR(c.g, p.want.g, 0.03f) << p.what;
        EXPECT_NEAR(c.b, p.want.b, 0.03f) << p.what;
    }

    const auto stats = backend_->frameStats();
    if (stats.pixels == 0) GTEST_SKIP() << "not SDL's software renderer";
    // The hidden square costs nothing, and nothing is drawn twice under an opaque picture: the
    // backdrop, the pictures over it and the shade's third of the window, twice where the shade
    // is stretched from its own 14 x 24 pixels into a scratch picture before it is blended.
    EXPECT_LT(stats.pixels, 270 * 480 + 2 * 270 * 160 + 2 * 100 * 100) << stats.pixels;
    hidden->SetActive(false);
    world().Advance(1);
    EXPECT_EQ(backend_->frameStats().pixels, stats.pixels);
    (void)backdrop;
}

// Translucent shades laid one straight over another (a picture of one colour, then a plain tinted
// rectangle) darken as each would in turn; a shade with a picture between it and the next does too.
TEST_F(FillPixels, ShadesOneOverAnotherBlendInTurn) {
    if (!backend_) GTEST_SKIP() << "SDL's offscreen video driver is not available";
    Backdrop("fill_blue");
    auto tint = [&](Vec2 at, Vec2 size, Color c) {
        GameObject* g = GameObject::Create("Tint", canvas_);
        RectTransform::Place(g, {0, 0}, {0, 0}, at, size);
        g->AddComponent<Image>()->color = c;
    };
    // The left half: the veil, then red at half strength straight over it. The right half: the
    // veil, a small red square, then the red shade.
    Picture("veil", {270, 960}, {540, 1920});
    tint({270, 960}, {540, 1920}, {1, 0, 0, 0.5f});
    Picture("veil", {810, 960}, {540, 1920});
    Picture("fill_square", {810, 200}, {100, 100});
    tint({810, 960}, {540, 1920}, {1, 0, 0, 0.5f});
    const auto shot = Capture("shades.png");
    ASSERT_TRUE(shot);
    for (int x : {67, 202}) {
        const Color c = shot->At(x, 240);
        EXPECT_NEAR(c.r, 0.5f, 0.01f) << x;
        EXPECT_NEAR(c.g, 0.f, 0.01f) << x;
        EXPECT_NEAR(c.b, 0.25f, 0.01f) << x;
    }
}

// Letters show in their text's colour and alpha, however the back end tints them.
TEST_F(FillPixels, ATextShowsInItsColour) {
    if (!backend_) GTEST_SKIP() << "SDL's offscreen video driver is not available";
    Backdrop("fill_blue");
    const struct {
        Color color;
        Color want;  // over the blue backdrop
    } cases[] = {
        {{1, 0, 0, 1}, {1, 0, 0, 1}},
        {{0, 1, 0, 0.5f}, {0, 0.5f, 0.5f, 1}},
    };
    for (size_t i = 0; i < std::size(cases); ++i) {
        GameObject* g = GameObject::Create("Block", canvas_);
        RectTransform::Place(g, {0, 0}, {0, 0}, {270 + 540 * static_cast<float>(i), 960}, {400, 400});
        auto* t = g->AddComponent<Text>();
        t->text = "\u2588";  // a full block: its middle is solid ink
        t->fontSize = 300;
        t->color = cases[i].color;
    }
    const auto shot = Capture("ink.png");
    ASSERT_TRUE(shot);
    for (size_t i = 0; i < std::size(cases); ++i) {
        const Color c = shot->At(static_cast<int>((270 + 540 * i) / 4), 240);
        EXPECT_NEAR(c.r, cases[i].want.r, 0.03f) << i;
        EXPECT_NEAR(c.g, cases[i].want.g, 0.03f) << i;
        EXPECT_NEAR(c.b, cases[i].want.b, 0.03f) << i;
    }
}

// SDL's software renderer draws a frame again only where it differs from the last one. Whatever
// changed, the window shows what a window opened afresh shows drawing that frame whole: moved
// pictures leave nothing behind, what they uncover shows again, a stretched or turned picture
// next to a change is not sampled differently, shades laid one over another blend as each would
// alone, and a small change costs few pixels.
TEST_F(FillPixels, AFrameDrawnOverTheLastShowsWhatDrawingItWholeShows) {
    if (!backend_) GTEST_SKIP() << "SDL's offscreen video driver is not available";
    struct Scene {
        GameObject *square = nullptr, *stripes = nullptr, *rimmed = nullptr, *turned = nullptr, *text = nullptr,
                   *nudged = nullptr, *veil = nullptr;
    };
    struct Case {
        const char* what;
        std::function<void(Scene&)> change;
        bool small;  // few pixels to draw again
    };
    auto move = [](GameObject* g, float dx, float dy) {
        auto* rt = g->GetComponent<RectTransform>();
        rt->SetAnchoredPosition(rt->anchoredPosition() + Vec2{dx, dy});
    };
    const Case cases[] = {
        {"a picture moves over others", [&](Scene& s) { move(s.square, 37, -23); }, true},
        {"a picture moves out from under an opaque one", [&](Scene& s) { move(s.stripes, -150, 0); }, false},
        {"a picture next to a stretched one moves", [&](Scene& s) { move(s.nudged, 0, 10); }, true},
        {"a text says something else", [](Scene& s) { s.text->GetComponent<Text>()->text = "345"; }, true},
        {"a picture grows fainter", [](Scene& s) { s.rimmed->GetComponent<Image>()->color.a = 0.5f; }, true},
        {"a turned picture turns", [](Scene& s) { s.turned->transform().localRotation = 41; }, true},
        {"a picture moves by a fraction of a pixel", [&](Scene& s) { move(s.square, 1, 1); }, true},
        {"a picture is hidden", [](Scene& s) { s.rimmed->SetActive(false); }, false},
        {"a shade over another grows fainter", [](Scene& s) { s.veil->GetComponent<Image>()->color.a = 0.3f; }, false},
        {"nothing changes", [](Scene&) {}, true},
    };
    auto reopen = [&] {
        world().RemoveSystem(backend_.get());
        backend_.reset();
        backend_ = std::move(SdlBackend::Open(0.5f).backend);
        ASSERT_TRUE(backend_);
        world().AddSystem(FramePhase::Render, backend_.get());
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        GameObject* backdrop = Backdrop("fill_blue");
        Scene s;
        // Stretched from its own 400 x 400, half under an opaque square drawn later, a picture over
        // its middle.
        s.stripes = Picture("stripes", {330, 1500}, {470, 290});
        Picture("fill_square", {620, 1500}, {200, 200});
        s.nudged = Picture("dot", {330, 1500}, {40, 40});
        Picture("rimmed", {330, 1250}, {120, 120});
        s.rimmed = Picture("rimmed", {800, 1100}, {400, 400});
        s.turned = Picture("fill_square", {300, 800}, {200, 200});
        s.turned->transform().localRotation = 30;
        s.text = GameObject::Create("Text", canvas_);
        RectTransform::Place(s.text, {0, 0}, {0, 0}, {540, 400}, {400, 200});
        s.text->AddComponent<Text>()->text = "12";
        s.text->GetComponent<Text>()->fontSize = 120;
        // Two shades, one over the other.
        Picture("veil", {540, 600}, {1080, 500});
        s.veil = Picture("veil", {540, 600}, {1080, 500});
        // Half a pixel off the grid, over the shade.
        s.square = Picture("fill_square", {702, 602}, {100, 100});
        world().Advance(2);
        c.change(s);
        const auto partial = Capture("partial.png");
        const long long drawn = backend_->frameStats().pixels;
        reopen();
        const auto whole = Capture("whole.png");
        ASSERT_TRUE(partial && whole);
        int differ = 0;
        for (int y = 0; y < whole->height; ++y)
            for (int x = 0; x < whole->width; ++x) {
                const Color a = partial->At(x, y), b = whole->At(x, y);
                if (a.r != b.r || a.g != b.g || a.b != b.b) ++differ;
            }
        EXPECT_EQ(differ, 0);
        if (c.small && backend_->frameStats().pixels > 0) {
            EXPECT_LT(drawn, whole->width * whole->height / 4);
        }
        DestroyImmediate(canvas_);
        (void)backdrop;
    }
}
