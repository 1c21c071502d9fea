#pragma once
// The attribution service: events by token (optionally with revenue), ad revenue, advertising id.
#include <optional>
#include <string>
#include <string_view>

namespace platform {

struct AttributionEvent {
    std::string token;
    std::optional<double> revenue;
    std::string currency;  // with revenue
};

struct AdRevenue {
    std::string source;  // e.g. "applovin_max_sdk"
    double revenue = 0;
    std::string currency;
    std::string network;
    std::string unit;
    std::string placement;  // not sent when empty
};

class IAttribution {
public:
    virtual ~IAttribution() = default;
    virtual void TrackEvent(const AttributionEvent& e) = 0;
    virtual void TrackAdRevenue(const AdRevenue& r) = 0;
    // The advertising id of this installation ("" when the service has none).
    virtual std::string advertisingId() = 0;
};

}  // namespace platform
