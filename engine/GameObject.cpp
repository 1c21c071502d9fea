/*
 * Builds, links, switches, searches and tears down the tree of scene objects, and derives world
 * transforms from local ones. An object is owned by one list, its parent's children_ or its
 * scene's roots_, and the plain pointers parent_ and scene_ must agree with that list. Activity is
 * cached in each object and copied into its components, so a change is first written through the
 * whole subtree and only then reported to the World. Transforms cache nothing: world values are
 * worked out through the owner's parent at each call.
 */
#include "engine/GameObject.h"

#include "engine/Component.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/World.h"

#include <algorithm>

namespace engine {

// ---- Transform ----


Transform* Transform::parent() const {
    auto* p = owner_ ? owner_->parent() : nullptr;
    return p ? &p->transform() : nullptr;
}

Vec3 Transform::TransformPoint(Vec3 v) const {
    // Scale, then rotate, then translate: with no rotation, scale 2 and position 5, a local x of 1
    // becomes 7. The result is in the parent's space, so the parent carries it on up to the root.
    Vec3 p = localPosition + RotateZ(v.Scaled(localScale), localRotation);
    auto* par = parent();
    return par ? par->TransformPoint(p) : p;
}

Vec3 Transform::InverseTransformPoint(Vec3 w) const {
    auto* par = parent();
    // Ancestors are undone first, then this object's own steps in reverse order, so 7 in the
    // example above goes back to 1.
    Vec3 q = (par ? par->InverseTransformPoint(w) : w) - localPosition;
    q = RotateZ(q, -localRotation);
    // A zero scale has no inverse; that axis yields 0 instead of an infinity.
    auto div = [](float a, float b) { return b == 0 ? 0.f : a / b; };
    return {div(q.x, localScale.x), div(q.y, localScale.y), div(q.z, localScale.z)};
}

Vec3 Transform::position() const {
    auto* par = parent();
    // localPosition is already in the parent's space, so the object's own scale and rotation play
    // no part.
    return par ? par->TransformPoint(localPosition) : localPosition;
}

void Transform::SetPosition(Vec3 world) {
    auto* par = parent();
    localPosition = par ? par->InverseTransformPoint(world) : world;
}

Vec3 Transform::lossyScale() const {
    auto* par = parent();
    // A product per axis that leaves rotation out: 2 above 3 gives 6.
    return par ? par->lossyScale().Scaled(localScale) : localScale;
}

float Transform::rotation() const {
    auto* par = parent();
    // Degrees add up without wrapping, so 270 under 180 reads 450.
    return (par ? par->rotation() : 0.f) + localRotation;
}

// ---- GameObject ----

void GameObject::TransformFree::operator()(Transform* t) const noexcept {
    // The transform was built by placement new in pool storage, so it is destroyed by hand and
    // returned with the size it was taken with.
    t->~Transform();
    SizePools::GiveApart(t, sizeof(Transform));
}

GameObject::GameObject(std::string name)
    : transform_(::new (SizePools::TakeApart(sizeof(Transform))) Transform), name_(std::move(name)) {
    transform_->owner_ = this;
}

// Left to the members' own destruction, components_ would go before children_, as it is declared
// last. Done here, transform_ is still alive for both.
GameObject::~GameObject() {
    // Children and components go first, in reverse order of creation.
    children_.clear();
    while (!components_.empty()) components_.pop_back();
}

GameObject* GameObject::Create(std::string name, GameObject* parent) {
    std::unique_ptr<GameObject> obj(new GameObject(std::move(name)));  // private constructor
    GameObject* raw = obj.get();
    World::Current().NoteChange();
    if (parent) {
        raw->parent_ = parent;
        raw->scene_ = parent->scene_;
        // A new object has activeSelf_ true, so the parent's state is its own. It has no
        // components yet, so nothing needs reporting.
        raw->SetActiveInHierarchy(parent->activeInHierarchy_);
        parent->children_.push_back(std::move(obj));
    } else {
        Scene* s = World::Current().targetScene();
        raw->scene_ = s;
        s->roots_.push_back(std::move(obj));
    }
    return raw;
}

void GameObject::Attach(std::unique_ptr<Component> c, unsigned phases) {
    Component* raw = c.get();
    raw->tr_ = transform_.get();
    raw->objectActive_ = activeInHierarchy_;
    components_.push_back(std::move(c));
    // The World is told last, when the component is owned and its transform pointer and active
    // copy are set.
    World::Current().OnComponentAdded(raw, phases);
}

void GameObject::SetActiveInHierarchy(bool on) {
    // Components keep a copy, so that per-frame code asks them alone.
    activeInHierarchy_ = on;
    for (auto& c : components_) c->objectActive_ = on;
}

void GameObject::UpdateActiveInHierarchy(bool parentActive, std::vector<GameObject*>& on,
                                         std::vector<GameObject*>& off) {
    // A child switched off itself stays off when its parent turns on: the result equals the cached
    // value and it is not listed.
    bool now = parentActive && activeSelf_;
    if (now != activeInHierarchy_) {
        SetActiveInHierarchy(now);
        (now ? on : off).push_back(this);
    }
    for (auto& ch : children_) ch->UpdateActiveInHierarchy(now, on, off);
}

void GameObject::SetActive(bool on) {
    if (activeSelf_ == on) return;
    activeSelf_ = on;
    std::vector<GameObject*> turnedOn, turnedOff;
    // Under an inactive parent only activeSelf_ changes; both lists stay empty and the World hears
    // nothing.
    UpdateActiveInHierarchy(parent_ ? parent_->activeInHierarchy_ : true, turnedOn, turnedOff);
    if (!turnedOff.empty()) World::Current().OnDeactivated(turnedOff);
    if (!turnedOn.empty()) World::Current().OnActivated(turnedOn);
}

std::unique_ptr<GameObject> GameObject::DetachFromOwner() {
    // From the back: teardown takes the last one first.
    auto& list = parent_ ? parent_->children_ : scene_->roots_;
    auto it = std::find_if(list.rbegin(), list.rend(), [&](auto& p) { return p.get() == this; });
    if (it == list.rend()) return nullptr;
    auto mine = std::move(*it);
    // A reverse iterator's base() lies one element further on, so the next one's base() is the
    // found element itself.
    list.erase(std::next(it).base());
    return mine;
}

void GameObject::SetSceneRecursive(Scene* s) {
    scene_ = s;
    for (auto& ch : children_) ch->SetSceneRecursive(s);
}

void GameObject::SetParent(GameObject* p, bool worldPositionStays) {
    if (p == parent_) return;
    // A cycle would leave the subtree owning itself, cut off from any scene.
    if (p && (p == this || p->IsChildOf(this))) {
        Log::Error("Can't parent {} under its own child {}", name_, p->name_);
        return;
    }
    // Read before detaching, because world values depend on the old parent_.
    Vec3 world = transform_->position();
    Vec3 scale = transform_->lossyScale();
    World::Current().NoteChange();
    auto mine = DetachFromOwner();
    if (!mine) return;
    if (p) {
        parent_ = p;
        SetSceneRecursive(p->scene_);
        p->children_.push_back(std::move(mine));
    } else {
        parent_ = nullptr;
        scene_->roots_.push_back(std::move(mine));
    }
    if (worldPositionStays) {
        transform_->SetPosition(world);
        Vec3 ps = p ? p->transform_->lossyScale() : Vec3::One();
        // World scale 6 under a parent of 2 becomes local 3; under a parent of 0 the world value
        // is kept as the local one.
        auto div = [](float a, float b) { return b == 0 ? a : a / b; };
        transform_->localScale = {div(scale.x, ps.x), div(scale.y, ps.y), div(scale.z, ps.z)};
    }
    std::vector<GameObject*> on, off;
    // Needs the new parent_: moving from an active parent to an inactive one lists the subtree's
    // active objects in off.
    UpdateActiveInHierarchy(parent_ ? parent_->activeInHierarchy_ : true, on, off);
    if (!off.empty()) World::Current().OnDeactivated(off);
    if (!on.empty()) World::Current().OnActivated(on);
}

GameObject* GameObject::GetChild(int i) const {
    if (i < 0 || i >= childCount()) return nullptr;
    return children_[static_cast<size_t>(i)].get();
}

std::vector<GameObject*> GameObject::children() const {
    std::vector<GameObject*> out;
    out.reserve(children_.size());
    for (auto& c : children_) out.push_back(c.get());
    return out;
}

int GameObject::GetSiblingIndex() const {
    const auto& list = parent_ ? parent_->children_ : scene_->roots_;
    for (size_t i = 0; i < list.size(); ++i)
        if (list[i].get() == this) return static_cast<int>(i);
    return -1;
}

void GameObject::SetSiblingIndex(int i) {
    auto& list = parent_ ? parent_->children_ : scene_->roots_;
    int cur = GetSiblingIndex();
    if (cur < 0) return;
    World::Current().NoteChange();
    // The list holds at least this object, so the upper bound is never below 0.
    i = std::clamp(i, 0, static_cast<int>(list.size()) - 1);
    auto mine = std::move(list[static_cast<size_t>(cur)]);
    list.erase(list.begin() + cur);
    // The index counts after removal: moving A to 2 in A B C D gives B C A D.
    list.insert(list.begin() + i, std::move(mine));
}

void GameObject::SetAsLastSibling() {
    const auto& list = parent_ ? parent_->children_ : scene_->roots_;
    SetSiblingIndex(static_cast<int>(list.size()) - 1);
}

GameObject* GameObject::Find(std::string_view path) const {
    const GameObject* cur = this;
    while (!path.empty() && cur) {
        auto slash = path.find('/');
        std::string_view part = path.substr(0, slash);
        const GameObject* next = nullptr;
        for (auto& ch : cur->children_)
            if (ch->name_ == part && !ch->destroyRequested()) {
                next = ch.get();
                break;
            }
        // Only the first live match is followed, with no return to a later sibling of the same
        // name.
        cur = next;
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    }
    // An empty path never leaves this object and gives null.
    return const_cast<GameObject*>(cur == this ? nullptr : cur);
}

bool GameObject::IsChildOf(const GameObject* ancestor) const {
    for (auto* p = parent_; p; p = p->parent_)
        if (p == ancestor) return true;
    return false;
}

std::string GameObject::Path() const {
    return parent_ ? parent_->Path() + "/" + name_ : name_;
}

namespace {
GameObject* FindActiveByName(GameObject* g, std::string_view name) {
    // An inactive object has no active descendants, so its whole subtree is skipped.
    if (!g->activeInHierarchy() || g->destroyRequested()) return nullptr;
    if (g->name() == name) return g;
    for (int i = 0; i < g->childCount(); ++i)
        if (auto* f = FindActiveByName(g->GetChild(i), name)) return f;
    return nullptr;
}
}  // namespace

GameObject* GameObject::FindByName(std::string_view nameOrPath) {
    auto& w = World::Current();
    std::vector<Scene*> scenes;
    for (auto& s : w.scenes()) scenes.push_back(s.get());
    // Searched last, so a match in the scenes listed before it wins.
    scenes.push_back(w.persistent());
    const bool isPath = nameOrPath.find('/') != std::string_view::npos;
    for (auto* s : scenes) {
        for (auto* r : s->GetRootGameObjects()) {
            if (isPath) {
                auto slash = nameOrPath.find('/');
                if (r->name() != nameOrPath.substr(0, slash)) continue;
                auto* f = r->Find(nameOrPath.substr(slash + 1));
                if (f && f->activeInHierarchy()) return f;
            } else if (auto* f = FindActiveByName(r, nameOrPath)) {
                return f;
            }
        }
    }
    return nullptr;
}

// ---- free functions ----

GameObject* Instantiate(const Template& t, GameObject* parent) {
    auto& w = World::Current();
    w.BeginConstruction();
    GameObject* root = nullptr;
    try {
        root = t ? t(parent) : nullptr;
    } catch (...) {
        // Construction must also be closed when the template throws, to keep begin and end paired.
        w.EndConstruction();
        throw;
    }
    w.EndConstruction();
    return root;
}

GameObject* Instantiate(const Template& t, Vec3 worldPosition, GameObject* parent) {
    auto& w = World::Current();
    w.BeginConstruction();
    GameObject* root = t ? t(parent) : nullptr;
    // Set while construction is still open, so Awake already sees the final position.
    if (root) root->transform().SetPosition(worldPosition);
    w.EndConstruction();
    return root;
}

void Destroy(GameObject* obj, float delay) {
    // Null is ignored, here and in the functions below.
    if (obj) World::Current().QueueDestroy(obj, delay);
}

void Destroy(Component* c, float delay) {
    if (c) World::Current().QueueDestroy(c, delay);
}

void DestroyImmediate(GameObject* obj) {
    if (obj) World::Current().DestroyNow(obj);
}

void DontDestroyOnLoad(GameObject* obj) {
    if (obj) World::Current().MoveToPersistent(obj);
}

}  // namespace engine
