#pragma once
// The ad-mediation service as the game sees it: initialise (with a ready event), load an ad unit of
// a kind, ask whether it is ready, show it, and the callbacks of each kind (loaded, load failed,
// displayed, clicked, hidden, display failed, revenue paid, reward received). Every callback is
// delivered on the main thread, a frame or more after the call that caused it.
#include <array>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace platform {

enum class AdKind { Rewarded = 0, Interstitial = 1, Banner = 2, MREC = 3 };

// "Rewarded video", "Interstitial", "Banner", "MREC": the card's title.
const char* AdKindTitle(AdKind kind);
// The ad format the service reports: "REWARDED", "INTER", "BANNER", "MREC".
const char* AdKindFormat(AdKind kind);

// What the service tells about one ad.
struct AdInfo {
    std::string networkName;
    std::string adUnitIdentifier;
    std::string adFormat;
    std::string placement;
    double revenue = 0;  // US dollars
};

struct AdError {
    int code = 0;
    std::string message;
};

// The service's configuration once it is ready.
struct AdSdkConfiguration {
    std::string countryCode;
    bool isTestMode = false;
};

// Handler ids, unique across every event list (main thread only).
inline int NextAdEventId() {
    static int next = 0;
    return ++next;
}

// A list of handlers; Invoke calls a copy of the list, so a handler may add or remove handlers.
template <class... Args>
class AdEvent {
public:
    int Add(std::function<void(Args...)> fn) {
        const int id = NextAdEventId();
        handlers_.emplace_back(id, std::move(fn));
        return id;
    }
    void Remove(int id) {
        std::erase_if(handlers_, [id](const auto& h) { return h.first == id; });
    }
    void Invoke(Args... args) const {
        auto copy = handlers_;
        for (const auto& [id, fn] : copy)
            if (fn) fn(args...);
    }
    std::size_t size() const { return handlers_.size(); }
    void Clear() { handlers_.clear(); }

private:
    std::vector<std::pair<int, std::function<void(Args...)>>> handlers_;
};

// The callbacks of one ad kind. The unit id comes first.
struct AdKindEvents {
    AdEvent<const std::string&, const AdInfo&> onLoaded;
    AdEvent<const std::string&, const AdError&> onLoadFailed;
    AdEvent<const std::string&, const AdInfo&> onDisplayed;
    AdEvent<const std::string&, const AdInfo&> onClicked;
    AdEvent<const std::string&, const AdInfo&> onHidden;
    AdEvent<const std::string&, const AdError&, const AdInfo&> onDisplayFailed;
    AdEvent<const std::string&, const AdInfo&> onRevenuePaid;
    AdEvent<const std::string&, const AdInfo&> onRewardReceived;  // rewarded only

    // Removes the handler of this id from every list (ids are unique across the lists).
    void Remove(int id) {
        onLoaded.Remove(id);
        onLoadFailed.Remove(id);
        onDisplayed.Remove(id);
        onClicked.Remove(id);
        onHidden.Remove(id);
        onDisplayFailed.Remove(id);
        onRevenuePaid.Remove(id);
        onRewardReceived.Remove(id);
    }
};

class IAdNetwork {
public:
    virtual ~IAdNetwork() = default;

    // Starts the service with its key (a secret: never logged); onSdkInitialized follows.
    virtual void Initialize(const std::string& sdkKey) = 0;
    virtual bool IsInitialized() const = 0;
    virtual std::string Version() const = 0;

    virtual void Load(AdKind kind, const std::string& adUnitId) = 0;
    virtual bool IsReady(AdKind kind, const std::string& adUnitId) const = 0;
    // Shows a loaded ad (display failed when none is loaded). Banners and MRECs stay until Hide.
    virtual void Show(AdKind kind, const std::string& adUnitId) = 0;
    virtual void Hide(AdKind kind, const std::string& adUnitId) = 0;

    AdEvent<const AdSdkConfiguration&> onSdkInitialized;
    AdKindEvents& Events(AdKind kind) { return events_[static_cast<std::size_t>(kind)]; }

private:
    std::array<AdKindEvents, 4> events_;
};

}  // namespace platform
