/*
 * Times one session under a fixed key: Restart begins it from 0, and GetSessionDuration adds the
 * ad seconds, resets them and removes the key, so the clock part of another read is 0 until the
 * next start.
 */
#include "sdk/duration/VarkelSessionTime.h"

#include "engine/Preferences.h"

namespace jambry {

void VarkelSessionTime::OnLoadGame() {
    VarkelDuration::OnLoadGame();
    Restart();
}

void VarkelSessionTime::Restart() {
    auto& s = GetInstance();
    s.RemoveKey(key);
    s.Start(key);
}

int VarkelSessionTime::GetSessionDuration() {
    auto& s = GetInstance();
    const int a = s.VarkelDuration::GetDuration(key);
    const int p = s.totalPauseTime;
    s.totalPauseTime = 0;
    s.RemoveKey(key);
    return a + p;
}

bool VarkelSessionTime::IsFirstSessionTime() {
    // Only the key's presence is tested, so the 0 stored below is enough to mark it.
    if (engine::PlayerPrefs::HasKey("is_first_session_time")) return false;
    engine::PlayerPrefs::SetInt("is_first_session_time", 0);
    return true;
}

}  // namespace jambry
