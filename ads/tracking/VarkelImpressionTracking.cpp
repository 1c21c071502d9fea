/*
 * Asks the providers for their texts at the moment of the impression and passes them with the
 * revenue to the current SDK sink.
 */
#include "ads/tracking/VarkelImpressionTracking.h"

#include "sdk/ISdkEventSink.h"
#include "engine/Log.h"

namespace jambry {

void VarkelImpressionTracking::LogImpression(const std::string& adPlatform, const std::string& adSource,
                                             const std::string& adFormat, double revenue,
                                             const TextProvider& getTargetLevel, const TextProvider& getGroup,
                                             const TextProvider& getSubGroup, const TextProvider& getUserType) {
    // The target level is required: without its provider nothing is logged, while the other three
    // fall back to empty text.
    if (!getTargetLevel) return;
    const std::string targetLevel = getTargetLevel();
    const std::string group = getGroup ? getGroup() : std::string();
    const std::string subGroup = getSubGroup ? getSubGroup() : std::string();
    const std::string userType = getUserType ? getUserType() : std::string();
    auto* sink = ISdkEventSink::Current();
    if (!sink) {
        // The impression is dropped here, not kept for later.
        engine::Log::Info("SDK ad impression of {} not queued: the SDK has not started", adSource);
        return;
    }
    // User type goes before sub-group here, the reverse of this method's parameters.
    sink->AdImpressionLog(targetLevel, adPlatform, adSource, adFormat, revenue, group, userType, subGroup);
}

}  // namespace jambry
