#include "tests/app/TextContrast.h"

#include "engine/GameObject.h"
#include "engine/RenderList.h"
#include "engine/World.h"
#include "engine/render/SdlBackend.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "tests/app/PngImage.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace apptest {

namespace {

double Channel(float c) {
    const double v = std::clamp(static_cast<double>(c), 0.0, 1.0);
    return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
}

// Summed channel difference (0..765) at which a pixel counts as a letter's: low enough that white
// letters on a cream panel still show.
constexpr int kLetterDifference = 12;

// Whether a picture drawn after the text lies over its centre (a popup, its shade): the text is
// then not what the screen shows a person to read.
bool CoveredLater(const std::vector<engine::Drawable>& list, const engine::SdlBackend::DrawnText& t) {
    bool after = false;
    const float cx = t.rect.x + t.rect.width / 2, cy = t.rect.y + t.rect.height / 2;
    for (const auto& d : list) {
        if (!after) {
            after = d.kind == engine::Drawable::Kind::Text && d.object == t.object;
            continue;
        }
        if (d.kind != engine::Drawable::Kind::Image && d.kind != engine::Drawable::Kind::Sprite) continue;
        if (d.color.a < 0.3f) continue;  // a picture, or a plain shade
        const engine::Rect r = d.clip ? engine::RenderList::Intersect(d.rect, *d.clip) : d.rect;
        if (cx >= r.x && cx <= r.x + r.width && cy >= r.y && cy <= r.y + r.height) return true;
    }
    return false;
}

// Whether the text is the label of a control that takes no taps now (dimmed with it): like an
// inactive control of the usual rule, it needs no contrast.
bool OnDisabledControl(const engine::GameObject* obj) {
    for (const auto* g = obj; g; g = g->parent())
        if (const auto* c = g->GetComponent<engine::Selectable>()) return !c->IsInteractable();
    return false;
}

// The picture drawn last under the text's centre before it: what the text is meant to lie on.
std::string DrawnUnder(const std::vector<engine::Drawable>& list, const engine::SdlBackend::DrawnText& t) {
    std::string under;
    const float cx = t.rect.x + t.rect.width / 2, cy = t.rect.y + t.rect.height / 2;
    for (const auto& d : list) {
        if (d.kind == engine::Drawable::Kind::Text && d.object == t.object) break;
        if (d.kind != engine::Drawable::Kind::Image && d.kind != engine::Drawable::Kind::Sprite) continue;
        if (d.color.a < 0.3f) continue;
        const engine::Rect r = d.clip ? engine::RenderList::Intersect(d.rect, *d.clip) : d.rect;
        if (cx >= r.x && cx <= r.x + r.width && cy >= r.y && cy <= r.y + r.height)
            under = d.sprite.empty() ? "a plain rectangle of " + (d.object ? d.object->name() : d.label) : d.sprite;
    }
    return under;
}

}  // namespace

double Luminance(const engine::Color& c) { return 0.2126 * Channel(c.r) + 0.7152 * Channel(c.g) + 0.0722 * Channel(c.b); }

double ContrastRatio(const engine::Color& a, const engine::Color& b) {
    const double la = Luminance(a), lb = Luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

std::vector<TextContrast> MeasureTexts(engine::SdlBackend& backend, const std::function<void()>& advance,
                                       const std::filesystem::path& folder) {
    const auto withTexts = folder / "contrast_texts.png", without = folder / "contrast_behind.png";
    backend.SetTextsDrawn(true);
    backend.CaptureNextFrame(withTexts);
    advance();
    const auto drawn = backend.drawnTexts();
    const auto list = engine::RenderList::Build(engine::World::Current());
    backend.SetTextsDrawn(false);
    backend.CaptureNextFrame(without);
    advance();
    backend.SetTextsDrawn(true);
    const auto a = PngImage::Load(withTexts), b = PngImage::Load(without);
    std::vector<TextContrast> out;
    if (!a || !b || a->width != b->width || a->height != b->height) return out;
    const float sx = static_cast<float>(a->width) / engine::Canvas::kReferenceWidth;
    const float sy = static_cast<float>(a->height) / engine::Canvas::kReferenceHeight;
    for (const auto& t : drawn) {
        if (!t.object || t.color.a < 0.3f) continue;  // fading in or out
        // Where its letters went, within the mask around it (a list's rows scrolled out show none).
        engine::Rect rect = t.rect;
        for (const auto& d : list)
            if (d.kind == engine::Drawable::Kind::Text && d.object == t.object && d.clip) rect = engine::RenderList::Intersect(rect, *d.clip);
        const int x0 = std::max(0, static_cast<int>(std::floor(rect.x * sx)));
        const int x1 = std::min(a->width, static_cast<int>(std::ceil((rect.x + rect.width) * sx)));
        const int y0 = std::max(0, static_cast<int>(std::floor((engine::Canvas::kReferenceHeight - rect.y - rect.height) * sy)));
        const int y1 = std::min(a->height, static_cast<int>(std::ceil((engine::Canvas::kReferenceHeight - rect.y) * sy)));
        if (x0 >= x1 || y0 >= y1) continue;  // off the screen
        if (CoveredLater(list, t) || OnDisabledControl(t.object)) continue;
        struct Letter {
            int diff;
            engine::Color shown, behind;
        };
        std::vector<Letter> letters;
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x) {
                const engine::Color ca = a->At(x, y), cb = b->At(x, y);
                const int diff = std::abs(static_cast<int>(std::lround((ca.r - cb.r) * 255))) +
                                 std::abs(static_cast<int>(std::lround((ca.g - cb.g) * 255))) +
                                 std::abs(static_cast<int>(std::lround((ca.b - cb.b) * 255)));
                if (diff >= kLetterDifference) letters.push_back({diff, ca, cb});
            }
        TextContrast c;
        c.path = t.object->Path();
        if (auto* text = t.object->GetComponent<engine::Text>()) c.text = text->text;
        c.fontSize = t.fontSize;
        c.under = DrawnUnder(list, t);
        c.color = t.color;
        c.required = t.fontSize >= kLargeText ? 3.0 : 4.5;
        // What lies behind: the median of the frame without texts under the letters; the ink: what
        // the frame shows at the letters' cores (the tenth of their pixels that differ most), as a
        // person sees it, alpha and everything drawn over it included.
        auto median = [](std::vector<Letter> v, auto key) {
            std::nth_element(v.begin(), v.begin() + static_cast<long>(v.size() / 2), v.end(),
                             [&](const Letter& l, const Letter& r) { return key(l) < key(r); });
            return v[v.size() / 2];
        };
        if (letters.empty()) {
            // On the screen, yet no pixel of it differs from what is behind: letters of the
            // background's own colour. The text's colour against the median of its rectangle.
            for (int y = y0; y < y1; ++y)
                for (int x = x0; x < x1; ++x) letters.push_back({0, b->At(x, y), b->At(x, y)});
            c.behind = median(letters, [](const Letter& l) { return Luminance(l.behind); }).behind;
            const float al = t.color.a;
            c.ink = {c.behind.r * (1 - al) + t.color.r * al, c.behind.g * (1 - al) + t.color.g * al,
                     c.behind.b * (1 - al) + t.color.b * al, 1};
            c.unseen = true;
        } else {
            c.behind = median(letters, [](const Letter& l) { return Luminance(l.behind); }).behind;
            std::sort(letters.begin(), letters.end(), [](const Letter& l, const Letter& r) { return l.diff > r.diff; });
            letters.resize(std::max<size_t>(1, letters.size() / 10));
            c.ink = median(letters, [](const Letter& l) { return Luminance(l.shown); }).shown;
        }
        c.ratio = ContrastRatio(c.ink, c.behind);
        out.push_back(std::move(c));
    }
    return out;
}

}  // namespace apptest
