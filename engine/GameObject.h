#pragma once
// Scene objects: a name, active state, a parent with ordered children, a transform and components.
#include "engine/Math.h"
#include "engine/Object.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeinfo>
#include <utility>
#include <vector>

namespace engine {

class Component;
class GameObject;
class Scene;

// Position, scale and z rotation relative to the parent; world values are derived. Each object's
// transform lies apart from it, among the other transforms, and its components reach it directly:
// per-frame code moving many objects then walks dense memory.
class Transform {
public:
    Vec3 localPosition;
    Vec3 localScale = Vec3::One();
    float localRotation = 0;  // degrees about z

    GameObject* gameObject() const { return owner_; }
    Transform* parent() const;
    Vec3 position() const;
    void SetPosition(Vec3 world);
    Vec3 lossyScale() const;
    float rotation() const;
    Vec3 TransformPoint(Vec3 local) const;
    Vec3 InverseTransformPoint(Vec3 world) const;

private:
    friend class GameObject;
    GameObject* owner_ = nullptr;
};

class GameObject : public Object {
public:
    // A new object under parent, or a root of the scene being built (else the active scene).
    static GameObject* Create(std::string name, GameObject* parent = nullptr);
    ~GameObject() override;

    const std::string& name() const { return name_; }
    void SetName(std::string n) { name_ = std::move(n); }
    Transform& transform() { return *transform_; }
    const Transform& transform() const { return *transform_; }
    Scene* scene() const { return scene_; }

    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }
    void SetActive(bool on);

    GameObject* parent() const { return parent_; }
    // Moves this object under p (nullptr: root of its scene). With worldPositionStays the world
    // position is kept, else the local values are.
    void SetParent(GameObject* p, bool worldPositionStays = false);
    int childCount() const { return static_cast<int>(children_.size()); }
    GameObject* GetChild(int i) const;
    std::vector<GameObject*> children() const;
    int GetSiblingIndex() const;
    void SetSiblingIndex(int i);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling();
    // Child by path "A/B/C" below this object, inactive objects included.
    GameObject* Find(std::string_view path) const;
    bool IsChildOf(const GameObject* ancestor) const;
    std::string Path() const;  // "Root/Child/..." within its scene

    template <class T, class... Args>
    T* AddComponent(Args&&... args);
    template <class T>
    T* GetComponent() const;
    template <class T>
    std::vector<T*> GetComponents() const;
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
    template <class T>
    T* GetComponentInParent() const;
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

    // Active object by name (or path "A/B" from a root) over the loaded scenes.
    static GameObject* FindByName(std::string_view nameOrPath);

private:
    friend class World;
    friend class Scene;
    explicit GameObject(std::string name);
    void Attach(std::unique_ptr<Component> c, unsigned phases);
    void UpdateActiveInHierarchy(bool parentActive, std::vector<GameObject*>& turnedOn,
                                 std::vector<GameObject*>& turnedOff);
    template <class T>
    void CollectInChildren(std::vector<T*>& out, bool includeInactive) const;
    std::unique_ptr<GameObject> DetachFromOwner();
    void SetSceneRecursive(Scene* s);

    void SetActiveInHierarchy(bool on);

    bool activeSelf_ = true;
    bool activeInHierarchy_ = true;
    struct TransformFree {
        void operator()(Transform* t) const noexcept;
    };
    std::unique_ptr<Transform, TransformFree> transform_;
    std::string name_;
    Scene* scene_ = nullptr;
    GameObject* parent_ = nullptr;
    std::vector<std::unique_ptr<GameObject>> children_;
    std::vector<std::unique_ptr<Component>> components_;
};

// A template: builds a fresh object tree under parent and returns its root.
using Template = std::function<GameObject*(GameObject* parent)>;

// Copies a template: the whole tree is built first, then every component of it that is active
// runs Awake and OnEnable, all before this returns (Start comes next frame).
GameObject* Instantiate(const Template& t, GameObject* parent = nullptr);
GameObject* Instantiate(const Template& t, Vec3 worldPosition, GameObject* parent = nullptr);

// Destroys at the end of the frame (or after delay seconds of scaled time, then at frame end).
void Destroy(GameObject* obj, float delay = 0);
void Destroy(Component* c, float delay = 0);
// Destroys now: OnDisable and OnDestroy, children first. Not from inside the object's own callbacks.
void DestroyImmediate(GameObject* obj);
// Moves a root object (or the root of obj's tree) to the persistent scene.
void DontDestroyOnLoad(GameObject* obj);

}  // namespace engine

#include "engine/Component.h"

namespace engine {

template <class T, class... Args>
T* GameObject::AddComponent(Args&&... args) {
    auto c = std::make_unique<T>(std::forward<Args>(args)...);
    T* raw = c.get();
    Attach(std::move(c), Component::PhasesOf<T>());
    return raw;
}
namespace detail {
// A bucket of a table of 2^bits entries for a class (its type_info).
inline unsigned TypeBucket(const std::type_info* type, int bits) {
    const auto p = static_cast<std::uint64_t>(reinterpret_cast<std::uintptr_t>(type) >> 3);
    return static_cast<unsigned>((p * 0x9E3779B97F4A7C15ull) >> (64 - bits));
}

// c as a T, or null. The answer is the same for every object of c's class, so a T derived from
// Component asks dynamic_cast once per class (kept in a small table per T and thread) and is
// reached by a plain cast after: finding a component by type costs a few loads, not a walk of the
// class hierarchy for every component passed over.
template <class T, class C>
T* As(C* c) {
    if constexpr (requires { static_cast<T*>(c); }) {
        struct Seen {
            const std::type_info* type = nullptr;
            bool is = false;
        };
        thread_local Seen seen[16];
        const std::type_info* type = &typeid(*c);
        Seen& s = seen[TypeBucket(type, 4)];
        if (s.type != type) s = {type, dynamic_cast<T*>(c) != nullptr};
        return s.is ? static_cast<T*>(c) : nullptr;
    } else {
        return dynamic_cast<T*>(c);
    }
}
}  // namespace detail

template <class T>
T* GameObject::GetComponent() const {
    for (auto& c : components_)
        if (auto* t = detail::As<T>(c.get()); t && !c->destroyRequested()) return t;
    return nullptr;
}
template <class T>
std::vector<T*> GameObject::GetComponents() const {
    std::vector<T*> out;
    for (auto& c : components_)
        if (auto* t = detail::As<T>(c.get()); t && !c->destroyRequested()) out.push_back(t);
    return out;
}
template <class T>
T* GameObject::GetComponentInChildren(bool includeInactive) const {
    if (!includeInactive && !activeInHierarchy_) return nullptr;
    if (auto* t = GetComponent<T>()) return t;
    for (auto& ch : children_)
        if (auto* t = ch->template GetComponentInChildren<T>(includeInactive)) return t;
    return nullptr;
}
template <class T>
std::vector<T*> GameObject::GetComponentsInChildren(bool includeInactive) const {
    std::vector<T*> out;
    CollectInChildren<T>(out, includeInactive);
    return out;
}
template <class T>
T* GameObject::GetComponentInParent() const {
    for (auto* g = this; g; g = g->parent_)
        if (auto* t = g->template GetComponent<T>()) return t;
    return nullptr;
}
template <class T>
void GameObject::CollectInChildren(std::vector<T*>& out, bool includeInactive) const {
    if (!includeInactive && !activeInHierarchy_) return;
    for (auto* t : GetComponents<T>()) out.push_back(t);
    for (auto& ch : children_) ch->template CollectInChildren<T>(out, includeInactive);
}

}  // namespace engine
