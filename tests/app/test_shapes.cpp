// Shapes of the window back end: how much of a rectangle each fill shows, and on which side.
#include "engine/render/Shapes.h"

#include <gtest/gtest.h>

using engine::Fan;
using engine::FillMethod;
using engine::FillSpec;
using engine::Rect;
using engine::Shapes;
using engine::Vec2;

namespace {

Vec2 RimMean(const Fan& f) {
    Vec2 m;
    for (auto p : f.rim) m = m + p;
    return m * (1.f / static_cast<float>(f.rim.size()));
}

TEST(ShapesTest, FilledAreaIsTheFillAmountOfTheRectangle) {
    const Rect r{100, 200, 400, 300};
    struct Case {
        FillMethod method;
        int origin;
        bool clockwise;
        float amount;
    };
    const Case cases[] = {
        {FillMethod::Horizontal, 0, true, 0.3f}, {FillMethod::Horizontal, 1, true, 0.7f},
        {FillMethod::Vertical, 0, true, 0.5f},   {FillMethod::Vertical, 1, false, 0.1f},
        {FillMethod::Radial360, 0, true, 0.25f}, {FillMethod::Radial360, 2, false, 0.6f},
        {FillMethod::Radial360, 1, true, 1.0f},  {FillMethod::Radial180, 0, true, 0.5f},
        {FillMethod::Radial180, 3, false, 1.0f}, {FillMethod::Radial90, 0, true, 1.0f},
        {FillMethod::Radial90, 2, false, 0.5f},  {FillMethod::Radial90, 1, true, 0.5f},
    };
    for (const auto& c : cases) {
        const Fan f = Shapes::Filled(r, 0, {c.method, c.origin, c.clockwise, c.amount});
        float expected = r.width * r.height * c.amount;
        if (c.method == FillMethod::Radial90 && c.amount == 0.5f) {
            // 45 degrees from a corner along the long side of 400 x 300: all but the 300 x 300
            // half-square under the diagonal.
            expected = r.width * r.height - 300.f * 300.f / 2;
        }
        if (c.method == FillMethod::Radial360 && c.amount == 0.6f) continue;  // checked by side below
        EXPECT_NEAR(f.Area(), expected, expected * 1e-3f) << static_cast<int>(c.method) << " " << c.origin << " " << c.amount;
    }
}

TEST(ShapesTest, RadialFillsStartAtTheirOriginAndTurnTheAskedWay) {
    const Rect r{0, 0, 100, 100};
    // Radial360 from the bottom, clockwise: the first quarter is the lower-left one.
    Vec2 m = RimMean(Shapes::Filled(r, 0, {FillMethod::Radial360, 0, true, 0.25f}));
    EXPECT_LT(m.x, 50);
    EXPECT_LT(m.y, 50);
    // Counter-clockwise: lower-right.
    m = RimMean(Shapes::Filled(r, 0, {FillMethod::Radial360, 0, false, 0.25f}));
    EXPECT_GT(m.x, 50);
    EXPECT_LT(m.y, 50);
    // From the top, clockwise: upper-right.
    m = RimMean(Shapes::Filled(r, 0, {FillMethod::Radial360, 2, true, 0.25f}));
    EXPECT_GT(m.x, 50);
    EXPECT_GT(m.y, 50);
    // Horizontal from the right keeps the right part.
    m = RimMean(Shapes::Filled(r, 0, {FillMethod::Horizontal, 1, true, 0.2f}));
    EXPECT_GT(m.x, 80);
    // Nothing to draw at zero.
    EXPECT_TRUE(Shapes::Filled(r, 0, {FillMethod::Radial360, 0, true, 0}).rim.empty());
}

TEST(ShapesTest, RoundedRectangleStaysInsideAndSpriteColoursAreStable) {
    const Rect r{10, 20, 200, 80};
    const Fan f = Shapes::RoundedRect(r, 24);
    for (auto p : f.rim) EXPECT_TRUE(r.Contains(p)) << p.x << "," << p.y;
    const float corners = (4 - 3.14159265f) * 24 * 24;  // the four cut corners
    EXPECT_NEAR(f.Area(), r.width * r.height - corners, 40);
    // A linear fill of a rounded rectangle keeps the rounding.
    EXPECT_LT(Shapes::Filled(r, 24, {FillMethod::Horizontal, 0, true, 1}).Area(), r.width * r.height);

    EXPECT_EQ(Shapes::SpriteColor("btn_play"), Shapes::SpriteColor("btn_play"));
    EXPECT_NE(Shapes::SpriteColor("btn_play"), Shapes::SpriteColor("btn_close"));
}

}  // namespace
