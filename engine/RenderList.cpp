#include "engine/RenderList.h"

#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/SpriteRenderer.h"
#include "engine/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Mask.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiGeometry.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

// Tint of the picture of a control that is not interactable.
constexpr Color kDisabledTint{0.784f, 0.784f, 0.784f, 0.502f};

struct Group {
    int sortingOrder = 0;
    float z = 0;
    bool world = false;
    std::vector<Drawable> items;
};

struct Walk {
    std::vector<Group> world;    // sprites one each, world-space canvases one each
    std::vector<Group> screen;   // screen canvases
    std::vector<Drawable> worldLabels;
};

struct Ctx {
    Group* canvas = nullptr;
    float alpha = 1;
    bool blocks = true;
    bool interactable = true;
    std::optional<Rect> clip;
};

bool Empty(const Rect& r) { return !(r.width > 0 && r.height > 0); }

void Labels(const GameObject* g, Vec2 centre, bool world, std::vector<Drawable>& out) {
    for (auto& c : g->components()) {
        auto* l = dynamic_cast<const RenderLabel*>(c.get());
        if (!l || !c->enabled()) continue;
        Drawable d;
        d.kind = Drawable::Kind::Label;
        d.text = l->RenderLabelText();
        d.rect = {centre.x, centre.y, 0, 0};
        d.label = g->name();
        d.object = g;
        d.world = world;
        out.push_back(std::move(d));
    }
}

void Visit(const GameObject* g, Ctx ctx, Walk& w) {
    if (!g->activeInHierarchy() || g->destroyRequested()) return;
    std::optional<Group> opened;  // a root canvas starting here
    if (!ctx.canvas) {
        if (auto* cv = g->GetComponent<Canvas>()) {
            if (!cv->enabled()) return;
            opened.emplace();
            opened->sortingOrder = cv->sortingOrder;
            opened->world = !cv->isScreenSpace();
            opened->z = g->transform().position().z;
            ctx.canvas = &*opened;
        }
    }
    for (auto* cg : g->GetComponents<CanvasGroup>())
        if (cg->enabled()) {
            ctx.alpha *= cg->alpha;
            ctx.blocks = ctx.blocks && cg->blocksRaycasts;
            ctx.interactable = ctx.interactable && cg->interactable;
        }

    if (ctx.canvas) {
        ScreenPlacement pl;
        UiGeometry::Place(g, pl);
        auto* mask = g->GetComponent<Mask>();
        const bool maskOn = mask && mask->enabled();
        auto base = [&](Drawable::Kind k, const Graphic& gr) {
            Drawable d;
            d.kind = k;
            d.rect = pl.rect;
            d.rotation = pl.rotation;
            d.color = gr.color;
            d.color.a *= ctx.alpha;
            d.clip = ctx.clip;
            d.label = g->name();
            d.object = g;
            d.raycastTarget = gr.raycastTarget && ctx.blocks;
            d.world = ctx.canvas->world;
            d.sortingOrder = ctx.canvas->sortingOrder;
            d.z = ctx.canvas->z;
            return d;
        };
        for (auto* im : g->GetComponents<Image>()) {
            if (!im->enabled()) continue;
            Drawable d = base(Drawable::Kind::Image, *im);
            d.sprite = im->sprite;
            d.imageType = im->type;
            d.fillMethod = im->fillMethod;
            d.fillOrigin = im->fillOrigin;
            d.fillClockwise = im->fillClockwise;
            d.fillAmount = im->type == ImageType::Filled ? im->fillAmount() : 1.f;
            d.preserveAspect = im->preserveAspect;
            if (maskOn && !mask->showMaskGraphic) d.color.a = 0;
            auto* sel = g->GetComponent<Selectable>();
            if (sel && sel->isActiveAndEnabled() && !(sel->interactable && ctx.interactable)) {
                d.color = {d.color.r * kDisabledTint.r, d.color.g * kDisabledTint.g, d.color.b * kDisabledTint.b,
                           d.color.a * kDisabledTint.a};
            }
            ctx.canvas->items.push_back(std::move(d));
        }
        for (auto* tx : g->GetComponents<Text>()) {
            if (!tx->enabled()) continue;
            Drawable d = base(Drawable::Kind::Text, *tx);
            d.text = tx->PlainText();
            d.fontSize = static_cast<float>(tx->fontSize) * pl.scale;
            d.alignment = tx->alignment;
            ctx.canvas->items.push_back(std::move(d));
        }
        Labels(g, {pl.rect.x + pl.rect.width * 0.5f, pl.rect.y + pl.rect.height * 0.5f}, ctx.canvas->world,
               ctx.canvas->items);
        if (maskOn) ctx.clip = ctx.clip ? RenderList::Intersect(*ctx.clip, pl.rect) : pl.rect;
    } else {
        for (auto* sr : g->GetComponents<SpriteRenderer>()) {
            if (!sr->enabled()) continue;
            const Transform& t = g->transform();
            const Vec3 p = t.position(), s = t.lossyScale();
            const Vec2 c = Camera::WorldToScreen(p);
            const float u = Camera::UnitsPerWorld();
            const float wdt = sr->size.x * std::fabs(s.x) * u, hgt = sr->size.y * std::fabs(s.y) * u;
            Drawable d;
            d.kind = Drawable::Kind::Sprite;
            d.rect = {c.x - wdt * 0.5f, c.y - hgt * 0.5f, wdt, hgt};
            d.rotation = t.rotation();
            d.color = sr->color;
            d.sprite = sr->sprite;
            d.flipX = sr->flipX != (s.x < 0);
            d.label = g->name();
            d.object = g;
            d.world = true;
            d.sortingOrder = sr->sortingOrder;
            d.z = p.z;
            Group one;
            one.sortingOrder = sr->sortingOrder;
            one.z = p.z;
            one.world = true;
            one.items.push_back(std::move(d));
            w.world.push_back(std::move(one));
        }
        const Vec2 c = Camera::WorldToScreen(g->transform().position());
        Labels(g, c, true, w.worldLabels);
    }

    for (auto* ch : g->children()) Visit(ch, ctx, w);

    if (opened) (opened->world ? w.world : w.screen).push_back(std::move(*opened));
}

bool Visible(const Drawable& d) {
    if (d.color.a <= 0) return false;
    if (d.kind == Drawable::Kind::Label) return !d.text.empty();
    if (Empty(d.rect) || (d.clip && Empty(*d.clip))) return false;
    if (d.kind == Drawable::Kind::Text) return !d.text.empty();
    return !(d.imageType == ImageType::Filled && d.fillAmount <= 0);
}

std::vector<Drawable> Collect(World& world, bool all) {
    Walk w;
    std::vector<Scene*> scenes;
    for (auto& s : world.scenes())
        if (s->isLoaded()) scenes.push_back(s.get());
    scenes.push_back(world.persistent());
    for (auto* s : scenes)
        for (auto* r : s->GetRootGameObjects()) Visit(r, Ctx{}, w);

    std::stable_sort(w.world.begin(), w.world.end(), [](const Group& a, const Group& b) {
        if (a.sortingOrder != b.sortingOrder) return a.sortingOrder < b.sortingOrder;
        return a.z > b.z;  // far first
    });
    std::stable_sort(w.screen.begin(), w.screen.end(),
                     [](const Group& a, const Group& b) { return a.sortingOrder < b.sortingOrder; });
    std::vector<Drawable> out;
    auto add = [&](std::vector<Drawable>& items) {
        for (auto& d : items)
            if (all || Visible(d)) out.push_back(std::move(d));
    };
    for (auto& g : w.world) add(g.items);
    add(w.worldLabels);
    for (auto& g : w.screen) add(g.items);
    return out;
}

}  // namespace

std::vector<Drawable> RenderList::Build(World& w) { return Collect(w, false); }
std::vector<Drawable> RenderList::BuildAll(World& w) { return Collect(w, true); }

Rect RenderList::Intersect(const Rect& a, const Rect& b) {
    const float x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
    const float x1 = std::min(a.x + a.width, b.x + b.width), y1 = std::min(a.y + a.height, b.y + b.height);
    if (x1 <= x0 || y1 <= y0) return {x0, y0, 0, 0};
    return {x0, y0, x1 - x0, y1 - y0};
}

}  // namespace engine
