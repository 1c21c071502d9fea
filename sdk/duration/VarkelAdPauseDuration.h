#pragma once
// A timer that also counts the time the app spends behind a full-screen ad: the game announces an
// ad, and the time between the system pausing and resuming the app is then added (local wall clock).
#include "engine/Clock.h"
#include "sdk/duration/VarkelDuration.h"

namespace jambry {

class VarkelAdPauseDuration : public VarkelDuration {
public:
    using VarkelDuration::VarkelDuration;

    void OnAppPause(bool pause) override;
    void AnnounceAdPause();
    void StartPause();
    void CaculaTimePause();
    virtual engine::DateTime GetCurrentTime() const { return engine::Clock::Now(); }

    static engine::DateTime Zero() { return engine::DateTime::FromYmd(1970, 1, 1, 0, 0, 0, engine::DateTimeKind::Local); }

    bool isApplicationPaused = false;
    bool isMarkApplicationPause = false;
    engine::DateTime timeStartPause = Zero();
    int totalPauseTime = 0;
};

}  // namespace jambry
