/*
 * Reads the pass's calendar from the remote settings and its progress from the player preferences,
 * and turns both into yes-or-no answers, points and countdown texts. Nothing is cached, so each
 * call sees the current clock and preferences. RecordExpiryIfDue is the one method here that
 * writes; Running and CountsWins then read the flags it leaves.
 */
#include "rewards/pass/EventPassSchedule.h"

#include "core/DataController.h"
#include "core/EventPassDataController.h"
#include "core/ToolHelper.h"
#include "engine/Log.h"
#include "engine/Preferences.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

namespace jambry {
namespace {

using engine::PlayerPrefs;

EventPassDataController* Settings() { return EventPassDataController::instance.get(); }

int Trunc(float v) { return static_cast<int>(std::trunc(v)); }

}  // namespace

double EventPassSchedule::NowLocal() { return DataController::ConvertToUnixTime(engine::Clock::Now()); }

bool EventPassSchedule::Active() {
    auto* s = Settings();
    return s && s->GetActiveEvent();
}

engine::DateTime EventPassSchedule::TimeStart() {
    auto* s = Settings();
    return ToolHelper::ToDateTime(s ? s->GetDayStartEvent() : std::string(), '/', ':', ',');
}

engine::DateTime EventPassSchedule::TimeEnd() {
    auto* s = Settings();
    return ToolHelper::ToDateTime(s ? s->GetDayEndEvent() : std::string(), '/', ':', ',');
}

// The window is half-open: a now equal to the start is inside, one equal to the end is outside.
bool EventPassSchedule::InStartWindow() {
    const double now = NowLocal();
    return now >= DataController::ConvertToUnixTime(TimeStart()) && now < DataController::ConvertToUnixTime(TimeEnd());
}

bool EventPassSchedule::CanDisplayPack(bool isDoneEvent) { return InStartWindow() ? true : !isDoneEvent; }

// Only asks: HAS_SHOW is not set here, so the answer stays true until other code sets it or the
// window closes.
bool EventPassSchedule::InvitationDue() {
    auto* s = Settings();
    auto* dc = DataController::Instance.get();
    if (!s || !dc || !s->GetActiveEvent()) return false;
    const auto [chapter, id] = s->GetLevelOpenEvent();
    return dc->GetLevelState(chapter, id) > 0 && PlayerPrefs::GetInt(HAS_SHOW, 0) == 0 && InStartWindow();
}

// Does nothing unless HAS_SHOW is 1, so a stored end of 0 before the first run is not taken for an
// expiry.
bool EventPassSchedule::RecordExpiryIfDue() {
    if (PlayerPrefs::GetInt(HAS_SHOW, 0) != 1) return false;
    if (static_cast<float>(NowLocal()) < EndTime()) return false;
    // Read before EP_DONE_EVENT is written below; afterwards it would always be false. Later calls
    // still put the points back to 0 but return false.
    const bool first = PlayerPrefs::GetInt(EP_DONE_EVENT, 0) == 0;
    if (PlayerPrefs::GetInt(SET_ACTIVE_FALSE, 0) == 0) PlayerPrefs::SetInt(SET_ACTIVE_FALSE, 1);
    PlayerPrefs::SetInt(EP_DONE_EVENT, 1);
    PlayerPrefs::SetInt(EP_COUNT_LEVEL_PLAY, 0);
    if (first) engine::Log::Info("Season pass: the run has ended");
    return first;
}

float EventPassSchedule::EndTime() { return PlayerPrefs::GetFloat(EP_HASH, 0.0f); }

bool EventPassSchedule::Running(float endTime) {
    return endTime - static_cast<float>(NowLocal()) > 0.0f && PlayerPrefs::GetInt(EP_DONE_EVENT, 0) != 1;
}

bool EventPassSchedule::CountsWins() {
    return PlayerPrefs::GetInt(HAS_SHOW, 0) == 1 && PlayerPrefs::GetInt(SET_ACTIVE_FALSE, 0) == 0 && Active();
}

int EventPassSchedule::Points() { return std::max(PlayerPrefs::GetInt(EP_COUNT_LEVEL_PLAY, 0), 0); }

float EventPassSchedule::Remaining(float endTime) {
    const float r = endTime - static_cast<float>(NowLocal());
    // Written as a negated comparison so that a NaN also ends up as 0.
    if (!(r > 0.0f)) return 0.0f;
    return std::min(r, RunSeconds);
}

// The two largest units are shown and the rest is cut off, not rounded: 3725 s gives 1 hour and 62
// % 60 = 2 minutes, so " 01h02m".
std::string EventPassSchedule::ButtonCountdown(float r) {
    const int days = Trunc(r / 86400.0f), hours = Trunc(r / 3600.0f);
    if (days >= 1) return fmt::format(" {:02}d{:02}h", days, hours % 24);
    if (hours >= 1) return fmt::format(" {:02}h{:02}m", hours, Trunc(r / 60.0f) % 60);
    return fmt::format(" {:02}m{:02}s", Trunc(r / 60.0f) % 60, Trunc(r) % 60);
}

// Shows one unit more than the button from an hour up: 93784 s becomes " 01d02h03m".
std::string EventPassSchedule::PanelCountdown(float r) {
    const int days = Trunc(r / 86400.0f), hours = Trunc(r / 3600.0f);
    if (days >= 1) return fmt::format(" {:02}d{:02}h{:02}m", days, hours % 24, Trunc(r / 60.0f) % 60);
    if (hours >= 1) return fmt::format(" {:02}h{:02}m{:02}s", hours, Trunc(r / 60.0f) % 60, Trunc(r) % 60);
    return fmt::format(" {:02}m{:02}s", Trunc(r / 60.0f) % 60, Trunc(r) % 60);
}

}  // namespace jambry
