#include "engine/RenderList.h"

#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/SpriteRenderer.h"
#include "engine/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiGeometry.h"

#include <algorithm>
#include <cmath>
#include <typeinfo>
#include <unordered_map>

namespace engine {

namespace {

// Tint of the picture of a control that is not interactable.
constexpr Color kDisabledTint{0.784f, 0.784f, 0.784f, 0.502f};

// Draw groups: each world sprite and each root canvas is one; the world labels are one more.
// World groups sort by sortingOrder, then z far to near; screen canvases by sortingOrder; ties
// keep the order the walk met them in.
enum class Layer { World = 0, WorldLabels = 1, Screen = 2 };

struct Group {
    Layer layer = Layer::World;
    int sortingOrder = 0;
    float z = 0;
};

struct Ctx {
    int canvas = -1;  // group of the root canvas above, or -1
    const Canvas* root = nullptr;  // that canvas
    Vec2 size;                     // under it: the rectangle size of the parent (UiGeometry::RectSize)
    float alpha = 1;
    bool blocks = true;
    bool interactable = true;
    std::optional<Rect> clip;
};

bool Empty(const Rect& r) { return !(r.width > 0 && r.height > 0); }

// Empties d for reuse and keeps the storage of its strings (every field of Drawable is set here).
void Reset(Drawable& d) {
    static const Drawable blank;
    d.kind = blank.kind;
    d.rect = blank.rect;
    d.rotation = blank.rotation;
    d.color = blank.color;
    d.sprite.clear();
    d.text.clear();
    d.fontSize = blank.fontSize;
    d.alignment = blank.alignment;
    d.imageType = blank.imageType;
    d.fillMethod = blank.fillMethod;
    d.fillOrigin = blank.fillOrigin;
    d.fillClockwise = blank.fillClockwise;
    d.fillAmount = blank.fillAmount;
    d.preserveAspect = blank.preserveAspect;
    d.flipX = blank.flipX;
    d.clip = blank.clip;
    d.label.clear();
    d.object = blank.object;
    d.raycastTarget = blank.raycastTarget;
    d.world = blank.world;
    d.sortingOrder = blank.sortingOrder;
    d.z = blank.z;
}

// What a component class means to the list, found once per class.
enum Role : unsigned {
    kCanvas = 1,
    kCanvasGroup = 2,
    kMask = 4,
    kImage = 8,
    kText = 16,
    kSelectable = 32,
    kSprite = 64,
    kLabel = 128,
};

unsigned RolesOf(const Component* c) {
    // Main thread only: the last classes seen in a small table, every class seen in the map.
    struct Seen {
        const std::type_info* type = nullptr;
        unsigned roles = 0;
    };
    static Seen seen[256];
    static std::unordered_map<const std::type_info*, unsigned> known;
    const std::type_info* type = &typeid(*c);
    Seen& s = seen[detail::TypeBucket(type, 8)];
    if (s.type == type) return s.roles;
    if (auto it = known.find(type); it != known.end()) {
        s = {type, it->second};
        return it->second;
    }
    unsigned r = 0;
    if (dynamic_cast<const Canvas*>(c)) r |= kCanvas;
    if (dynamic_cast<const CanvasGroup*>(c)) r |= kCanvasGroup;
    if (dynamic_cast<const Mask*>(c)) r |= kMask;
    if (dynamic_cast<const Image*>(c)) r |= kImage;
    if (dynamic_cast<const Text*>(c)) r |= kText;
    if (dynamic_cast<const Selectable*>(c)) r |= kSelectable;
    if (dynamic_cast<const SpriteRenderer*>(c)) r |= kSprite;
    if (dynamic_cast<const RenderLabel*>(c)) r |= kLabel;
    known.emplace(type, r);
    s = {type, r};
    return r;
}

unsigned RolesOf(const GameObject* g) {
    unsigned r = 0;
    for (auto& c : g->components()) r |= RolesOf(c.get());
    return r;
}

template <class T, Role R, class F>
void EachComponent(const GameObject* g, F&& f) {
    for (auto& c : g->components())
        if (RolesOf(c.get()) & R)
            if (auto* t = detail::As<T>(c.get()); t && !c->destroyRequested()) f(t);
}

template <class T, Role R>
T* FirstComponent(const GameObject* g) {
    for (auto& c : g->components())
        if (RolesOf(c.get()) & R)
            if (auto* t = detail::As<T>(c.get()); t && !c->destroyRequested()) return t;
    return nullptr;
}

// The walk's step into g, shared by the list and the hit test: a first canvas on the way down
// starts a draw group (newGroup(canvas) gives its number), canvas groups fold into ctx, and under a
// canvas the rectangle sizes are carried down (what UiGeometry::RectSize and Pivot find walking
// up); pivot is g's. False when g's subtree is not walked (its root canvas is switched off).
template <class NewGroup>
bool Enter(const GameObject* g, unsigned roles, Ctx& ctx, Vec2& pivot, NewGroup&& newGroup) {
    if (ctx.canvas < 0 && (roles & kCanvas)) {
        if (auto* cv = FirstComponent<Canvas, kCanvas>(g)) {
            if (!cv->enabled()) return false;
            ctx.canvas = newGroup(*cv);
            ctx.root = cv;
        }
    }
    if (roles & kCanvasGroup)
        EachComponent<CanvasGroup, kCanvasGroup>(g, [&](CanvasGroup* cg) {
            if (!cg->enabled()) return;
            ctx.alpha *= cg->alpha;
            ctx.blocks = ctx.blocks && cg->blocksRaycasts;
            ctx.interactable = ctx.interactable && cg->interactable;
        });
    pivot = {0.5f, 0.5f};
    if (ctx.root) {
        const auto* rt = g->GetComponent<RectTransform>();
        if (g == ctx.root->gameObject()) {
            const bool screen = ctx.root->isScreenSpace();
            ctx.size = screen ? Vec2{Canvas::kReferenceWidth, Canvas::kReferenceHeight}
                              : (rt ? rt->sizeDelta : Vec2{0, 0});
            if (rt && !screen) pivot = rt->pivot();
        } else if (rt) {
            const Vec2 a0 = rt->anchorMin(), a1 = rt->anchorMax();
            ctx.size = {ctx.size.x * (a1.x - a0.x) + rt->sizeDelta.x, ctx.size.y * (a1.y - a0.y) + rt->sizeDelta.y};
            pivot = rt->pivot();
        }
    }
    return true;
}

// g's rectangle in its own space, from the size the walk carried down.
Rect LocalRect(const Ctx& ctx, Vec2 pivot) {
    return {-pivot.x * ctx.size.x, -pivot.y * ctx.size.y, ctx.size.x, ctx.size.y};
}

// Builds the list into buffers that are kept from one build to the next.
class Builder {
public:
    std::span<const Drawable> Build(World& world) {
        items_ = 0;
        groups_.clear();
        itemGroup_.clear();
        groups_.push_back({Layer::WorldLabels, 0, 0});
        camera_ = Camera::main();
        for (auto& s : world.scenes())
            if (s->isLoaded()) VisitScene(*s);
        VisitScene(*world.persistent());

        order_.resize(groups_.size());
        for (uint32_t i = 0; i < order_.size(); ++i) order_[i] = i;
        std::sort(order_.begin(), order_.end(), [&](uint32_t x, uint32_t y) {
            const Group &a = groups_[x], &b = groups_[y];
            if (a.layer != b.layer) return a.layer < b.layer;
            if (a.sortingOrder != b.sortingOrder) return a.sortingOrder < b.sortingOrder;
            if (a.layer == Layer::World && a.z != b.z) return a.z > b.z;  // far first
            return x < y;
        });
        rank_.resize(groups_.size());
        for (uint32_t i = 0; i < order_.size(); ++i) rank_[order_[i]] = i;
        // Items by the rank of their group, in walk order within one (a stable counting sort).
        starts_.assign(groups_.size() + 1, 0);
        for (uint32_t i = 0; i < items_; ++i) ++starts_[rank_[itemGroup_[i]] + 1];
        for (size_t r = 1; r < starts_.size(); ++r) starts_[r] += starts_[r - 1];
        itemOrder_.resize(items_);
        for (uint32_t i = 0; i < items_; ++i) itemOrder_[starts_[rank_[itemGroup_[i]]]++] = i;
        // Moved, not copied: the strings trade buffers, so both stores keep their storage.
        if (out_.size() < items_) out_.resize(items_);
        for (size_t i = 0; i < items_; ++i) out_[i] = std::move(items_store_[itemOrder_[i]]);
        return {out_.data(), items_};
    }

private:
    void VisitScene(const Scene& s) {
        for (int i = 0; i < s.rootCount(); ++i) Visit(s.GetRoot(i), Ctx{});
    }

    Drawable& Add(int group) {
        if (items_ == items_store_.size()) items_store_.emplace_back();
        Drawable& d = items_store_[items_++];
        Reset(d);
        itemGroup_.push_back(static_cast<uint32_t>(group));
        return d;
    }

    Vec2 ToScreen(Vec3 p) const { return camera_ ? camera_->WorldToScreenPoint(p) : Camera::WorldToScreen(p); }

    void Labels(const GameObject* g, Vec2 centre, bool world, int group) {
        for (auto& c : g->components()) {
            auto* l = RolesOf(c.get()) & kLabel ? dynamic_cast<const RenderLabel*>(c.get()) : nullptr;
            if (!l || !c->enabled()) continue;
            Drawable& d = Add(group);
            d.kind = Drawable::Kind::Label;
            d.text = l->RenderLabelText();
            d.rect = {centre.x, centre.y, 0, 0};
            d.label = g->name();
            d.object = g;
            d.world = world;
        }
    }

    void Visit(const GameObject* g, Ctx ctx) {
        if (!g->activeInHierarchy() || g->destroyRequested()) return;
        const unsigned roles = RolesOf(g);
        Vec2 pivot;
        const bool walked = Enter(g, roles, ctx, pivot, [&](const Canvas& cv) {
            groups_.push_back({cv.isScreenSpace() ? Layer::Screen : Layer::World, cv.sortingOrder,
                               g->transform().position().z});
            return static_cast<int>(groups_.size()) - 1;
        });
        if (!walked) return;

        if (ctx.canvas >= 0 && (roles & (kImage | kText | kLabel | kMask))) {
            const Group canvas = groups_[static_cast<size_t>(ctx.canvas)];
            const bool world = canvas.layer == Layer::World;
            ScreenPlacement pl;
            UiGeometry::Place(g, *ctx.root, LocalRect(ctx, pivot), pl);
            auto* mask = FirstComponent<Mask, kMask>(g);
            const bool maskOn = mask && mask->enabled();
            auto base = [&](Drawable::Kind k, const Graphic& gr) -> Drawable& {
                Drawable& d = Add(ctx.canvas);
                d.kind = k;
                d.rect = pl.rect;
                d.rotation = pl.rotation;
                d.color = gr.color;
                d.color.a *= ctx.alpha;
                d.clip = ctx.clip;
                d.label = g->name();
                d.object = g;
                d.raycastTarget = gr.raycastTarget && ctx.blocks;
                d.world = world;
                d.sortingOrder = canvas.sortingOrder;
                d.z = canvas.z;
                return d;
            };
            EachComponent<Image, kImage>(g, [&](Image* im) {
                if (!im->enabled()) return;
                Drawable& d = base(Drawable::Kind::Image, *im);
                d.sprite = im->sprite;
                d.imageType = im->type;
                d.fillMethod = im->fillMethod;
                d.fillOrigin = im->fillOrigin;
                d.fillClockwise = im->fillClockwise;
                d.fillAmount = im->type == ImageType::Filled ? im->fillAmount() : 1.f;
                d.preserveAspect = im->preserveAspect;
                if (maskOn && !mask->showMaskGraphic) d.color.a = 0;
                auto* sel = FirstComponent<Selectable, kSelectable>(g);
                if (sel && sel->isActiveAndEnabled() && !(sel->interactable && ctx.interactable)) {
                    d.color = {d.color.r * kDisabledTint.r, d.color.g * kDisabledTint.g,
                               d.color.b * kDisabledTint.b, d.color.a * kDisabledTint.a};
                }
            });
            EachComponent<Text, kText>(g, [&](Text* tx) {
                if (!tx->enabled()) return;
                Drawable& d = base(Drawable::Kind::Text, *tx);
                if (tx->richText)
                    Text::StripTagsInto(tx->text, d.text);
                else
                    d.text = tx->text;
                d.fontSize = static_cast<float>(tx->fontSize) * pl.scale;
                d.alignment = tx->alignment;
            });
            Labels(g, {pl.rect.x + pl.rect.width * 0.5f, pl.rect.y + pl.rect.height * 0.5f}, world, ctx.canvas);
            if (maskOn) ctx.clip = ctx.clip ? RenderList::Intersect(*ctx.clip, pl.rect) : pl.rect;
        } else if (ctx.canvas < 0 && (roles & (kSprite | kLabel))) {
            const Transform& t = g->transform();
            bool placed = false;
            Vec3 p, s;
            Vec2 c;
            EachComponent<SpriteRenderer, kSprite>(g, [&](SpriteRenderer* sr) {
                if (!sr->enabled()) return;
                if (!placed) {
                    p = t.position();
                    s = t.lossyScale();
                    c = ToScreen(p);
                    placed = true;
                }
                const float u = camera_ ? camera_->UnitsPerWorldUnit() : Camera::UnitsPerWorld();
                const float wdt = sr->size.x * std::fabs(s.x) * u, hgt = sr->size.y * std::fabs(s.y) * u;
                const int group = static_cast<int>(groups_.size());
                groups_.push_back({Layer::World, sr->sortingOrder, p.z});
                Drawable& d = Add(group);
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
            });
            if (roles & kLabel) Labels(g, placed ? c : ToScreen(t.position()), true, 0);
        }

        for (int i = 0; i < g->childCount(); ++i) Visit(g->GetChild(i), ctx);
    }

    std::vector<Drawable> items_store_;  // walk order; the first items_ are this build's
    size_t items_ = 0;
    std::vector<uint32_t> itemGroup_;
    std::vector<Group> groups_;
    std::vector<uint32_t> order_, rank_, itemOrder_, starts_;
    const Camera* camera_ = nullptr;  // the main camera of this build
    std::vector<Drawable> out_;  // draw order; the first items_ are this build's
};

// The raycast targets under one point, found by the walk of the list without making its entries:
// only the pictures and texts that stop taps, and the masks that clip them, are placed.
class TargetFinder {
public:
    std::span<const RaycastTarget> Find(World& world, Vec2 p) {
        p_ = p;
        found_.clear();
        canvases_.clear();
        walk_ = 0;
        for (auto& s : world.scenes())
            if (s->isLoaded()) VisitScene(*s);
        VisitScene(*world.persistent());
        return found_;
    }

private:
    void VisitScene(const Scene& s) {
        for (int i = 0; i < s.rootCount(); ++i) Visit(s.GetRoot(i), Ctx{});
    }

    void Visit(const GameObject* g, Ctx ctx) {
        if (!g->activeInHierarchy() || g->destroyRequested()) return;
        const unsigned roles = RolesOf(g);
        Vec2 pivot;
        const bool walked = Enter(g, roles, ctx, pivot, [&](const Canvas& cv) {
            canvases_.push_back({!cv.isScreenSpace(), cv.sortingOrder, g->transform().position().z});
            return static_cast<int>(canvases_.size()) - 1;
        });
        if (!walked) return;
        if (ctx.canvas >= 0 && (roles & (kImage | kText | kMask))) {
            bool target = false;
            if (ctx.blocks) {
                EachComponent<Image, kImage>(g, [&](Image* im) { target = target || (im->enabled() && im->raycastTarget); });
                EachComponent<Text, kText>(g, [&](Text* tx) { target = target || (tx->enabled() && tx->raycastTarget); });
            }
            auto* mask = (roles & kMask) ? FirstComponent<Mask, kMask>(g) : nullptr;
            const bool maskOn = mask && mask->enabled();
            if (target || maskOn) {
                ScreenPlacement pl;
                UiGeometry::Place(g, *ctx.root, LocalRect(ctx, pivot), pl);
                if (target && pl.rect.Contains(p_) && (!ctx.clip || ctx.clip->Contains(p_))) {
                    const CanvasOf& c = canvases_[static_cast<size_t>(ctx.canvas)];
                    found_.push_back({g, c.world, c.sortingOrder, c.z, walk_});
                }
                if (maskOn) ctx.clip = ctx.clip ? RenderList::Intersect(*ctx.clip, pl.rect) : pl.rect;
            }
        }
        ++walk_;
        for (int i = 0; i < g->childCount(); ++i) Visit(g->GetChild(i), ctx);
    }

    struct CanvasOf {
        bool world;
        int sortingOrder;
        float z;
    };
    Vec2 p_;
    std::vector<RaycastTarget> found_;
    std::vector<CanvasOf> canvases_;
    uint32_t walk_ = 0;
};

// The list of the current stretch of the frame, shared by its users.
class SharedList : public WorldExtension {
public:
    explicit SharedList(World&) {}
    // Within a stretch of the frame, and from the render phase to the next frame's input phase
    // (the taps of a frame hit what its previous frame drew), while nothing was created,
    // destroyed, (de)activated or enabled in between.
    bool Ready(World& w) const {
        const bool sameStretch = epoch_ == w.epoch() && frame_ == w.time().frameCount;
        const bool drawnLastFrame = epoch_ + 2 == w.epoch() && frame_ + 1 == w.time().frameCount;
        return built_ && w.inFrame() && changes_ == w.changeCount() && (sameStretch || drawnLastFrame);
    }
    std::span<const Drawable> Get(World& w) {
        if (!Ready(w)) {
            list_ = builder_.Build(w);
            built_ = true;
            epoch_ = w.epoch();
            changes_ = w.changeCount();
            frame_ = w.time().frameCount;
        }
        return list_;
    }

    TargetFinder finder;  // for the hit tests that find no list to reuse

private:
    Builder builder_;
    std::span<const Drawable> list_;
    bool built_ = false;
    uint64_t epoch_ = 0, changes_ = 0;
    long long frame_ = 0;
};

}  // namespace

std::span<const Drawable> RenderList::Current(World& w) { return w.Extension<SharedList>().Get(w); }

bool RenderList::Ready(World& w) { return w.Extension<SharedList>().Ready(w); }

std::span<const RaycastTarget> RenderList::TargetsAt(World& w, Vec2 p) {
    return w.Extension<SharedList>().finder.Find(w, p);
}

bool RenderList::Visible(const Drawable& d) {
    if (d.color.a <= 0) return false;
    if (d.kind == Drawable::Kind::Label) return !d.text.empty();
    if (Empty(d.rect) || (d.clip && Empty(*d.clip))) return false;
    if (d.kind == Drawable::Kind::Text) return !d.text.empty();
    return !(d.imageType == ImageType::Filled && d.fillAmount <= 0);
}

std::vector<Drawable> RenderList::Build(World& w) {
    std::vector<Drawable> out;
    for (const Drawable& d : Current(w))
        if (Visible(d)) out.push_back(d);
    return out;
}

std::vector<Drawable> RenderList::BuildAll(World& w) {
    const auto all = Current(w);
    return {all.begin(), all.end()};
}

Rect RenderList::Intersect(const Rect& a, const Rect& b) {
    const float x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
    const float x1 = std::min(a.x + a.width, b.x + b.width), y1 = std::min(a.y + a.height, b.y + b.height);
    if (x1 <= x0 || y1 <= y0) return {x0, y0, 0, 0};
    return {x0, y0, x1 - x0, y1 - y0};
}

}  // namespace engine
