#pragma once
// The local attribution sink: each call appends one JSON line to "attribution.jsonl" in the data
// folder ("kind" "event" with "token" and, when given, "revenue" and "currency"; "kind"
// "ad_revenue" with "source", "revenue", "currency", "network", "unit" and, when not empty,
// "placement"). The advertising id is derived from the device id, so it is stable per installation.
#include "platform/Attribution.h"

#include "engine/Json.h"

#include <filesystem>
#include <vector>

namespace platform {

class LocalAttribution : public IAttribution {
public:
    explicit LocalAttribution(std::filesystem::path dataFolder);
    static std::filesystem::path FilePath(const std::filesystem::path& dataFolder);

    void TrackEvent(const AttributionEvent& e) override;
    void TrackAdRevenue(const AdRevenue& r) override;
    std::string advertisingId() override;

    std::vector<engine::Json> ReadAll() const;

private:
    std::filesystem::path file_;
};

}  // namespace platform
