#pragma once
// The season pass's calendar and points over the player preferences: the start window of the
// remote settings, one run of 1,728,000 s of the local clock per installation, its expiry, the
// points a won level earns, and the countdown texts of the hub button and the panel. The pass
// measures time in local game seconds and keeps its end time ("ep_hash") as a float.
#include "engine/Clock.h"

#include <string>

namespace jambry {

class EventPassSchedule {
public:
    static constexpr const char* EP_HASH = "ep_hash";
    static constexpr const char* EP_DONE_EVENT = "ep_done_event";
    static constexpr const char* EP_COUNT_LEVEL_PLAY = "ep_CountLevelPlay";
    static constexpr const char* EP_FIRST_TUTORIAL = "ep_FirstTutorial";
    static constexpr const char* EP_BUY_PACK = "ep_BuyPack";
    static constexpr const char* EP_PASS_RW = "ep_PassRw_";
    static constexpr const char* HAS_SHOW = "HasShowEventPass";
    static constexpr const char* SET_ACTIVE_FALSE = "EP_Set_Active_False";
    static constexpr const char* DONE_ALL = "DONE_254_EVENT_PASS";
    static constexpr const char* FREE_STATUS = "free_item_status_";
    static constexpr const char* VIP_STATUS = "vip_item_status_";
    // 1 while the maximum energy of 8 is a pass reward, which the pass takes back when it ends.
    static constexpr const char* MAX_ENERGY_FROM_PASS = "ep_MaxEnergy";
    static constexpr float RunSeconds = 1728000.0f;
    static constexpr float GraceSeconds = 172800.0f;
    static constexpr int PointsPerWin = 3;

    // Local game seconds now (seconds from 2000-01-01 00:00 to the local wall-clock time).
    static double NowLocal();
    // The remote settings say the pass exists.
    static bool Active();
    // dayStart and dayEnd of the remote settings (local midnights; unreadable: 0001-01-01).
    static engine::DateTime TimeStart();
    static engine::DateTime TimeEnd();
    // The local now is inside [TimeStart, TimeEnd).
    static bool InStartWindow();
    // Inside the start window; outside it, the negation of isDoneEvent.
    static bool CanDisplayPack(bool isDoneEvent);

    // The hub's invitation is due: active, the opening level played, never shown, in the window.
    static bool InvitationDue();
    // A run that has come to its end is recorded as done for good (points back to 0); true when
    // that happened now.
    static bool RecordExpiryIfDue();
    // The end of the run (0 before any run).
    static float EndTime();
    // The run goes on: its end is ahead and it was not recorded as done.
    static bool Running(float endTime);
    // Won levels count: the run was opened, not ended, and the pass is active.
    static bool CountsWins();
    static int Points();

    // Seconds left as the countdown shows them: end − now, never more than a run's length (a
    // clock set back before the run began shows a full run, not more), never below 0.
    static float Remaining(float endTime);
    // The button's " 01d00h" / " 23h59m" / " 00m59s"; the panel's " 01d00h00m" / " 23h59m59s" / " 00m59s".
    static std::string ButtonCountdown(float remaining);
    static std::string PanelCountdown(float remaining);
};

}  // namespace jambry
