/*
 * Records attribution events and ad revenue as timestamped JSON lines in one file, and derives an
 * advertising id from the device id. The device service must be in place before that id is asked
 * for.
 */
#include "platform/LocalAttribution.h"

#include "engine/Crypto.h"
#include "platform/Device.h"
#include "platform/JsonLines.h"
#include "platform/Services.h"

namespace platform {

LocalAttribution::LocalAttribution(std::filesystem::path dataFolder) : file_(FilePath(dataFolder)) {}

std::filesystem::path LocalAttribution::FilePath(const std::filesystem::path& dataFolder) {
    if (dataFolder.empty()) return {};
    return dataFolder / "attribution.jsonl";
}

void LocalAttribution::TrackEvent(const AttributionEvent& e) {
    engine::Json line = {{"time", JsonLines::Timestamp()}, {"kind", "event"}, {"token", e.token}};
    // Without revenue neither key is written, so a currency set alone is dropped.
    if (e.revenue) {
        line["revenue"] = *e.revenue;
        line["currency"] = e.currency;
    }
    JsonLines::Append(file_, line);
}

void LocalAttribution::TrackAdRevenue(const AdRevenue& r) {
    engine::Json line = {{"time", JsonLines::Timestamp()}, {"kind", "ad_revenue"}, {"source", r.source},
                         {"revenue", r.revenue},           {"currency", r.currency}, {"network", r.network},
                         {"unit", r.unit}};
    if (!r.placement.empty()) line["placement"] = r.placement;
    JsonLines::Append(file_, line);
}

std::string LocalAttribution::advertisingId() {
    // The prefix makes the hash differ from a plain hash of the device id. The first 32 of its 64
    // hex digits are kept.
    return engine::Crypto::Sha256Hex("advertising:" + Services::device().uniqueId()).substr(0, 32);
}

std::vector<engine::Json> LocalAttribution::ReadAll() const { return JsonLines::ReadAll(file_); }

}  // namespace platform
