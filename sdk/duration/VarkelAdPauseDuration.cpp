/*
 * Adds up the time spent paused after an announced ad: the announcement sets a mark, the pause
 * stamps the wall clock and clears the mark, and the resume adds the seconds between.
 */
#include "sdk/duration/VarkelAdPauseDuration.h"

#include <cmath>

namespace jambry {

void VarkelAdPauseDuration::AnnounceAdPause() {
    isMarkApplicationPause = true;
    // The pause may already have happened when the announcement comes, so the stamp is taken at
    // once.
    if (isApplicationPaused) StartPause();
}

void VarkelAdPauseDuration::StartPause() {
    timeStartPause = GetCurrentTime();
    isMarkApplicationPause = false;
}

void VarkelAdPauseDuration::OnAppPause(bool pause) {
    isApplicationPaused = pause;
    VarkelDuration::OnAppPause(pause);
    if (pause && isMarkApplicationPause) StartPause();
    else if (!pause && !isMarkApplicationPause) CaculaTimePause();
}

void VarkelAdPauseDuration::CaculaTimePause() {
    // The 1970 value from Zero means that no pause is open, so this resume adds nothing.
    if (timeStartPause.Year() <= 1970) return;
    totalPauseTime += static_cast<int>(std::trunc(GetCurrentTime().SecondsSince(timeStartPause)));
    timeStartPause = Zero();
}

}  // namespace jambry
