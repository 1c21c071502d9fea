#pragma once
// A sequence of tweens and callbacks on one timeline, played like a single tween.
//
//   auto s = Tweens::Sequence();
//   s.Append(Tweens::Scale(icon, 0.8f, 0.2f)).Join(Tweens::Move(icon, mid, 0.2f))
//    .AppendInterval(0.1f).Append(Tweens::Move(icon, end, 0.5f)).OnComplete(done);
//
// Tweens given to a sequence are played by it, no longer on their own; their delays and loops
// count in their length on the timeline (a tween looping forever counts one loop). A nested
// tween reads its start value when the timeline reaches it. Build the sequence before its first
// step; later changes are refused with a warning.
#include "engine/Tween.h"

namespace engine {

class Sequence : public TweenSettings<Sequence> {
public:
    Sequence() = default;
    explicit Sequence(std::shared_ptr<detail::TweenCore> c) : TweenSettings<Sequence>(std::move(c)) {}

    // At the end of the timeline.
    Sequence& Append(const TweenBase& t);
    // At the start time of the last tween or interval appended, inserted or joined.
    Sequence& Join(const TweenBase& t);
    Sequence& Insert(float atTime, const TweenBase& t);
    Sequence& AppendInterval(float seconds);
    // Moves everything later by seconds.
    Sequence& PrependInterval(float seconds);
    Sequence& AppendCallback(std::function<void()> fn);
    Sequence& InsertCallback(float atTime, std::function<void()> fn);

    operator Tween() const { return Tween(core_); }
};

}  // namespace engine
