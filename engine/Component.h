#pragma once
// Behaviour attached to a game object, with the engine's lifecycle callbacks.
#include "engine/Object.h"
#include "engine/Routine.h"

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

    GameObject* gameObject() const { return go_; }
    Transform& transform() const;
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
    // The flags first (in the base's tail) and the object next: the frame loop reads them and the
    // table pointer for every component it calls, all in the first line.
    bool enabled_ = true;
    bool awoken_ = false;
    bool enableCalled_ = false;  // OnEnable ran and OnDisable has not yet
    bool started_ = false;
    bool startQueued_ = false;   // in the world's list of Starts to run
    GameObject* go_ = nullptr;
    long long startFrame_ = 0;   // Start runs in this frame or later
    size_t slot_ = 0;            // index in the world's creation-order list
    RoutineRun* firstRun_ = nullptr;  // routines hosted here (World's list through RoutineRun)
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

template <class T>
T* engine::Component::GetComponent() const {
    return go_ ? go_->GetComponent<T>() : nullptr;
}
