// A clock set back before the stamps of the player's timers (the device's date changed, or --clock
// given an earlier date): no timer shows more than its whole length, none counts the time backwards.
#include "engine/GameObject.h"
#include "engine/ui/Text.h"
#include "core/GameData.h"
#include "tests/support/app/ScreenStates.h"
#include "tests/support/kitchen/HubPlayer.h"

#include <gtest/gtest.h>

namespace {

using testsupport::ScreenState;
using testsupport::ScreenStates;

std::string TextOf(const std::string& name, const std::string& under) {
    auto* obj = testsupport::HubPlayer::FindActive(name, under);
    auto* text = obj ? obj->GetComponent<engine::Text>() : nullptr;
    return text ? text->text : "(not shown)";
}

TEST(ClockSetBack, TheEnergyAndEventTimersShowAtMostTheirWholeLength) {
    struct Row {
        const char* name;
        int minutesBack;  // how far the clock reads before the player's last start and the event's run
        std::string energy, event;
    };
    const auto june = engine::DateTime::FromYmd(2026, 6, 10, 12, 0, 0);
    for (const Row& r : {Row{"ten minutes", 10, "29:", "72h 0m"}, Row{"two days", 2 * 24 * 60, "29:", "72h 0m"}}) {
        SCOPED_TRACE(r.name);
        ScreenState s;
        s.name = r.name;
        s.shows = "Hud";
        s.clock = june;
        s.firstRun = june.AddSeconds(r.minutesBack * 60.0);
        s.tune = [](jambry::GameData& g) { g.energy = 2; };  // the energy timer runs
        s.tunePrefs = [&](engine::Json& p, double now) {
            // The first weekly restaurant's run began when the clock read later; its invitation was seen.
            p["floats"]["first_run_timestamp"] = now - 8 * 86400;
            p["floats"]["event_time_stamp"] = now + r.minutesBack * 60;
            p["ints"]["event_intro_shown"] = p["ints"]["event_intro_shown_2"] = 1;
        };
        std::string energy, event;
        ASSERT_EQ(ScreenStates::Visit(s, [&] {
                      energy = TextOf("TimeCountDown", "EnergyBar");
                      event = TextOf("CountDown", "EventBtn51");
                  }),
                  "");
        EXPECT_EQ(energy.substr(0, 3), r.energy) << energy;
        EXPECT_EQ(event, r.event);
    }
}

}  // namespace
