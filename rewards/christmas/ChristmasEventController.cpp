/*
 * Runs the Christmas popup's timing: whether the event is on, when the button shows, the countdown
 * and the opening and closing. StartSequence checks the event, may open the popup and starts
 * Countdown; OnClickClose hands over to AfterClose, which lets the animation play before hiding
 * the panel. The open_ flag keeps pushes and pops on the UI stack paired.
 */
#include "rewards/christmas/ChristmasEventController.h"

#include "core/DataController.h"
#include "core/UIController.h"
#include "engine/Animator.h"
#include "engine/Log.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

namespace jambry {

// Day 331 is 27 November, or 26 November in a leap year.
bool ChristmasEventController::InWindow(engine::DateTime utc) {
    const int day = utc.DayOfYear();
    return day < 6 || day > 330;
}

bool ChristmasEventController::IsEventActive() {
    auto* dc = DataController::Instance.get();
    return dc && dc->GetLevelState(1, 12) > 0 && InWindow(engine::Clock::UtcNow());
}

// Expects a time inside the window; a July date would give January of the same year, already past.
engine::DateTime ChristmasEventController::WindowEnd(engine::DateTime utc) {
    const int year = utc.DayOfYear() > 330 ? utc.Year() + 1 : utc.Year();
    return engine::DateTime::FromYmd(year, 1, 6, 0, 0, 0, engine::DateTimeKind::Utc);
}

// 93900 seconds are one day, two hours and five minutes, giving "1d2h 5m".
std::string ChristmasEventController::CountdownText(double seconds) {
    const long long s = std::max(0LL, static_cast<long long>(std::floor(seconds)));
    return fmt::format("{}d{}h {}m", s / 86400, s % 86400 / 3600, s % 3600 / 60);
}

// A missing controller counts as bought, and an empty list gives true, which keeps the button
// hidden.
bool ChristmasEventController::AllBought() const {
    return std::all_of(packControllers.begin(), packControllers.end(), [](const engine::Ref<ChristmasPackController>& p) {
        return !p || p->HasPurchased();
    });
}

void ChristmasEventController::Start() {
    engine::Ref<ChristmasEventController> self(this);
    for (auto& p : packControllers)
        if (auto* pack = p.get())
            pack->onBought = [self] {
                if (auto* c = self.get(); c && c->AllBought())
                    if (auto* b = c->eventBtn.get()) b->SetActive(false);
            };
    StartRoutine(StartSequence());
}

engine::Routine ChristmasEventController::StartSequence() {
    if (auto* b = eventBtn.get()) b->SetActive(false);
    const bool active = IsEventActive();
    // A hub started while the event is inactive uses up the automatic opening for the rest of the
    // run.
    if (!active) isFirstOpen = false;
    co_await engine::WaitForSeconds(1.0f);
    if (!active || AllBought()) co_return;
    if (auto* b = eventBtn.get()) b->SetActive(true);
    if (isFirstOpen) OnClickOpenPanel();
    if (!hasStartCountdown) StartRoutine(Countdown());
}

engine::Routine ChristmasEventController::Countdown() {
    hasStartCountdown = true;
    endDay = WindowEnd(engine::Clock::UtcNow());
    for (;;) {
        const engine::DateTime now = engine::Clock::UtcNow();
        // A clock moved past the window's end (or back before its start) finds the window anew.
        if (!InWindow(now)) co_return;
        // The window lasts 41 days at most, so a time over 45 days before endDay belongs to an
        // earlier year's window.
        if (now >= endDay || now < endDay.AddDays(-45)) endDay = WindowEnd(now);
        const std::string text = CountdownText(endDay.SecondsSince(now));
        if (auto* t = eventBtnCountdown.get()) t->text = text;
        if (auto* t = eventPanelCountDown.get()) t->text = text;
        // The text shows no seconds, so one update a minute is enough.
        co_await engine::WaitForSecondsRealtime(60.0f);
    }
}

void ChristmasEventController::OnClickOpenPanel() {
    if (open_) return;
    open_ = true;
    if (auto* ui = UIController::Instance()) ui->SetUIChrismateEvent(this);
    if (auto* p = eventPanel.get()) p->SetActive(true);
    if (auto* a = gameObject()->GetComponent<engine::Animator>()) a->Play("Appear");
}

void ChristmasEventController::OnClickClose() {
    if (!open_) return;
    open_ = false;
    if (auto* ui = UIController::Instance()) ui->PopUiOutStack();
    if (auto* a = gameObject()->GetComponent<engine::Animator>()) a->Play("Disappear");
    StartRoutine(AfterClose());
}

engine::Routine ChristmasEventController::AfterClose() {
    co_await engine::WaitForSeconds(0.25f);
    // The flag is cleared on closing, not on opening, so this step can tell that the first opening
    // has just ended and offer the daily reward once.
    if (isFirstOpen) {
        isFirstOpen = false;
        auto* dc = DataController::Instance.get();
        if (canClaimDailyReward && canClaimDailyReward() && dc && dc->GetLevelState(1, 6) > 1 && openDailyReward)
            openDailyReward();
    }
    if (auto* b = eventBtn.get()) b->SetActive(!AllBought());
    if (auto* p = eventPanel.get()) p->SetActive(false);
}

}  // namespace jambry
