// No text is cut: in each screen state of the game, drawn by the window back end (SDL's offscreen
// driver), the letters of every visible text lie inside its own box, and on the screen unless a
// scroll view's mask holds it. The back end shrinks a text to fit its box down to its smallest
// size; a text still too long for its box at that size comes out of it.
#include "engine/GameObject.h"
#include "engine/RenderList.h"
#include "engine/World.h"
#include "engine/render/SdlBackend.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"
#include "tests/support/Sanitizer.h"
#include "tests/support/app/ScreenFrame.h"
#include "tests/support/app/ScreenStates.h"

#include <gtest/gtest.h>

#include <cctype>
#include <sstream>
#include <string>
#include <vector>

namespace {

using testsupport::ScreenState;
using testsupport::ScreenStates;

// Reference units a text may stand out of its box: the window's pixels are two units wide, and
// the placement rounds to them.
constexpr float kSlack = 2.5f;

bool Inside(const engine::Rect& inner, const engine::Rect& outer) {
    return inner.x >= outer.x - kSlack && inner.y >= outer.y - kSlack &&
           inner.x + inner.width <= outer.x + outer.width + kSlack && inner.y + inner.height <= outer.y + outer.height + kSlack;
}

std::string Show(const engine::Rect& r) {
    std::ostringstream o;
    o << r.x << "," << r.y << " " << r.width << "x" << r.height;
    return o.str();
}

bool Overlaps(const engine::Rect& a, const engine::Rect& b) {
    return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}

// The texts of the frame just drawn whose letters leave their box, their mask or the screen.
std::vector<std::string> CutTexts(const engine::SdlBackend& backend) {
    std::vector<std::string> out;
    const engine::Rect screen{0, 0, engine::Canvas::kReferenceWidth, engine::Canvas::kReferenceHeight};
    const auto list = engine::RenderList::Current(engine::World::Current());
    for (const auto& t : backend.drawnTexts()) {
        if (!t.object || t.color.a < 0.3f) continue;  // fading in or out
        const engine::Drawable* box = nullptr;
        for (const auto& d : list)
            if (d.kind == engine::Drawable::Kind::Text && d.object == t.object) box = &d;
        if (!box || box->rotation != 0 || box->rect.width <= 0 || box->rect.height <= 0) continue;
        const auto* text = t.object->GetComponent<engine::Text>();
        const std::string what = t.object->Path() + " \"" + (text ? text->text : std::string()) + "\" (letters " +
                                 Show(t.rect) + ", " + std::to_string(static_cast<int>(t.fontSize)) + " high";
        // Wholly out of its mask or off the screen it is not shown (a row scrolled away); a mask's
        // edge cuts the rows of a scroll view as they scroll, by design.
        if ((box->clip && !Overlaps(t.rect, *box->clip)) || !Overlaps(t.rect, screen)) continue;
        if (!Inside(t.rect, box->rect)) out.push_back(what + ") leaves its box " + Show(box->rect));
        else if (!box->clip && !Inside(t.rect, screen)) out.push_back(what + ") leaves the screen");
    }
    return out;
}

class CutTextScreens : public ::testing::TestWithParam<ScreenState> {};

TEST_P(CutTextScreens, EveryTextLiesWithinItsBox) {
    const ScreenState& s = GetParam();
    auto* backend = testsupport::ScreenFrame::Backend();
    if (!backend) GTEST_SKIP() << "SDL's offscreen video driver is not available";
    std::vector<std::string> cut;
    bool drawn = false;
    const std::string why = ScreenStates::Visit(s, [&] {
        drawn = testsupport::ScreenFrame::Draw();
        cut = CutTexts(*backend);
    });
    ASSERT_EQ(why, "");
    ASSERT_TRUE(drawn);
    for (const auto& c : cut) ADD_FAILURE() << s.name << ": " << c;
}

// Under the sanitizer, the states the contrast check leaves out, so that each state is still drawn there.
INSTANTIATE_TEST_SUITE_P(Screens, CutTextScreens, ::testing::ValuesIn(testsupport::SanitizerShare(ScreenStates::All(), 1, 2)),
                         testsupport::ScreenStateTestName());

}  // namespace
