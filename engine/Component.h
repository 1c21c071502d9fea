#pragma once
// Behaviour attached to a game object, with the engine's lifecycle callbacks.
#include "engine/Object.h"
#include "engine/Routine.h"

#include <cstdint>
#include <string>
#include <type_traits>

namespace engine {

class GameObject;
class Transform;

class Component : public Object {
public:
    // The per-frame callbacks a component class overrides (see PhasesOf): the frame loop calls
    // only those.
    enum Phase : unsigned { kFixedUpdate = 1, kUpdate = 2, kLateUpdate = 4, kAllPhases = 7 };
    template <class T>
    static constexpr unsigned PhasesOf();

    Component();
    ~Component() override;

    GameObject* gameObject() const;
    Transform& transform() const { return *tr_; }
    const std::string& name() const;

    bool enabled() const { return enabled_; }
    void SetEnabled(bool on);
    bool isActiveAndEnabled() const;
    bool awoken() const { return awoken_; }

    // Starts a routine hosted by this component; it runs synchronously up to its first wait.
    // Returns 0 when the routine finished at once or could not start (inactive object).
    RoutineHandle StartRoutine(Routine r);
    void StopRoutine(RoutineHandle h);
    void StopAllRoutines();

    template <class T>
    T* GetComponent() const;

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void FixedUpdate() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnApplicationPause(bool /*paused*/) {}
    virtual void OnApplicationQuit() {}

private:
    friend class World;
    friend class GameObject;
    // A component with no fields of its own is 32 bytes, two to a line: the frame loop reads the
    // table pointer and the flags (in the base's tail), and per-frame code the transform. The
    // routines it hosts are listed by the world (World::hostRuns_), not here.
    bool enabled_ : 1 = true;
    bool awoken_ : 1 = false;
    bool enableCalled_ : 1 = false;  // OnEnable ran and OnDisable has not yet
    bool started_ : 1 = false;
    bool startQueued_ : 1 = false;   // in the world's list of Starts to run
    bool objectActive_ : 1 = false;  // the object's activeInHierarchy (kept by GameObject)
    uint16_t startFrame_ = 0;        // Start runs in this frame or later (low bits; see QueueStart)
    uint32_t slot_ = 0;              // index in the world's creation-order list
    Transform* tr_ = nullptr;        // the object's transform; the object is its gameObject()
};

}  // namespace engine

#include "engine/GameObject.h"

// A callback counts as overridden unless T plainly inherits Component's own (an override that is
// not public, or an overload set, counts as overridden: calling an empty one is merely slower).
namespace engine::detail {
using PlainCallback = void (Component::*)();
template <class T>
concept InheritsFixedUpdate = requires { requires std::is_same_v<decltype(&T::FixedUpdate), PlainCallback>; };
template <class T>
concept InheritsUpdate = requires { requires std::is_same_v<decltype(&T::Update), PlainCallback>; };
template <class T>
concept InheritsLateUpdate = requires { requires std::is_same_v<decltype(&T::LateUpdate), PlainCallback>; };
}  // namespace engine::detail

template <class T>
constexpr unsigned engine::Component::PhasesOf() {
    return (detail::InheritsFixedUpdate<T> ? 0u : kFixedUpdate) | (detail::InheritsUpdate<T> ? 0u : kUpdate) |
           (detail::InheritsLateUpdate<T> ? 0u : kLateUpdate);
}

inline engine::GameObject* engine::Component::gameObject() const { return tr_ ? tr_->gameObject() : nullptr; }

template <class T>
T* engine::Component::GetComponent() const {
    GameObject* go = gameObject();
    return go ? go->GetComponent<T>() : nullptr;
}
