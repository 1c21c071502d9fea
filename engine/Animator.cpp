/*
 * Runs one state at a time from a controller file and sends out the timed events it passes. Play,
 * transitions, a state's next and the default state all go through Enter, which resets the clock
 * and takes over the new state's length, speed and events. Step loads the file if needed, tries
 * transitions, moves time, fires the events crossed and last follows next. Listeners may change
 * the state during a Step, so the name is compared again after each event.
 */
#include "engine/Animator.h"

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Time.h"

#include <cmath>

namespace engine {

namespace {
const std::vector<AnimationEventKey> kNoEvents;
// Float frame steps add up to a hair below round times; ends this close count as reached.
constexpr float kTimeEps = 1e-5f;
}  // namespace

Animator::Animator(std::string controller) : controllerName_(std::move(controller)) {}

void Animator::SetRuntimeAnimatorController(const std::string& name) {
    controllerName_ = name;
    loaded_ = false;
    // EnsureLoaded enters the default state only when no state is current, so the old one must be
    // cleared first. Parameters are kept.
    current_ = {};
    EnsureLoaded();
}

void Animator::EnsureLoaded() {
    if (loaded_) return;
    // Set before the lookup, so a missing controller is not looked up again on every Step.
    loaded_ = true;
    file_ = controllerName_.empty() ? nullptr : AnimationLibrary::Current().Get(controllerName_);
    if (file_ && !file_->defaultState.empty() && current_.name.empty()) Enter(file_->defaultState, 0);
}

void Animator::Awake() { EnsureLoaded(); }

void Animator::OnDisable() {
    // Only a mark is left here; state and parameters stay readable until OnEnable does the rewind.
    if (!keepAnimatorStateOnDisable && gameObject() && !gameObject()->activeInHierarchy()) rewindOnEnable_ = true;
}

void Animator::OnEnable() {
    if (!rewindOnEnable_) return;
    rewindOnEnable_ = false;
    triggers_.clear();
    bools_.clear();
    ints_.clear();
    floats_.clear();
    current_ = {};
    if (file_ && !file_->defaultState.empty()) Enter(file_->defaultState, 0);
}

bool Animator::HasState(const std::string& name) const {
    // Does not load the controller, so it answers false until something else has.
    return file_ && file_->FindState(name) != nullptr;
}

void Animator::Play(const std::string& state, int /*layer*/, float normalizedTime) {
    // Loading first keeps a Play before Awake from being overridden, since Awake then finds
    // loaded_ set.
    EnsureLoaded();
    if (std::isinf(normalizedTime) && normalizedTime < 0) {
        if (state == current_.name) return;
        normalizedTime = 0;
    }
    Enter(state, std::isfinite(normalizedTime) ? normalizedTime : 0);
}

void Animator::Enter(const std::string& state, float normalizedTime) {
    const AnimatorStateData* data = file_ ? file_->FindState(state) : nullptr;
    current_ = {};
    // Step passes next_ itself as state, so the name is copied and used before next_ is
    // overwritten below.
    current_.name = state;
    if (data) {
        current_.length = data->clip.duration;
        current_.loop = data->clip.loop;
        current_.speed = data->speed;
        next_ = data->next;
        events_ = &data->clip.events;
    } else {
        if (warned_.insert(state).second)
            Log::Warning("Animator on '{}': no state \"{}\" in controller \"{}\"; it plays for 1 s",
                         gameObject() ? gameObject()->name() : "?", state, controllerName_);
        current_.length = 1;
        next_.clear();
        events_ = &kNoEvents;
    }
    // Starting at 1.5 passes of a 2 s state sets time_ to 3. fresh_ is then false, so events up to
    // and including that point are not fired.
    time_ = std::max(0.f, normalizedTime) * current_.length;
    current_.normalizedTime = time_ / current_.length;
    fresh_ = normalizedTime <= 0;
}

bool Animator::GetBool(const std::string& name) const {
    auto it = bools_.find(name);
    return it != bools_.end() && it->second;
}

int Animator::GetInteger(const std::string& name) const {
    auto it = ints_.find(name);
    return it == ints_.end() ? 0 : it->second;
}

float Animator::GetFloat(const std::string& name) const {
    auto it = floats_.find(name);
    return it == floats_.end() ? 0.f : it->second;
}

AnimatorStateInfo Animator::GetCurrentAnimatorStateInfo(int /*layer*/) const {
    AnimatorStateInfo info = current_;
    // Worked out anew because the stored value is only refreshed on entering and at the end of a
    // Step, while listeners may ask in between.
    info.normalizedTime = time_ / current_.length;
    return info;
}

bool Animator::TryTransitions() {
    if (!file_) return false;
    // The first passing transition in file order wins, and one is taken per call. Parameters never
    // set read as false or 0, so a Bool transition wanting false passes without any SetBool.
    for (const auto& t : file_->transitions) {
        const bool any = t.from == "Any";
        if (!any && t.from != current_.name) continue;
        // A condition that stays true would otherwise restart the same state on every Step. A
        // trigger is used up, so it may restart it once.
        if (any && t.to == current_.name && t.kind != AnimatorTransition::Kind::Trigger) continue;
        bool pass = false;
        switch (t.kind) {
            case AnimatorTransition::Kind::Trigger: pass = triggers_.count(t.parameter) > 0; break;
            case AnimatorTransition::Kind::Bool: pass = GetBool(t.parameter) == t.boolValue; break;
            case AnimatorTransition::Kind::Int: pass = GetInteger(t.parameter) == t.intValue; break;
            case AnimatorTransition::Kind::FloatGreater: pass = GetFloat(t.parameter) > t.floatValue; break;
            case AnimatorTransition::Kind::FloatLess: pass = GetFloat(t.parameter) < t.floatValue; break;
        }
        if (!pass) continue;
        if (t.kind == AnimatorTransition::Kind::Trigger) triggers_.erase(t.parameter);
        Enter(t.to, 0);
        return true;
    }
    return false;
}

void Animator::Emit(const std::string& event) {
    // Works on a copy, because a listener may add another and the vector could then move its
    // elements; the new one hears the next event.
    auto fns = listeners_;
    for (auto& f : fns)
        if (f) f(event);
    if (GameObject* go = gameObject())
        for (auto* l : go->GetComponents<AnimationEventListener>()) l->OnAnimationEvent(event);
}

void Animator::FireEvents(float from, float to) {
    if (!events_ || events_->empty()) return;
    const float len = current_.length;
    const std::string state = current_.name;
    const float lo = fresh_ ? -1.f : from + kTimeEps;  // window (lo, hi]; a fresh state includes 0
    const float hi = to + kTimeEps;
    // Pass by pass; a state that does not loop has one pass.
    const int firstPass = static_cast<int>(std::floor(std::max(0.f, lo) / len));
    // With len 1 and loop on, going from 0.9 to 2.1 covers passes 0 to 2, and an event at 0.5
    // fires once, at 1.5. Without loop, a start past the end gives a firstPass above 0 and nothing
    // fires.
    const int lastPass = current_.loop ? static_cast<int>(std::floor(hi / len)) : 0;
    for (int p = firstPass; p <= lastPass && p - firstPass < 1000; ++p) {
        for (const auto& e : *events_) {
            const float at = p * len + e.time;
            if (at > lo && at <= hi) {
                Emit(e.name);
                if (current_.name != state) return;  // a listener changed the state
            }
        }
    }
}

void Animator::Step(float seconds) {
    EnsureLoaded();
    if (current_.name.empty()) return;
    TryTransitions();
    // Read after the transitions, so a state just entered moves at its own speed. Transitions are
    // tried even at speed 0, while events at 0 wait for the first Step that moves time.
    const float d = seconds * speed * current_.speed;
    if (!(d > 0)) return;
    const float from = time_;
    const std::string state = current_.name;
    time_ += d;
    FireEvents(from, time_);
    fresh_ = false;
    if (current_.name != state) return;
    // A looping state with a next also leaves here, as soon as time_ reaches one length. Any
    // overshoot is dropped.
    if (time_ + kTimeEps >= current_.length && !next_.empty()) Enter(next_, 0);  // the next state starts at its 0
    current_.normalizedTime = time_ / current_.length;
}

void Animator::Update() {
    Step(updateMode == AnimatorUpdateMode::UnscaledTime ? Time::unscaledDeltaTime() : Time::deltaTime());
}

}  // namespace engine
