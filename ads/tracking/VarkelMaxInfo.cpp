/*
 * Hands the ad network's version to the SDK; a returned error and a thrown std::exception end in
 * the same log line, so neither reaches the caller.
 */
#include "ads/tracking/VarkelMaxInfo.h"

#include "sdk/SdkAdLinks.h"
#include "engine/Log.h"
#include "platform/AdNetwork.h"
#include "platform/Services.h"

#include <exception>

namespace jambry {

void VarkelMaxInfo::SetMaxInfo() {
    try {
        if (auto error = SdkAdLinks::SetMaxInfo(platform::Services::adNetwork().Version()))
            engine::Log::Error("SetMaxInfo error: {}", *error);
    } catch (const std::exception& e) {
        engine::Log::Error("SetMaxInfo error: {}", e.what());
    }
}

}  // namespace jambry
