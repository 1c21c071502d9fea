/*
 * Plays animation entries on numbered tracks and reports their starts, events, passes and ends to
 * callbacks. Make ties an entry to its clip, SetCurrent puts it on a track, and Retire hands the
 * one it replaces to a per-thread store for reuse. Update walks the tracks, moves each current
 * entry with Advance and starts queued ones as they come due. Callbacks run in the middle of this
 * and may swap entries or destroy the state, so the playing code watches alive_ and the track's
 * current entry after firing.
 */
#include "engine/AnimationState.h"

#include "engine/Log.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {
constexpr size_t kRetiredKept = 64;
// Entries at hand for new animations; more are freed.
constexpr size_t kSparesKept = 2 * kRetiredKept;

// The entries of this thread's states that ended lately (a ring of the last kRetiredKept), and
// ended entries no one holds, ready to be made anew. Made whole on first use, so a state's
// animation changes take entries from here and give them back without allocating.
struct EntryStore {
    EntryStore() : retired(kRetiredKept) {
        spare.reserve(kSparesKept);
        for (size_t i = 0; i < kRetiredKept + 8; ++i) spare.push_back(std::make_shared<TrackEntry>());
    }
    std::vector<std::shared_ptr<TrackEntry>> retired;
    size_t next = 0;  // the ring's oldest slot
    std::vector<std::shared_ptr<TrackEntry>> spare;

    // Puts e in the oldest slot. The entry pushed out is reused only if the ring held its last
    // reference, so whoever still holds one never sees it turn into another animation.
    void Retire(std::shared_ptr<TrackEntry> e) {
        std::shared_ptr<TrackEntry> old = std::exchange(retired[next], std::move(e));
        next = (next + 1) % retired.size();
        if (old && old.use_count() == 1 && spare.size() < kSparesKept) spare.push_back(std::move(old));
    }
    std::shared_ptr<TrackEntry> Take() {
        if (spare.empty()) return std::make_shared<TrackEntry>();
        std::shared_ptr<TrackEntry> e = std::move(spare.back());
        spare.pop_back();
        *e = TrackEntry{};  // the name keeps its storage
        return e;
    }
};

EntryStore& Entries() {
    thread_local EntryStore store;
    return store;
}
constexpr int kMaxPassesPerUpdate = 1000;
// Float frame steps add up to a hair below round times; ends this close count as reached. Every
// boundary is compared in the same shifted window, so nothing fires twice.
constexpr float kEps = 1e-5f;
enum FireKind { kStart, kComplete, kEnd, kEvent };
}  // namespace

// With a 2 s animation, a looping trackTime of 5 gives 1 and 4 gives 0, the start of the next
// pass; without loop both give 2.
float TrackEntry::AnimationTime() const {
    if (animationEnd <= 0) return 0;
    if (!loop) return std::min(trackTime, animationEnd);
    return std::fmod(trackTime, animationEnd);
}

AnimationState::AnimationState(const AnimationFile* data, std::string owner) : data_(data), owner_(std::move(owner)) {}

AnimationState::~AnimationState() = default;

void AnimationState::SetData(const AnimationFile* data, std::string owner) {
    // Comes before data_ changes, because current and queued entries point into the old data's
    // event lists.
    ClearTracks();
    data_ = data;
    owner_ = std::move(owner);
    warned_.clear();
}

bool AnimationState::HasAnimation(const std::string& name) const {
    return data_ && data_->FindAnimation(name) != nullptr;
}

float AnimationState::DurationOf(const std::string& name) const {
    const AnimationClip* c = data_ ? data_->FindAnimation(name) : nullptr;
    return c ? c->duration : 1.f;
}

std::shared_ptr<TrackEntry> AnimationState::Make(int track, const std::string& name, bool loop) {
    auto e = Entries().Take();
    // Room for every track's key in Update, made with the entry rather than in a later frame
    // (not while Update walks the keys).
    if (!updating_) updateKeys_.reserve(tracks_.size() + 1);
    e->trackIndex = track;
    e->animationName = name;
    e->loop = loop;
    const AnimationClip* c = data_ ? data_->FindAnimation(name) : nullptr;
    if (c) {
        e->animationEnd = c->duration;
        // Points into the clip itself, so the data must outlive the entry's playing. For an
        // unknown name events stays null and Advance fires none.
        e->events = &c->events;
    } else {
        e->animationEnd = 1;
        if (warned_.insert(name).second)
            Log::Warning("Skeleton \"{}\": no animation \"{}\"; it lasts 1 s", owner_, name);
    }
    return e;
}

// Calls the entry's own callback, then the state's listeners, then the sink for events. A
// std::exception is logged and ends this round, so later receivers miss it. Returns false once a
// callback has destroyed the state.
bool AnimationState::FireEntry(TrackEntry& e, int kind, const std::string* event) {
    std::weak_ptr<bool> alive = alive_;
    try {
        switch (kind) {
            case kStart:
                if (e.Start) e.Start(e);
                if (!alive.expired()) Start.Invoke(e);
                break;
            case kComplete:
                if (e.Complete) e.Complete(e);
                if (!alive.expired()) Complete.Invoke(e);
                break;
            case kEnd:
                if (e.End) e.End(e);
                if (!alive.expired()) End.Invoke(e);
                break;
            case kEvent:
                if (e.Event) e.Event(e, *event);
                if (!alive.expired()) Event.Invoke(e, *event);
                if (!alive.expired() && eventSink) eventSink(*event);
                break;
        }
    } catch (const std::exception& ex) {
        Log::Error("Exception in an animation callback of \"{}\": {}", owner_, ex.what());
    }
    return !alive.expired();
}

void AnimationState::Retire(std::shared_ptr<TrackEntry> e, bool fireEnd) {
    // Passing a copy keeps e usable for the End call below, even if its callbacks fill the ring
    // and push it out.
    Entries().Retire(e);
    if (fireEnd) FireEntry(*e, kEnd, nullptr);
}

void AnimationState::SetCurrent(int track, std::shared_ptr<TrackEntry> e) {
    std::weak_ptr<bool> alive = alive_;
    Track& tr = tracks_[track];
    // The new entry is in place before the old one's End fires, so a listener already finds it as
    // current. If that listener puts yet another entry on the track, Start of e is not fired.
    auto old = std::exchange(tr.current, e);
    if (old) Retire(old, true);
    if (alive.expired() || tracks_[track].current != e) return;
    FireEntry(*e, kStart, nullptr);
}

TrackEntry* AnimationState::SetAnimation(int track, const std::string& name, bool loop) {
    auto e = Make(track, name, loop);
    Track& tr = tracks_[track];
    for (auto& q : tr.queue) Retire(q, false);  // never started: no End
    tr.queue.clear();
    SetCurrent(track, e);
    return e.get();
}

TrackEntry* AnimationState::AddAnimation(int track, const std::string& name, bool loop, float delay) {
    auto e = Make(track, name, loop);
    Track& tr = tracks_[track];
    const std::shared_ptr<TrackEntry> last = tr.queue.empty() ? tr.current : tr.queue.back();
    if (!last) {
        e->delay = std::max(0.f, delay);
        SetCurrent(track, e);
        return e.get();
    }
    // Turns the delay into a trackTime of the last entry. Looping, 2 s long and at 4.5 s, its loop
    // ends at 2 * (1 + 2) = 6, so a delay of -0.5 gives 5.5. Without loop and already past its
    // end, it counts from its present trackTime.
    if (delay <= 0) {
        const float dur = last->animationEnd;
        float end = dur;
        if (dur > 0)
            end = last->loop ? dur * (1 + std::floor(last->trackTime / dur)) : std::max(dur, last->trackTime);
        delay = std::max(0.f, end + delay);
    }
    e->delay = delay;
    tr.queue.push_back(e);
    return e.get();
}

TrackEntry* AnimationState::GetCurrent(int track) const {
    auto it = tracks_.find(track);
    return it == tracks_.end() ? nullptr : it->second.current.get();
}

void AnimationState::ClearTrack(int track) {
    auto it = tracks_.find(track);
    if (it == tracks_.end()) return;
    for (auto& q : it->second.queue) Retire(q, false);
    it->second.queue.clear();
    // current is emptied before End fires, so a listener that adds an animation here finds the
    // track free and starts it at once.
    if (auto cur = std::exchange(it->second.current, nullptr)) Retire(cur, true);
}

void AnimationState::ClearTracks() {
    // The keys are copied because End listeners can add tracks; a new track begun that way is not
    // cleared.
    std::vector<int> keys;
    for (auto& [k, t] : tracks_) keys.push_back(k);
    std::weak_ptr<bool> alive = alive_;
    for (int k : keys) {
        if (alive.expired()) return;
        ClearTrack(k);
    }
}

bool AnimationState::Advance(int track, const std::shared_ptr<TrackEntry>& e, float d) {
    // A negative trackLast marks an entry not yet played. Its first call goes on even with d = 0,
    // so events at time 0 fire while paused too.
    const bool first = e->trackLast < 0;
    if (!first && !(d > 0)) return true;
    const float from = first ? 0.f : e->trackTime;
    if (d > 0) e->trackTime += d;
    const float to = e->trackTime;
    e->trackLast = to;
    const float dur = e->animationEnd;
    const float lo = first ? -1.f : from + kEps;  // window (lo, hi]; the first update includes 0
    // For an event at 0.5 and trackTime 0.499995, hi is 0.500005 and it fires; the next window
    // opens above 0.500005, so it does not fire again.
    const float hi = to + kEps;
    auto stillCurrent = [&] { return tracks_[track].current == e; };
    auto fireEvents = [&](float base, float limit) -> int {  // 0 stop, 1 go on, -1 state gone
        if (!e->events) return 1;
        for (const auto& ev : *e->events) {
            const float at = base + ev.time;
            if (at > lo && at <= std::min(hi, limit)) {
                if (!FireEntry(*e, kEvent, &ev.name)) return -1;
                if (!stillCurrent()) return 0;
            }
        }
        return 1;
    };
    if (e->loop && dur > 0) {
        // Visits each pass the window touches. With dur 1, going from 0.9 to 2.2 covers passes 0
        // to 2, and Complete fires at 1 and 2, before the next pass's event at 0. Passes beyond
        // the cap are skipped for good, as trackTime has already moved on.
        const int p0 = static_cast<int>(std::floor(std::max(0.f, lo) / dur));
        const int p1 = static_cast<int>(std::floor(hi / dur));
        for (int p = p0; p <= p1 && p - p0 < kMaxPassesPerUpdate; ++p) {
            const float end = (p + 1) * dur;
            const int r = fireEvents(p * dur, end);
            if (r <= 0) return r == 0;
            if (end > lo && end <= hi) {
                if (!FireEntry(*e, kComplete, nullptr)) return false;
                if (!stillCurrent()) return true;
            }
        }
        return true;
    }
    const int r = fireEvents(0, dur + kEps);
    if (r <= 0) return r == 0;
    if (!e->completedOnce && hi >= dur) {
        // Set before firing, so an Update called from a Complete listener does not fire it again.
        e->completedOnce = true;
        if (!FireEntry(*e, kComplete, nullptr)) return false;
    }
    return true;
}

void AnimationState::Update(float delta) {
    const float d = delta * timeScale;
    std::weak_ptr<bool> alive = alive_;
    std::vector<int> nested;
    const bool outer = !updating_;
    std::vector<int>& keys = outer ? updateKeys_ : nested;
    updating_ = true;
    keys.clear();
    for (auto& [k, t] : tracks_) keys.push_back(k);
    UpdateTracks(keys, d, alive);
    if (outer && !alive.expired()) {
        updating_ = false;
        updateKeys_.reserve(tracks_.size());  // tracks begun during the walk
    }
}

void AnimationState::UpdateTracks(const std::vector<int>& keys, float d, const std::weak_ptr<bool>& alive) {
    for (int k : keys) {
        std::shared_ptr<TrackEntry> e = tracks_[k].current;
        if (!e) continue;
        float ed = d * e->timeScale;
        // The wait runs in state time, without the entry's timeScale. With 0.05 left, d = 0.08 and
        // a timeScale of 2, the unused 0.03 becomes 0.06 track seconds. Events at 0 hold until
        // then.
        if (e->delay > 0) {
            e->delay -= d;
            if (e->delay > 0) continue;
            ed = -e->delay * e->timeScale;
            e->delay = 0;
        }
        if (!Advance(k, e, ed) || alive.expired()) return;
        // Queued entries start once the current one has played up to their delay.
        for (int guard = 0; guard < kMaxPassesPerUpdate; ++guard) {
            Track& tr = tracks_[k];
            if (tr.current != e || tr.queue.empty() || e->trackTime < tr.queue.front()->delay) break;
            auto next = tr.queue.front();
            tr.queue.erase(tr.queue.begin());
            // Time past the start point carries over, converted between the two time scales: 0.1
            // over at timeScale 2 is 0.05 real seconds, which moves a next entry at timeScale 3 by
            // 0.15.
            const float over = e->trackTime - next->delay;
            const float real = e->timeScale > 0 ? over / e->timeScale : 0.f;
            next->delay = 0;
            SetCurrent(k, next);
            if (alive.expired()) return;
            // A listener put something else on the track; that entry waits for the next Update.
            if (tracks_[k].current != next) break;
            if (!Advance(k, next, real * next->timeScale) || alive.expired()) return;
            e = next;
        }
    }
}

}  // namespace engine
