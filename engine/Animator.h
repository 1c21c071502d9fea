#pragma once
// A state-machine animator driven by the controller "Animations/<controller>.json": states with a
// length, a loop flag, an optional next state and timed events, and transitions on triggers, bools,
// integers and floats. No pose is drawn; the window shows the current state's name.
//
// Play takes effect at once (GetCurrentStateName() answers the new state right after). Time
// advances in Update by the scaled delta (the unscaled one with UnscaledTime) times `speed`, so
// a disabled animator or speed 0 holds its pose. Transitions are checked in Update, a trigger is
// consumed by the transition it fires; a state's "next" is entered when a pass of it ends.
// An unknown state logs one warning and plays for 1 s without looping.
// Deactivating the object (not only disabling the component) rewinds the animator: when it is
// active again it starts over in the default state with its parameters cleared, unless
// keepAnimatorStateOnDisable is set.
#include "engine/AnimationEventListener.h"
#include "engine/AnimationLibrary.h"
#include "engine/Component.h"

#include <functional>
#include <limits>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace engine {

struct AnimatorStateInfo {
    std::string name;
    float normalizedTime = 0;  // passes played: 0..1 in the first, above 1 after it (looping or not)
    float length = 1;          // seconds of one pass
    float speed = 1;
    bool loop = false;
    bool IsName(const std::string& n) const { return name == n; }
};

enum class AnimatorUpdateMode { Normal, UnscaledTime };

class Animator : public Component {
public:
    explicit Animator(std::string controller = "");

    const std::string& runtimeAnimatorController() const { return controllerName_; }
    // Loads the controller and enters its default state ("" unloads).
    void SetRuntimeAnimatorController(const std::string& name);

    // Enters state now. normalizedTime in passes (0 the start); -infinity starts it from the
    // beginning unless it is already the current state, which then goes on undisturbed.
    void Play(const std::string& state, int layer = -1,
              float normalizedTime = -std::numeric_limits<float>::infinity());

    void SetTrigger(const std::string& name) { triggers_.insert(name); }
    void ResetTrigger(const std::string& name) { triggers_.erase(name); }
    bool GetTrigger(const std::string& name) const { return triggers_.count(name) > 0; }
    void SetBool(const std::string& name, bool v) { bools_[name] = v; }
    bool GetBool(const std::string& name) const;
    void SetInteger(const std::string& name, int v) { ints_[name] = v; }
    int GetInteger(const std::string& name) const;
    void SetFloat(const std::string& name, float v) { floats_[name] = v; }
    float GetFloat(const std::string& name) const;

    const std::string& GetCurrentStateName() const { return current_.name; }
    AnimatorStateInfo GetCurrentAnimatorStateInfo(int layer = 0) const;
    bool HasState(const std::string& name) const;

    // Advances by seconds (what Update does with the frame's delta); tests and poses may call it.
    void Step(float seconds);

    // Listeners of the events of the states (also delivered to AnimationEventListener components
    // on this object).
    void AddEventListener(std::function<void(const std::string&)> fn) { listeners_.push_back(std::move(fn)); }

    float speed = 1;
    AnimatorUpdateMode updateMode = AnimatorUpdateMode::Normal;
    bool keepAnimatorStateOnDisable = false;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    void EnsureLoaded();
    void Enter(const std::string& state, float normalizedTime);
    bool TryTransitions();
    void FireEvents(float from, float to);
    void Emit(const std::string& event);

    std::string controllerName_;
    const AnimationFile* file_ = nullptr;
    bool loaded_ = false;
    bool rewindOnEnable_ = false;
    AnimatorStateInfo current_;
    std::string next_;
    float time_ = 0;     // seconds in the current state
    bool fresh_ = true;  // nothing played yet in this state (events at 0 still due)
    const std::vector<AnimationEventKey>* events_ = nullptr;
    std::set<std::string> triggers_;
    std::map<std::string, bool> bools_;
    std::map<std::string, int> ints_;
    std::map<std::string, float> floats_;
    std::set<std::string> warned_;
    std::vector<std::function<void(const std::string&)>> listeners_;
};

}  // namespace engine
