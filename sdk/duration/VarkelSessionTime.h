#pragma once
// The current session (not saved), ad time included; each session report reads and ends it.
#include "sdk/duration/VarkelAdPauseDuration.h"

namespace jambry {

class VarkelSessionTime : public VarkelAdPauseDuration, public DurationSingleton<VarkelSessionTime> {
public:
    static constexpr const char* key = "session_time";

    VarkelSessionTime() : VarkelAdPauseDuration("VarkelSessionTime", VarkelDurationMode::SingleKey, false) {}

    void OnLoadGame() override;
    static void StartSession() { GetInstance().Start(key); }
    static void Restart();
    // The session seconds plus the ad seconds; the session then holds no key until Restart.
    static int GetSessionDuration();
    // True (and the preference "is_first_session_time" written) the first time of an install.
    static bool IsFirstSessionTime();
};

}  // namespace jambry
