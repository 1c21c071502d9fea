/*
 * Builds a sequence's timeline as a list of items, each a start time with either a tween or a
 * callback. Every builder call first checks that the sequence may still change, then updates
 * seqDuration, the end where the next Append goes, and lastAppendAt, the start that Join reuses.
 * Items stay in the order of the calls, which need not be the order of their times.
 */
#include "engine/Sequence.h"

#include "engine/Log.h"
#include "engine/TweenCore.h"

#include <algorithm>

namespace engine {

namespace {

bool CanBuild(const std::shared_ptr<detail::TweenCore>& s) {
    if (!s) return false;
    if (s->started || s->killed) {
        Log::Warning("A sequence can't be changed once it has started");
        return false;
    }
    return true;
}

// Takes t out of the tween list into the sequence; false when it can't be nested.
bool Adopt(const std::shared_ptr<detail::TweenCore>& s, const TweenBase& t) {
    auto& c = t.core();
    if (!c || c->killed) return false;
    if (c == s || c->nested || c->started) {
        Log::Warning("A tween that is running or already in a sequence can't be added to a sequence");
        return false;
    }
    // The loop count is cut before the callers measure the tween, so its length is that of one
    // loop.
    if (c->loops < 0) {
        Log::Warning("A tween looping forever plays one loop inside a sequence");
        c->loops = 1;
    }
    c->nested = true;
    return true;
}

double LengthOf(const detail::TweenCore& c) { return c.delay + c.FullDuration(); }

}  // namespace

Sequence& Sequence::Append(const TweenBase& t) {
    // CanBuild goes first because Adopt marks the tween as nested; a refused sequence must leave
    // the tween untouched.
    if (!CanBuild(core_) || !Adopt(core_, t)) return *this;
    auto& x = *core_->ext;
    // Appending 0.2 s, an interval of 0.1 s and then 0.5 s gives starts of 0 and 0.3 and a length
    // of 0.8 s.
    x.lastAppendAt = x.seqDuration;
    x.items.push_back({x.seqDuration, t.core(), nullptr});
    x.seqDuration += LengthOf(*t.core());
    return *this;
}

Sequence& Sequence::Join(const TweenBase& t) {
    if (!CanBuild(core_) || !Adopt(core_, t)) return *this;
    auto& x = *core_->ext;
    const double at = x.lastAppendAt;
    x.items.push_back({at, t.core(), nullptr});
    // Only a tween that outlasts the timeline lengthens it: 3 s joined to an appended 1 s makes it
    // 3 s.
    x.seqDuration = std::max(x.seqDuration, at + LengthOf(*t.core()));
    return *this;
}

Sequence& Sequence::Insert(float atTime, const TweenBase& t) {
    if (!CanBuild(core_) || !Adopt(core_, t)) return *this;
    auto& x = *core_->ext;
    const double at = std::max(0.f, atTime);
    x.lastAppendAt = at;
    x.items.push_back({at, t.core(), nullptr});
    x.seqDuration = std::max(x.seqDuration, at + LengthOf(*t.core()));
    return *this;
}

Sequence& Sequence::AppendInterval(float seconds) {
    // Written as a negation so that NaN is refused along with zero and negative values.
    if (!CanBuild(core_) || !(seconds > 0)) return *this;
    auto& x = *core_->ext;
    x.lastAppendAt = x.seqDuration;
    x.seqDuration += seconds;
    return *this;
}

Sequence& Sequence::PrependInterval(float seconds) {
    if (!CanBuild(core_) || !(seconds > 0)) return *this;
    auto& x = *core_->ext;
    for (auto& it : x.items) it.at += seconds;
    x.seqDuration += seconds;
    // Shifted with the items, so a later Join still lines up with the same tween.
    x.lastAppendAt += seconds;
    return *this;
}

Sequence& Sequence::AppendCallback(std::function<void()> fn) {
    // lastAppendAt stays put, so a Join after a callback still starts with the last tween or
    // interval.
    if (CanBuild(core_)) core_->ext->items.push_back({core_->ext->seqDuration, nullptr, std::move(fn)});
    return *this;
}

Sequence& Sequence::InsertCallback(float atTime, std::function<void()> fn) {
    if (!CanBuild(core_)) return *this;
    auto& x = *core_->ext;
    const double at = std::max(0.f, atTime);
    x.items.push_back({at, nullptr, std::move(fn)});
    x.seqDuration = std::max(x.seqDuration, at);
    return *this;
}

}  // namespace engine
