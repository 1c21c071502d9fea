/*
 * Turns rectangles into triangle fans (a centre plus a rim of points) for rounded boxes and partly
 * filled images, and turns names into colours. Rounded and linear fills build a convex outline,
 * cut it if needed, then fan it around its average point. Radial fills instead fan around a pivot,
 * casting rays to the rectangle's edges. Coordinates have y pointing up, and angles are degrees,
 * counter-clockwise from +x. Nothing is kept between calls.
 */
#include "engine/render/Shapes.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>
#include <string_view>

namespace engine {
namespace {

constexpr float kDegToRad = std::numbers::pi_v<float> / 180.f;

Vec2 Dir(float degrees) { return {std::cos(degrees * kDegToRad), std::sin(degrees * kDegToRad)}; }

// Where a ray from p (inside r or on its edge) leaves r.
Vec2 RayExit(const Rect& r, Vec2 p, Vec2 d) {
    // The nearest edge ahead wins. The 1e-6 limits skip edges the ray runs almost parallel to: a
    // vertical ray from the bottom-left corner may have a tiny negative x from rounding, which
    // would otherwise give t = 0 and collapse the point onto the pivot.
    float t = 1e30f;
    if (d.x > 1e-6f) t = std::min(t, (r.x + r.width - p.x) / d.x);
    if (d.x < -1e-6f) t = std::min(t, (r.x - p.x) / d.x);
    if (d.y > 1e-6f) t = std::min(t, (r.y + r.height - p.y) / d.y);
    if (d.y < -1e-6f) t = std::min(t, (r.y - p.y) / d.y);
    t = std::max(t, 0.f);
    return {p.x + d.x * t, p.y + d.y * t};
}

// Sutherland-Hodgman against one axis-aligned half plane: keep points with sign*(v - bound) >= 0.
std::vector<Vec2> ClipAxis(const std::vector<Vec2>& in, bool xAxis, float bound, float sign) {
    std::vector<Vec2> out;
    if (in.empty()) return out;
    auto side = [&](Vec2 p) { return sign * ((xAxis ? p.x : p.y) - bound); };
    for (size_t i = 0; i < in.size(); ++i) {
        const Vec2 a = in[i], b = in[(i + 1) % in.size()];
        const float sa = side(a), sb = side(b);
        if (sa >= 0) out.push_back(a);
        if ((sa >= 0) != (sb >= 0)) {
            // The two sides differ in sign here, so the divisor is never zero. With sa = 3 and sb
            // = -1, t is 0.75.
            const float t = sa / (sa - sb);
            out.push_back({a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t});
        }
    }
    return out;
}

// Needs a convex outline, so that the average of its points lies inside. Fewer than three points,
// as after a clip that leaves nothing, give an empty rim.
Fan ConvexFan(std::vector<Vec2> pts) {
    Fan f;
    if (pts.size() < 3) return f;
    Vec2 c;
    for (auto p : pts) c = c + p;
    f.centre = c * (1.f / static_cast<float>(pts.size()));
    pts.push_back(pts.front());
    f.rim = std::move(pts);
    return f;
}

// Radial fills: the pivot and the range of directions (counter-clockwise, degrees) they sweep.
struct Sweep {
    Vec2 pivot;
    float lo, span;
};

Sweep RadialSweep(const Rect& r, const FillSpec& f) {
    const float x0 = r.x, y0 = r.y, x1 = r.x + r.width, y1 = r.y + r.height;
    const float cx = r.x + r.width / 2, cy = r.y + r.height / 2;
    // Wraps any origin into 0..3, negative ones too: -1 becomes 3.
    const int o = ((f.origin % 4) + 4) % 4;
    switch (f.method) {
        case FillMethod::Radial90: {
            // Origins: bottom-left, top-left, top-right, bottom-right.
            static constexpr float lo[4] = {0, -90, 180, 90};
            const Vec2 pivots[4] = {{x0, y0}, {x0, y1}, {x1, y1}, {x1, y0}};
            return {pivots[o], lo[o], 90};
        }
        case FillMethod::Radial180: {
            // Origins: bottom, left, top, right.
            static constexpr float lo[4] = {0, -90, 180, 90};
            const Vec2 pivots[4] = {{cx, y0}, {x0, cy}, {cx, y1}, {x1, cy}};
            return {pivots[o], lo[o], 180};
        }
        default: {
            // Origins: bottom, right, top, left; the sweep starts there.
            static constexpr float start[4] = {-90, 0, 90, 180};
            return {{cx, cy}, start[o], 360};
        }
    }
}

Fan RadialFan(const Rect& r, const FillSpec& f) {
    Fan fan;
    const Sweep s = RadialSweep(r, f);
    const float total = s.span * Clamp01(f.amount);
    if (total <= 0) return fan;
    // Radial90/180 sweep their range from one end; Radial360 starts at its origin either way.
    float start = s.lo;
    if (f.method != FillMethod::Radial360 && f.clockwise) start = s.lo + s.span;
    const float dir = f.clockwise ? -1.f : 1.f;
    // Angles travelled from the start, whichever way the sweep turns. Both ends are always rim
    // points; corners passed on the way join them so that the fan follows the rectangle's outline.
    std::vector<float> at = {0, total};
    const Vec2 corners[4] = {{r.x, r.y}, {r.x + r.width, r.y}, {r.x + r.width, r.y + r.height}, {r.x, r.y + r.height}};
    for (auto c : corners) {
        const Vec2 d = c - s.pivot;
        // A corner that is the pivot itself, as in Radial90, has no direction.
        if (d.Length() < 1e-4f) continue;
        float a = std::atan2(d.y, d.x) / kDegToRad;
        // For a square with Radial360, origin 0, counter-clockwise, start is -90: the top-right
        // corner at 45 lies 135 along, so it joins once amount exceeds 0.375. The bottom-left one
        // at -135 gives -45, wrapped to 315.
        float along = std::fmod((a - start) * dir, 360.f);
        if (along < 0) along += 360.f;
        if (along > 0 && along < total) at.push_back(along);
    }
    // Corners were added in rectangle order; neighbouring rim points must follow the sweep to form
    // the right triangles.
    std::sort(at.begin(), at.end());
    fan.centre = s.pivot;
    for (float a : at) fan.rim.push_back(RayExit(r, s.pivot, Dir(start + dir * a)));
    return fan;
}

}  // namespace

// The absolute value makes clockwise and counter-clockwise rims count alike.
float Fan::Area() const {
    float a = 0;
    for (size_t i = 0; i + 1 < rim.size(); ++i) {
        const Vec2 u = rim[i] - centre, v = rim[i + 1] - centre;
        a += std::fabs(u.x * v.y - u.y * v.x) / 2;
    }
    return a;
}

Fan Shapes::RoundedRect(const Rect& r, float radius, int cornerSegments) {
    // A 100x40 box asked for radius 30 gets 20, so opposite arcs meet without overlapping.
    radius = std::clamp(radius, 0.f, std::min(r.width, r.height) / 2);
    std::vector<Vec2> pts;
    if (radius <= 0 || cornerSegments < 1) {
        pts = {{r.x, r.y}, {r.x + r.width, r.y}, {r.x + r.width, r.y + r.height}, {r.x, r.y + r.height}};
        return ConvexFan(std::move(pts));
    }
    // Counter-clockwise from the bottom-right corner's arc.
    const Vec2 centres[4] = {{r.x + r.width - radius, r.y + radius},
                             {r.x + r.width - radius, r.y + r.height - radius},
                             {r.x + radius, r.y + r.height - radius},
                             {r.x + radius, r.y + radius}};
    for (int c = 0; c < 4; ++c) {
        const float from = -90.f + 90.f * static_cast<float>(c);
        for (int i = 0; i <= cornerSegments; ++i) {
            const float a = from + 90.f * static_cast<float>(i) / static_cast<float>(cornerSegments);
            pts.push_back(centres[c] + Dir(a) * radius);
        }
    }
    return ConvexFan(std::move(pts));
}

// The radius shapes only linear fills; radial ones cover the plain, square-cornered rectangle.
Fan Shapes::Filled(const Rect& r, float radius, const FillSpec& fill) {
    const float amount = Clamp01(fill.amount);
    if (amount <= 0) return {};
    if (fill.method == FillMethod::Horizontal || fill.method == FillMethod::Vertical) {
        Fan whole = RoundedRect(r, radius);
        if (amount >= 1) return whole;
        // Drops the repeated closing point, since ClipAxis joins last to first itself.
        std::vector<Vec2> pts(whole.rim.begin(), whole.rim.end() - 1);
        const bool x = fill.method == FillMethod::Horizontal;
        // With x = 100, width 200 and amount 0.25, origin 1 keeps x >= 250; any other origin keeps
        // x <= 150.
        const float lo = x ? r.x : r.y, len = x ? r.width : r.height;
        // Origin 0: left or bottom; 1: right or top.
        if (fill.origin == 1) pts = ClipAxis(pts, x, lo + len * (1 - amount), 1.f);
        else pts = ClipAxis(pts, x, lo + len * amount, -1.f);
        return ConvexFan(std::move(pts));
    }
    return RadialFan(r, fill);
}

// FNV-1a hash of the name, relying on unsigned wraparound, so a name gets the same colour on every
// run.
Color Shapes::SpriteColor(std::string_view sprite) {
    std::uint32_t h = 2166136261u;
    for (unsigned char c : sprite) {
        h ^= c;
        h *= 16777619u;
    }
    const float hue = static_cast<float>(h % 360u);
    // Saturation stays within 0.40..0.64 and value within 0.75..0.94, which avoids grey and dark
    // results.
    const float sat = 0.40f + static_cast<float>((h >> 12) % 25u) / 100.f;
    const float val = 0.75f + static_cast<float>((h >> 20) % 20u) / 100.f;
    // HSV to RGB.
    const float c = val * sat;
    const float hp = hue / 60.f;
    // The second-strongest channel: hue 90 gives hp = 1.5 and x = c / 2, so red is half of green
    // before m is added.
    const float x = c * (1 - std::fabs(std::fmod(hp, 2.f) - 1));
    float r = 0, g = 0, b = 0;
    if (hp < 1) r = c, g = x;
    else if (hp < 2) r = x, g = c;
    else if (hp < 3) g = c, b = x;
    else if (hp < 4) g = x, b = c;
    else if (hp < 5) r = x, b = c;
    else r = c, b = x;
    const float m = val - c;
    return {r + m, g + m, b + m, 1};
}

}  // namespace engine
