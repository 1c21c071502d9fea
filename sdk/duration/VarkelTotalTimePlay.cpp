/*
 * Accumulates play time across launches under one key; loading starts a new stopwatch only when no
 * saved total was restored.
 */
#include "sdk/duration/VarkelTotalTimePlay.h"

namespace jambry {

void VarkelTotalTimePlay::OnLoadGame() {
    VarkelDuration::OnLoadGame();
    if (!Exist(key)) Start(key);
}

int VarkelTotalTimePlay::GetDuration(const std::string& k) {
    int a = VarkelDuration::GetDuration(k);
    if (k != key) return a;
    a += totalPauseTime;
    totalPauseTime = 0;
    // Set also moves the start to now, so nothing counts twice: 100 banked, 20 running and 5 of
    // ads become 125 banked.
    Set(k, a);
    return a;
}

void VarkelTotalTimePlay::EndAdPause() {
    isMarkApplicationPause = false;
    if (!isApplicationPaused) CaculaTimePause();
}

}  // namespace jambry
