/*
 * Makes tweens and passes them to the current world's TweenManager, which steps them in the tween
 * phase. Each factory goes through NewCore, which makes a core of one kind and queues it, and then
 * fills in what that kind needs. Values of different types travel as a four-float TweenValue, so a
 * getter packs and a setter unpacks. Object tweens work on the object's transform and record it as
 * their target, which lets KillTarget find them. The kill and query calls forward to the same
 * manager.
 */
#include "engine/Tweens.h"

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/TweenManager.h"

#include <type_traits>

namespace engine {

namespace {

using detail::TweenCore;
using detail::TweenValue;

// The core is queued before its caller has filled it in. That works because Step first takes it up
// in a later tween step, even when it was made inside a callback of the current one.
std::shared_ptr<TweenCore> NewCore(TweenCore::Kind kind, float duration) {
    auto c = detail::MakeTweenCore(kind);
    // Zero, negative and NaN durations all become 0, since none of them compares greater than 0.
    c->duration = duration > 0 ? duration : 0;
    detail::TweenManager::Current().Add(c);
    return c;
}

TweenValue Pack(float v) { return {v, 0, 0, 0}; }
TweenValue Pack(Vec3 v) { return {v.x, v.y, v.z, 0}; }
TweenValue Pack(Color v) { return {v.r, v.g, v.b, v.a}; }
Vec3 ToVec3(const TweenValue& v) { return {v[0], v[1], v[2]}; }
Color ToColor(const TweenValue& v) { return {v[0], v[1], v[2], v[3]}; }

// T has to be float, Vec3 or Color: the last branch takes whatever is not one of the first two.
template <class T>
T Unpack(const TweenValue& v) {
    if constexpr (std::is_same_v<T, float>)
        return v[0];
    else if constexpr (std::is_same_v<T, Vec3>)
        return ToVec3(v);
    else
        return ToColor(v);
}

template <class T>
Tween GetterSetterTween(std::function<T()> getter, std::function<void(T)> setter, T end, float duration) {
    auto c = NewCore(TweenCore::Kind::Value, duration);
    // An empty getter gives a default value and an empty setter is skipped, so neither calls an
    // empty std::function, which would throw.
    c->ext->get = [g = std::move(getter)] { return g ? Pack(g()) : TweenValue{}; };
    c->ext->set = [s = std::move(setter)](const TweenValue& v) {
        if (s) s(Unpack<T>(v));
    };
    c->ext->endValue = Pack(end);
    return Tween(c);
}

// A value tween of an object's transform through get and set on its (live) transform.
template <class T>
Tween ObjectTween(const char* what, GameObject* obj, T end, float duration, detail::TransformGetter get,
                  detail::TransformSetter set) {
    // The returned Tween has no core, which is what Vibration tests before it sets more fields.
    if (!obj) {
        Log::Warning("Tweens::{} of a missing object is ignored", what);
        return {};
    }
    auto c = NewCore(TweenCore::Kind::Value, duration);
    Ref<GameObject> ref(obj);
    // The core keeps the transform's plain address for fast access on each step; the Refs below
    // are what tie the tween to the object itself.
    c->transform = &obj->transform();
    c->setTransform = set;
    c->ext->object = ref;
    c->ext->getTransform = get;
    c->ext->endValue = Pack(end);
    // KillTarget skips cores without this flag before it compares targetObject.
    c->hasTarget = true;
    c->targetHolds = true;
    c->ext->target = Ref<Object>(obj);
    c->ext->targetObject = ref;
    return Tween(c);
}

// Starts as an ordinary object tween on the local scale or position, with a zero end value, and
// becomes a punch or shake through the mode and strength set on its core afterwards.
Tween Vibration(const char* what, GameObject* obj, Vec3 strength, float duration, int vibrato, float elasticity,
                TweenCore::Mode mode, bool scale) {
    Tween t = scale
        ? ObjectTween(what, obj, Vec3{}, duration, [](Transform& tr) { return Pack(tr.localScale); },
                      [](Transform& tr, const TweenValue& v) { tr.localScale = ToVec3(v); })
        : ObjectTween(what, obj, Vec3{}, duration, [](Transform& tr) { return Pack(tr.localPosition); },
                      [](Transform& tr, const TweenValue& v) { tr.localPosition = ToVec3(v); });
    if (auto& c = t.core()) {
        c->mode = mode;
        c->ext->strength = strength;
        // Keeps vibrato at 1 or more and elasticity within 0 to 1: a vibrato of -3 becomes 1, an
        // elasticity of 1.5 becomes 1.
        c->ext->vibrato = vibrato > 0 ? vibrato : 1;
        c->ext->elasticity = elasticity < 0 ? 0 : (elasticity > 1 ? 1 : elasticity);
        c->ease = Ease::Linear;
    }
    return t;
}

}  // namespace

Tween Tweens::To(std::function<float()> getter, std::function<void(float)> setter, float end, float duration) {
    return GetterSetterTween<float>(std::move(getter), std::move(setter), end, duration);
}

Tween Tweens::To(std::function<Vec3()> getter, std::function<void(Vec3)> setter, Vec3 end, float duration) {
    return GetterSetterTween<Vec3>(std::move(getter), std::move(setter), end, duration);
}

Tween Tweens::To(std::function<Color()> getter, std::function<void(Color)> setter, Color end, float duration) {
    return GetterSetterTween<Color>(std::move(getter), std::move(setter), end, duration);
}

// The start is a getter that returns the captured number, and onUpdate serves as the setter, so an
// empty onUpdate is allowed here too.
Tween Tweens::Value(float from, float to, float duration, std::function<void(float)> onUpdate) {
    return To([from] { return from; }, std::move(onUpdate), to, duration);
}

Tween Tweens::Move(GameObject* obj, Vec3 worldPosition, float duration) {
    return ObjectTween("Move", obj, worldPosition, duration, [](Transform& t) { return Pack(t.position()); },
                       [](Transform& t, const TweenValue& v) { t.SetPosition(ToVec3(v)); });
}

Tween Tweens::MoveLocal(GameObject* obj, Vec3 localPosition, float duration) {
    return ObjectTween("MoveLocal", obj, localPosition, duration, [](Transform& t) { return Pack(t.localPosition); },
                       [](Transform& t, const TweenValue& v) { t.localPosition = ToVec3(v); });
}

// The setter reads the whole position again and replaces x alone, so a MoveY or other code that
// changes y or z during the tween keeps its effect.
Tween Tweens::MoveX(GameObject* obj, float worldX, float duration) {
    return ObjectTween("MoveX", obj, worldX, duration, [](Transform& t) { return Pack(t.position().x); },
                       [](Transform& t, const TweenValue& v) {
                           Vec3 p = t.position();
                           p.x = v[0];
                           t.SetPosition(p);
                       });
}

Tween Tweens::MoveY(GameObject* obj, float worldY, float duration) {
    return ObjectTween("MoveY", obj, worldY, duration, [](Transform& t) { return Pack(t.position().y); },
                       [](Transform& t, const TweenValue& v) {
                           Vec3 p = t.position();
                           p.y = v[0];
                           t.SetPosition(p);
                       });
}

// Writes one field of the local position directly, so x and z need no reading back.
Tween Tweens::LocalMoveY(GameObject* obj, float localY, float duration) {
    return ObjectTween("LocalMoveY", obj, localY, duration, [](Transform& t) { return Pack(t.localPosition.y); },
                       [](Transform& t, const TweenValue& v) { t.localPosition.y = v[0]; });
}

Tween Tweens::Scale(GameObject* obj, Vec3 localScale, float duration) {
    return ObjectTween("Scale", obj, localScale, duration, [](Transform& t) { return Pack(t.localScale); },
                       [](Transform& t, const TweenValue& v) { t.localScale = ToVec3(v); });
}

Tween Tweens::Scale(GameObject* obj, float uniformScale, float duration) {
    return Scale(obj, Vec3{uniformScale, uniformScale, uniformScale}, duration);
}

// The angle is packed as a plain number without wrapping, so 350 and -10 are different end values.
Tween Tweens::Rotate(GameObject* obj, float degrees, float duration) {
    return ObjectTween("Rotate", obj, degrees, duration, [](Transform& t) { return Pack(t.localRotation); },
                       [](Transform& t, const TweenValue& v) { t.localRotation = v[0]; });
}

Tween Tweens::PunchScale(GameObject* obj, Vec3 punch, float duration, int vibrato, float elasticity) {
    return Vibration("PunchScale", obj, punch, duration, vibrato, elasticity, TweenCore::Mode::Punch, true);
}

Tween Tweens::PunchPosition(GameObject* obj, Vec3 punch, float duration, int vibrato, float elasticity) {
    return Vibration("PunchPosition", obj, punch, duration, vibrato, elasticity, TweenCore::Mode::Punch, false);
}

// Shakes have no elasticity parameter; they pass the upper limit, 1.
Tween Tweens::ShakePosition(GameObject* obj, float duration, Vec3 strength, int vibrato) {
    return Vibration("ShakePosition", obj, strength, duration, vibrato, 1, TweenCore::Mode::Shake, false);
}

// Starts with a duration of 0 and is queued at once like the other tweens.
engine::Sequence Tweens::Sequence() { return engine::Sequence(NewCore(TweenCore::Kind::Sequence, 0)); }

// The delay is the duration of a tween that has no value to write, and fn is its completion
// callback. A delay of zero or less becomes 0 in NewCore, and fn still waits for a tween step.
Tween Tweens::DelayedCall(float seconds, std::function<void()> fn, bool realtime) {
    auto c = NewCore(TweenCore::Kind::Callback, seconds);
    c->ext->onComplete = std::move(fn);
    c->realtime = realtime;
    c->ease = Ease::Linear;
    return Tween(c);
}

int Tweens::Kill(const std::string& id, bool complete) { return detail::TweenManager::Current().Kill(id, complete); }

// Null is answered here because the manager compares plain pointers: a null obj would match the
// tweens whose target reference has itself become null.
int Tweens::KillTarget(GameObject* obj, bool complete) {
    return obj ? detail::TweenManager::Current().KillTarget(obj, complete) : 0;
}

bool Tweens::IsTweening(const std::string& id) { return detail::TweenManager::Current().IsTweening(id); }

void Tweens::KillAll(bool complete) { detail::TweenManager::Current().KillAll(complete); }

int Tweens::ActiveCount() { return detail::TweenManager::Current().ActiveCount(); }

}  // namespace engine
