#pragma once
// The track player of a SkeletonAnimation: each track plays one entry at a time and keeps a queue
// of entries added after it.
//
// Times: an entry's trackTime grows by delta × state timeScale × entry timeScale. A looping entry
// fires Complete at the end of every loop; one that does not loop fires it once at its end and then
// stays current (holding its last pose) until it is replaced or cleared, which fires End. Timed
// events fire when trackTime passes them, in every loop. Start and End of SetAnimation fire inside
// the call (before the caller holds the entry); listeners of the state see every entry.
// A returned TrackEntry* stays valid while its entry is current or queued and for the next 64
// entries that end after it (on the same thread, in any state); keep no entry beyond that. Ended
// entries are then made anew for later animations, so an animation change allocates nothing.
#include "engine/AnimationLibrary.h"

#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace engine {

struct TrackEntry {
    int trackIndex = 0;
    std::string animationName;
    bool loop = false;
    float timeScale = 1;
    float trackTime = 0;     // seconds played on the track (after any delay)
    float animationEnd = 1;  // seconds of one pass of the animation
    float delay = 0;         // queued: the previous entry's trackTime at which this one starts;
                             // current: seconds still to wait before it plays

    std::function<void(TrackEntry&)> Start;
    std::function<void(TrackEntry&)> Complete;
    std::function<void(TrackEntry&)> End;
    std::function<void(TrackEntry&, const std::string& event)> Event;

    bool IsComplete() const { return trackTime >= animationEnd; }
    // Seconds into the current pass.
    float AnimationTime() const;

    // Engine internal.
    const std::vector<AnimationEventKey>* events = nullptr;
    float trackLast = -1;  // trackTime at the end of the previous update (-1: not yet played)
    bool completedOnce = false;
};

class AnimationState {
public:
    template <class... A>
    class Listeners {
    public:
        Listeners() = default;
        Listeners(const Listeners&) = delete;
        Listeners& operator=(const Listeners&) = delete;

        int Add(std::function<void(A...)> fn) {
            (invoking_ > 0 ? added_ : fns_)
                .emplace_back(++last_, std::make_shared<const std::function<void(A...)>>(std::move(fn)));
            return last_;
        }
        void Remove(int handle) {
            std::erase_if(added_, [&](auto& p) { return p.first == handle; });
            if (invoking_ > 0)
                removed_.push_back(handle);
            else
                std::erase_if(fns_, [&](auto& p) { return p.first == handle; });
        }
        void operator+=(std::function<void(A...)> fn) { Add(std::move(fn)); }
        // Calls the listeners there were when it began; what a listener adds or removes takes
        // effect once the outermost call is over. Stops when a listener destroys the owner.
        void Invoke(A... a) {
            std::weak_ptr<bool> alive = alive_;
            ++invoking_;
            try {
                for (size_t i = 0, n = fns_.size(); i < n; ++i) {
                    const auto f = fns_[i].second;  // lives on should the listener end its owner
                    if (*f) (*f)(a...);
                    if (alive.expired()) return;
                }
            } catch (...) {
                if (!alive.expired()) Done();
                throw;
            }
            Done();
        }
        bool empty() const { return fns_.empty() && added_.empty(); }

    private:
        void Done() {
            if (--invoking_ > 0) return;
            for (int h : removed_) std::erase_if(fns_, [&](auto& p) { return p.first == h; });
            removed_.clear();
            for (auto& p : added_) fns_.push_back(std::move(p));
            added_.clear();
        }

        std::vector<std::pair<int, std::shared_ptr<const std::function<void(A...)>>>> fns_, added_;
        std::vector<int> removed_;
        int last_ = 0;
        int invoking_ = 0;
        std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
    };

    AnimationState() = default;
    explicit AnimationState(const AnimationFile* data, std::string owner = "");
    ~AnimationState();
    AnimationState(const AnimationState&) = delete;
    AnimationState& operator=(const AnimationState&) = delete;

    // Replaces what plays on the track (its queue too).
    TrackEntry* SetAnimation(int track, const std::string& name, bool loop);
    // Queues after the track's last entry: delay <= 0 starts it when that entry ends (a looping one
    // at the end of its current loop), plus delay; delay > 0 starts it that many seconds into the
    // last entry. On an empty track it becomes current at once and waits delay seconds.
    TrackEntry* AddAnimation(int track, const std::string& name, bool loop, float delay = 0);
    TrackEntry* GetCurrent(int track) const;
    void ClearTrack(int track);
    void ClearTracks();

    void Update(float delta);

    // Seconds of an animation of the data (1 for an unknown name).
    float DurationOf(const std::string& name) const;
    bool HasAnimation(const std::string& name) const;
    const AnimationFile* data() const { return data_; }
    // New data (the tracks are cleared first); owner names the data in warnings.
    void SetData(const AnimationFile* data, std::string owner);

    float timeScale = 1;  // 0 pauses every track

    Listeners<TrackEntry&> Start, Complete, End;
    Listeners<TrackEntry&, const std::string&> Event;

    // Events are also passed here (the component forwards them to its object).
    std::function<void(const std::string&)> eventSink;

private:
    void UpdateTracks(const std::vector<int>& keys, float d, const std::weak_ptr<bool>& alive);
    struct Track {
        std::shared_ptr<TrackEntry> current;
        std::vector<std::shared_ptr<TrackEntry>> queue;  // a few at most; keeps its room
    };
    std::shared_ptr<TrackEntry> Make(int track, const std::string& name, bool loop);
    void SetCurrent(int track, std::shared_ptr<TrackEntry> e);
    void Retire(std::shared_ptr<TrackEntry> e, bool fireEnd);
    // Advances the entry by d track seconds; false when the state went away meanwhile.
    bool Advance(int track, const std::shared_ptr<TrackEntry>& e, float d);
    bool FireEntry(TrackEntry& e, int kind, const std::string* event);

    const AnimationFile* data_ = nullptr;
    std::string owner_;
    std::map<int, Track> tracks_;
    std::set<std::string> warned_;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
    // The track keys an Update walks, kept from frame to frame (a nested Update uses its own).
    std::vector<int> updateKeys_;
    bool updating_ = false;
};

}  // namespace engine
