/*
 * Plays the part of an ad network inside the app, with no ad server: loads, displays, rewards and
 * revenue are timed callbacks and an on-screen card. Initialize, Load and Show queue work in a
 * shared State, and a hidden component's per-frame Update calls Tick, which runs what is due and
 * raises the events. An ad must be loaded before it is shown, and showing uses it up. The State
 * can outlive the network object for the length of a Tick, so callbacks check owner before they
 * raise an event.
 */
#include "platform/LocalAdNetwork.h"

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Object.h"
#include "engine/Time.h"
#include "engine/World.h"
#include "platform/AdCard.h"

#include <algorithm>
#include <functional>
#include <vector>

namespace platform {

const char* AdKindTitle(AdKind kind) {
    switch (kind) {
        case AdKind::Rewarded: return "Rewarded video";
        case AdKind::Interstitial: return "Interstitial";
        case AdKind::Banner: return "Banner";
        case AdKind::MREC: return "MREC";
    }
    // Reached just for a value outside the enum.
    return "Ad";
}

const char* AdKindFormat(AdKind kind) {
    switch (kind) {
        case AdKind::Rewarded: return "REWARDED";
        case AdKind::Interstitial: return "INTER";
        case AdKind::Banner: return "BANNER";
        case AdKind::MREC: return "MREC";
    }
    return "UNKNOWN";
}

std::optional<AdMode> ParseAdMode(std::string_view text) {
    // The match is exact and case-sensitive; other text, the empty string included, gives nullopt,
    // so the caller chooses the fallback.
    if (text == "normal") return AdMode::Normal;
    if (text == "instant") return AdMode::Instant;
    if (text == "none") return AdMode::None;
    if (text == "fail") return AdMode::Fail;
    if (text == "late") return AdMode::Late;
    if (text == "long") return AdMode::Long;
    return std::nullopt;
}

AdNetworkSettings AdNetworkSettings::ForMode(AdMode mode, bool window) {
    AdNetworkSettings s;
    // Without a window nobody can close the card, so it has to complete by itself.
    s.autoComplete = !window;
    switch (mode) {
        case AdMode::Normal: break;
        case AdMode::Instant:
            s.rewardedLength = 0;
            s.interstitialLength = 0;
            // Overrides the line above: in this mode the card completes by itself even when there
            // is a window.
            s.autoComplete = true;
            break;
        case AdMode::None: s.fill = false; break;
        case AdMode::Fail: s.failDisplay = true; break;
        case AdMode::Late: s.rewardAfterHidden = true; break;
        case AdMode::Long: s.rewardedLength = kLongRewardedLength; break;
    }
    return s;
}

namespace {

struct Pending {
    double due = 0;  // real seconds (engine unscaled time)
    std::function<void()> fn;
};

using Key = std::pair<int, std::string>;

}  // namespace

// Everything the queued callbacks touch, kept apart from the network object so that it can be
// destroyed from inside one of them. Ads are tracked by kind and unit together, so one unit id
// used for two kinds counts as two ads.
struct LocalAdNetwork::State {
    // Null once the network is destroyed; callbacks then raise no events.
    LocalAdNetwork* owner = nullptr;
    AdNetworkSettings settings;
    bool initialising = false;
    bool initialized = false;
    std::map<Key, bool> loaded;
    std::map<Key, bool> loading;
    // Load requests accepted so far, of any kind; Load compares it with loadFailures.
    int loads = 0;
    std::vector<Pending> pending;
    engine::Ref<engine::GameObject> host;
    engine::Ref<AdCard> card;

    void After(double seconds, std::function<void()> fn);
    void EnsureHost(const std::shared_ptr<State>& self);
    void Tick();
    AdInfo Info(AdKind kind, const std::string& unit) const {
        return AdInfo{settings.networkName, unit, AdKindFormat(kind), "", settings.revenue};
    }
};

namespace {

// Runs the stand-in's due callbacks each frame; holds the state weakly so either side may go first.
class AdNetworkHost : public engine::Component {
public:
    std::weak_ptr<LocalAdNetwork::State> state;
    void Update() override {
        if (auto s = state.lock()) s->Tick();
    }
};

}  // namespace

void LocalAdNetwork::State::After(double seconds, std::function<void()> fn) {
    // A negative delay counts as 0. A delay of 1.5 queued at 10.0 is due at 11.5 and runs in the
    // first Tick at or after that time, never inside this call.
    pending.push_back({engine::Time::unscaledTime() + std::max(0.0, seconds), std::move(fn)});
}

void LocalAdNetwork::State::EnsureHost(const std::shared_ptr<State>& self) {
    // Without a current world nothing is created, but the queued work stays; the next Load or Show
    // tries again.
    if (host || !engine::World::HasCurrent()) return;
    auto* obj = engine::GameObject::Create("AdNetwork");
    // Keeps the host across scene changes, without which the pending callbacks would stop being
    // run.
    engine::DontDestroyOnLoad(obj);
    obj->AddComponent<AdNetworkHost>()->state = self;
    host = obj;
}

void LocalAdNetwork::State::Tick() {
    const double now = engine::Time::unscaledTime();
    // Callbacks may queue more work: take the due ones out first.
    std::vector<Pending> due;
    // Work not yet due moves to the front and stays; the rest is taken off the back in the order
    // it was queued, not sorted by due time. At 5.0, entries due at 4.0, 6.0 and 5.0 leave 6.0
    // pending and run 4.0, then 5.0.
    auto split = std::stable_partition(pending.begin(), pending.end(), [now](const Pending& p) { return p.due > now; });
    std::move(split, pending.end(), std::back_inserter(due));
    pending.erase(split, pending.end());
    for (auto& p : due)
        if (p.fn) p.fn();
}

LocalAdNetwork::LocalAdNetwork(AdNetworkSettings settings) : state_(std::make_shared<State>()) {
    state_->owner = this;
    state_->settings = std::move(settings);
}

LocalAdNetwork::~LocalAdNetwork() {
    // A Tick in progress may still hold the State, so its remaining callbacks must see that the
    // owner is gone.
    state_->owner = nullptr;
    // The card can stay on screen after the network, and its handlers hold a plain pointer to the
    // State, so they are removed.
    if (auto* c = state_->card.get()) {
        c->onClose = {};
        c->onClick = {};
    }
}

AdNetworkSettings& LocalAdNetwork::settings() { return state_->settings; }
int LocalAdNetwork::loadRequests() const { return state_->loads; }
AdCard* LocalAdNetwork::card() const { return state_->card.get(); }
bool LocalAdNetwork::IsInitialized() const { return state_->initialized; }

void LocalAdNetwork::Initialize(const std::string& sdkKey) {
    if (state_->initialized || state_->initialising) return;
    state_->initialising = true;
    engine::Log::Info("Ad network: initialising{}", sdkKey.empty() ? " without a key" : "");
    state_->EnsureHost(state_);
    // A plain pointer is enough, because the callback is stored in this State and Tick keeps the
    // State alive while it runs. A shared_ptr here would make the State own itself and never be
    // freed.
    State* s = state_.get();
    s->After(s->settings.initDelay, [s] {
        s->initialising = false;
        s->initialized = true;
        if (s->owner) s->owner->onSdkInitialized.Invoke(AdSdkConfiguration{"US", true});
    });
}

void LocalAdNetwork::Load(AdKind kind, const std::string& adUnitId) {
    Key key{static_cast<int>(kind), adUnitId};
    // A repeated call while the ad is loading or already loaded is dropped: it raises no event and
    // is not counted.
    if (state_->loading[key] || state_->loaded[key]) return;
    state_->loading[key] = true;
    ++state_->loads;
    state_->EnsureHost(state_);
    State* s = state_.get();
    // Decided at request time, after the count went up. With loadFailures at 2, requests 1 and 2
    // fail and request 3 fills, provided fill is on.
    const bool fills = s->settings.fill && s->loads > s->settings.loadFailures;
    s->After(s->settings.loadLatency, [s, kind, adUnitId, key, fills] {
        // Cleared before the events, so a handler of onLoadFailed can call Load again at once.
        s->loading[key] = false;
        if (!s->owner) return;
        auto& events = s->owner->Events(kind);
        if (!fills) {
            events.onLoadFailed.Invoke(adUnitId, AdError{204, "No fill"});
            return;
        }
        // Set before onLoaded, so a handler can show the ad straight away.
        s->loaded[key] = true;
        events.onLoaded.Invoke(adUnitId, s->Info(kind, adUnitId));
    });
}

bool LocalAdNetwork::IsReady(AdKind kind, const std::string& adUnitId) const {
    auto it = state_->loaded.find(Key{static_cast<int>(kind), adUnitId});
    return it != state_->loaded.end() && it->second;
}

void LocalAdNetwork::Show(AdKind kind, const std::string& adUnitId) {
    Key key{static_cast<int>(kind), adUnitId};
    State* s = state_.get();
    s->EnsureHost(state_);
    const AdInfo info = s->Info(kind, adUnitId);
    const bool ready = IsReady(kind, adUnitId);
    // The s->card test allows one card at a time. When several reasons apply, a missing ad is
    // reported first, then the other card, then the forced failure.
    if (!ready || s->settings.failDisplay || s->card) {
        // A failed display uses the ad up, as a real network does.
        s->loaded[key] = false;
        const AdError error = !ready      ? AdError{-24, "No ad is loaded for this unit"}
                              : s->card ? AdError{-23, "Another ad is being shown"}
                                        : AdError{-4205, "The ad failed to display"};
        s->After(0, [s, kind, adUnitId, error, info] {
            if (s->owner) s->owner->Events(kind).onDisplayFailed.Invoke(adUnitId, error, info);
        });
        return;
    }
    // The ad is spent from here on; IsReady is false until another Load succeeds.
    s->loaded[key] = false;
    // These kinds get no card and no onDisplayed, just the revenue event on a later Tick.
    if (kind == AdKind::Banner || kind == AdKind::MREC) {
        s->After(0, [s, kind, adUnitId, info] {
            if (s->owner) s->owner->Events(kind).onRevenuePaid.Invoke(adUnitId, info);
        });
        return;
    }
    const double length = kind == AdKind::Rewarded ? s->settings.rewardedLength : s->settings.interstitialLength;
    AdCard* card = AdCard::Spawn(kind, length, s->settings.autoComplete);
    s->card = card;
    card->onClick = [s, kind, adUnitId, info] {
        if (s->owner) s->owner->Events(kind).onClicked.Invoke(adUnitId, info);
    };
    card->onClose = [s, kind, adUnitId, info](bool completed) {
        // Emptied before the events, so a handler of onHidden can show the next ad without being
        // told that another one is up.
        s->card.reset();
        if (!s->owner) return;
        const bool reward = kind == AdKind::Rewarded && completed;
        // By default the reward comes before onHidden. With rewardAfterHidden it follows onHidden
        // by rewardDelay instead. A card closed before completion earns none in either case.
        if (reward && !s->settings.rewardAfterHidden) s->owner->Events(kind).onRewardReceived.Invoke(adUnitId, info);
        if (s->owner) s->owner->Events(kind).onHidden.Invoke(adUnitId, info);
        if (reward && s->settings.rewardAfterHidden)
            s->After(s->settings.rewardDelay, [s, kind, adUnitId, info] {
                if (s->owner) s->owner->Events(kind).onRewardReceived.Invoke(adUnitId, info);
            });
    };
    // Queued rather than raised here, so Show returns to its caller before onDisplayed arrives.
    s->After(0, [s, kind, adUnitId, info] {
        if (!s->owner) return;
        s->owner->Events(kind).onDisplayed.Invoke(adUnitId, info);
        // Checked again because a handler of onDisplayed may have destroyed the network.
        if (s->owner) s->owner->Events(kind).onRevenuePaid.Invoke(adUnitId, info);
    });
}

// Nothing to take down: Show puts nothing on screen for a banner or MREC, and the card of the
// other kinds ends through onClose.
void LocalAdNetwork::Hide(AdKind, const std::string&) {}

}  // namespace platform
