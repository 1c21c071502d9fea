#pragma once
// The ad-network stand-in: it becomes ready a moment after Initialize, fills loads after a short
// latency (or never, or after a set number of failures), and shows interstitials and rewarded
// videos as a full-window AdCard. A shown ad pays its revenue when it is displayed; a rewarded
// ad grants its reward only when its countdown ended before Close. Banners and MRECs load and pay
// revenue when shown but draw nothing. Everything runs on real time from a small persistent host
// object, so a paused game does not hold an ad.
#include "platform/AdNetwork.h"

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

namespace platform {

// The command-line choice: normal ads, ads that complete at once, no fill, failed displays,
// rewarded videos that report their reward only after they were hidden, or rewarded videos that
// run longer than two minutes (longer than a caller waits for a show to end).
enum class AdMode { Normal, Instant, None, Fail, Late, Long };
std::optional<AdMode> ParseAdMode(std::string_view text);

struct AdNetworkSettings {
    double initDelay = 0.3;    // seconds from Initialize to the ready event
    double loadLatency = 0.5;  // seconds from Load to loaded (or load failed)
    bool fill = true;          // false: every load fails with "no fill"
    int loadFailures = 0;      // the first loads that fail before ads fill
    bool failDisplay = false;  // every show fails to display
    bool autoComplete = true;  // a shown card closes itself when its countdown ends
    bool rewardAfterHidden = false;  // a rewarded video reports its reward after "hidden"
    double rewardDelay = 0.5;        // seconds from "hidden" to the late reward
    double rewardedLength = 5;
    static constexpr double kLongRewardedLength = 125;  // the long mode's rewarded video
    double interstitialLength = 3;
    double revenue = 0.0125;
    std::string networkName = "JambryDemo";

    // The settings of a mode; window: cards wait for Close.
    static AdNetworkSettings ForMode(AdMode mode, bool window);
};

class LocalAdNetwork : public IAdNetwork {
public:
    static constexpr const char* kVersion = "12.6.1-stand-in";

    explicit LocalAdNetwork(AdNetworkSettings settings = {});
    ~LocalAdNetwork() override;

    void Initialize(const std::string& sdkKey) override;
    bool IsInitialized() const override;
    std::string Version() const override { return kVersion; }
    void Load(AdKind kind, const std::string& adUnitId) override;
    bool IsReady(AdKind kind, const std::string& adUnitId) const override;
    void Show(AdKind kind, const std::string& adUnitId) override;
    void Hide(AdKind kind, const std::string& adUnitId) override;

    AdNetworkSettings& settings();
    // Loads asked for so far (tests read the back-off).
    int loadRequests() const;
    // The card on screen, if any.
    class AdCard* card() const;

    struct State;

private:
    std::shared_ptr<State> state_;
};

}  // namespace platform
