#include "engine/Input.h"

#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/MainThread.h"
#include "engine/RenderList.h"
#include "engine/Scene.h"
#include "engine/TapArea.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiGeometry.h"

#include <algorithm>
#include <cmath>
#include <optional>

namespace engine {

namespace {

// A press that moves further than this (screen units) inside a scroll view becomes a drag.
constexpr float kDragThreshold = 20;

bool Inside(const Drawable& d, Vec2 p) { return d.rect.Contains(p) && (!d.clip || d.clip->Contains(p)); }

// The control and the scroll view that a tap on element reaches.
void Resolve(GameObject* element, TapHit& hit) {
    hit.element = element;
    bool controlFound = false;
    for (GameObject* g = element; g; g = g->parent()) {
        for (auto& c : g->components()) {
            if (!c->isActiveAndEnabled() || c->destroyRequested()) continue;
            if (!controlFound)
                if (auto* s = dynamic_cast<Selectable*>(c.get())) {
                    controlFound = true;
                    if (s->IsInteractable()) hit.control = s;
                    else hit.controlDisabled = true;
                }
            if (!hit.scroll)
                if (auto* sr = dynamic_cast<ScrollRect*>(c.get())) hit.scroll = sr;
        }
    }
}

std::string PathOf(const GameObject* g) { return g ? g->Path() : std::string("nothing"); }

}  // namespace

Input::Input(World& w) : world_(w) {
    if (!w.inFrame()) {
        w.AddSystem(FramePhase::Input, this);
        return;
    }
    // Made during a frame, perhaps while the world walks its systems: join from the next frame on
    // (this frame's input phase is over anyway).
    std::weak_ptr<bool> alive = alive_;
    MainThread::Post([alive, this] {
        if (alive.lock()) world_.AddSystem(FramePhase::Input, this);
    });
}

Input::~Input() { world_.RemoveSystem(this); }

Input& Input::Get() { return World::Current().Extension<Input>(); }

void Input::PushPointer(PointerPhase phase, Vec2 screen) {
    Get().queue_.push_back({Event::Pointer, phase, screen, Key::Escape});
}

void Input::PushKey(Key k) { Get().queue_.push_back({Event::KeyDown, PointerPhase::Down, {}, k}); }

void Input::PushText(std::string utf8) {
    Get().queue_.push_back({Event::Text, PointerPhase::Down, {}, Key::Escape, std::move(utf8)});
}

const std::string& Input::inputString() { return Get().typed_; }

void Input::TapAt(Vec2 screen) {
    PushPointer(PointerPhase::Down, screen);
    PushPointer(PointerPhase::Up, screen);
}

void Input::PressBack() { PushKey(Key::Escape); }

bool Input::GetMouseButtonDown(int button) { return button == 0 && Get().down_; }
bool Input::GetMouseButton(int button) { return button == 0 && (Get().held_ || Get().down_); }
bool Input::GetMouseButtonUp(int button) { return button == 0 && Get().up_; }
Vec2 Input::mousePosition() { return Get().pos_; }

bool Input::GetKeyDown(Key k) {
    const auto& keys = Get().keys_;
    return std::find(keys.begin(), keys.end(), k) != keys.end();
}

bool Input::ScreenCentre(const GameObject* obj, Vec2& out) {
    if (!obj) return false;
    if (Canvas::RootOf(obj)) {
        const Rect r = UiGeometry::ScreenRect(obj);
        out = {r.x + r.width * 0.5f, r.y + r.height * 0.5f};
        return true;
    }
    if (auto* a = obj->GetComponent<TapArea>()) {
        out = Camera::WorldToScreen(a->WorldCentre());
        return true;
    }
    return false;
}

namespace {

// A world candidate for a tap: nearest z first, then higher sorting order, then the later one.
struct Candidate {
    float z;
    int order;
    int seq;
    GameObject* element;
    TapArea* area;
};

bool Better(const Candidate& c, const std::optional<Candidate>& best) {
    return !best || c.z < best->z ||
           (c.z == best->z && (c.order > best->order || (c.order == best->order && c.seq > best->seq)));
}

TapHit HitOf(const Candidate& c) {
    TapHit hit;
    if (c.area) {
        hit.element = c.element;
        hit.area = c.area;
    } else {
        Resolve(c.element, hit);
    }
    return hit;
}

// The enabled tap areas under p (the best of them), in the world's order of tap areas.
std::optional<Candidate> BestArea(World& w, Vec2 p) {
    std::optional<Candidate> best;
    const Vec3 wp = Camera::ScreenToWorld(p);
    int seq = 0;
    w.ForEachObjectOfType<TapArea>([&](TapArea* a) {
        ++seq;
        if (a->enabled() && a->ContainsWorld(wp)) {
            const Candidate c{a->transform().position().z, a->sortingOrder(), seq, a->gameObject(), a};
            if (Better(c, best)) best = c;
        }
        return true;
    });
    return best;
}

// The hit over the whole render list: world elements are ordered by their index in it.
TapHit RaycastOverList(World& w, Vec2 p) {
    TapHit hit;
    const auto all = RenderList::Current(w);
    // Screen canvases come last in draw order: the last one drawn under p is on top.
    for (auto it = all.rbegin(); it != all.rend(); ++it) {
        if (it->world) break;
        if (it->raycastTarget && Inside(*it, p)) {
            Resolve(const_cast<GameObject*>(it->object), hit);
            return hit;
        }
    }
    std::optional<Candidate> best;
    for (size_t i = 0; i < all.size() && all[i].world; ++i)
        if (all[i].raycastTarget && Inside(all[i], p)) {
            const Candidate c{all[i].z, all[i].sortingOrder, static_cast<int>(i), const_cast<GameObject*>(all[i].object), nullptr};
            if (Better(c, best)) best = c;
        }
    if (const auto area = BestArea(w, p); area && Better(*area, best)) best = area;
    return best ? HitOf(*best) : hit;
}

// The same hit from the targets under p alone, without the list; nullopt when only the list's
// order settles it: a world element and a tap area at the same depth and sorting order (their tie
// compares a list index with the tap areas' count), or a depth that is not a number.
std::optional<TapHit> RaycastOverTargets(World& w, Vec2 p) {
    const auto targets = RenderList::TargetsAt(w, p);
    const RaycastTarget* top = nullptr;
    for (const auto& t : targets)
        if (!t.world && (!top || t.sortingOrder > top->sortingOrder || (t.sortingOrder == top->sortingOrder && t.walk > top->walk)))
            top = &t;
    if (top) {
        TapHit hit;
        Resolve(const_cast<GameObject*>(top->object), hit);
        return hit;
    }
    // Among world elements of one depth and sorting order the walk order is the draw order.
    std::optional<Candidate> element;
    for (const auto& t : targets) {
        if (!t.world) continue;
        if (std::isnan(t.z)) return std::nullopt;
        const Candidate c{t.z, t.sortingOrder, static_cast<int>(t.walk), const_cast<GameObject*>(t.object), nullptr};
        if (Better(c, element)) element = c;
    }
    const auto area = BestArea(w, p);
    if (area && std::isnan(area->z)) return std::nullopt;
    if (element && area) {
        if (element->z == area->z && element->order == area->order) return std::nullopt;
        return HitOf(Better(*area, element) ? *area : *element);
    }
    if (element) return HitOf(*element);
    if (area) return HitOf(*area);
    return TapHit{};
}

}  // namespace

TapHit Input::Raycast(Vec2 p) {
    auto& w = World::Current();
    // A list already built for this stretch of the frame serves the test; otherwise a walk for the
    // targets under p costs less than building one.
    if (!RenderList::Ready(w))
        if (auto hit = RaycastOverTargets(w, p)) return *hit;
    return RaycastOverList(w, p);
}

bool Input::Tap(std::string_view path) {
    auto& w = World::Current();
    std::vector<Scene*> scenes;
    for (auto& s : w.scenes())
        if (s->isLoaded()) scenes.push_back(s.get());
    scenes.push_back(w.persistent());
    GameObject* target = nullptr;
    for (auto* s : scenes)
        if (auto* f = s->Find(path)) {
            if (!target || (!target->activeInHierarchy() && f->activeInHierarchy())) target = f;
        }
    if (!target) {
        Log::Error("Tap: no object at '{}'", path);
        return false;
    }
    return Tap(target);
}

bool Input::Tap(const GameObject* target) {
    if (!target) {
        Log::Error("Tap: no object");
        return false;
    }
    const std::string path = target->Path();
    if (!target->activeInHierarchy()) {
        Log::Error("Tap: '{}' is inactive", path);
        return false;
    }
    Vec2 c;
    if (!ScreenCentre(target, c)) {
        Log::Error("Tap: '{}' is neither a UI object nor a tap area", path);
        return false;
    }
    const TapHit hit = Raycast(c);
    const bool onTarget = hit.element && (hit.element == target || hit.element->IsChildOf(target) ||
                                          (hit.control && (hit.control->gameObject() == target ||
                                                           target->IsChildOf(hit.control->gameObject()))));
    if (!onTarget) {
        Log::Error("Tap: '{}' is not hit at ({}, {}); the tap would land on '{}'", path, c.x, c.y,
                   PathOf(hit.element));
        return false;
    }
    if (hit.controlDisabled) Log::Warning("Tap: '{}' is not interactable", path);
    TapAt(c);
    return true;
}

void Input::Step() {
    down_ = up_ = false;
    keys_.clear();
    typed_.clear();
    auto events = std::move(queue_);
    queue_.clear();
    for (auto& e : events) {
        if (e.kind == Event::Text) {
            typed_ += e.text;
            continue;
        }
        if (e.kind == Event::KeyDown) {
            keys_.push_back(e.key);
            continue;
        }
        switch (e.phase) {
            case PointerPhase::Down: Down(e.pos); break;
            case PointerPhase::Move: Move(e.pos); break;
            case PointerPhase::Up: Up(e.pos); break;
        }
    }
}

void Input::Down(Vec2 p) {
    if (held_) {
        // A second press without a release cancels the first one: no click, no release.
        pressed_ = nullptr;
        pressedArea_ = nullptr;
        scroll_ = nullptr;
    }
    down_ = held_ = true;
    pos_ = pressPos_ = p;
    dragging_ = false;
    const TapHit hit = Raycast(p);
    pressed_ = hit.control;
    pressedArea_ = hit.area;
    scroll_ = hit.scroll;
    if (auto* s = pressed_.get()) s->OnPointerDown(p);
    if (auto* a = pressedArea_.get()) a->DeliverPress();
}

void Input::Move(Vec2 p) {
    const Vec2 last = pos_;
    pos_ = p;
    if (!held_) return;
    if (scroll_ && !scroll_->isActiveAndEnabled()) scroll_ = nullptr;
    if (!dragging_ && scroll_ && (p - pressPos_).Length() > kDragThreshold) {
        dragging_ = true;
        if (auto* s = scroll_.get()) s->OnDrag(p - pressPos_);
        return;
    }
    if (dragging_) {
        if (auto* s = scroll_.get()) s->OnDrag(p - last);
    } else if (auto* s = pressed_.get(); s && s->IsInteractable()) {
        s->OnPointerDrag(p, p - last);
    }
}

void Input::Up(Vec2 p) {
    if (!held_) return;
    if (!(p == pos_)) Move(p);
    up_ = true;
    held_ = false;
    Ref<Selectable> pressed = pressed_;
    Ref<TapArea> area = pressedArea_;
    pressed_ = nullptr;
    pressedArea_ = nullptr;
    scroll_ = nullptr;
    if (dragging_) return;
    if (!pressed && !area) return;
    const TapHit hit = Raycast(p);
    if (auto* s = pressed.get(); s && hit.control == s && s->IsInteractable()) s->OnPointerClick();
    if (auto* a = area.get(); a && hit.area == a && a->isActiveAndEnabled()) a->DeliverRelease();
}

}  // namespace engine
