// Every screen of the table, reached by taps in the real game: each button a person sees takes a
// tap at its centre, and the popup opened last lies in front of the one that opened it.
#include "engine/TreeDump.h"
#include "engine/World.h"
#include "tests/support/app/ScreenStates.h"
#include "tests/support/app/TapAudit.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <iostream>

namespace {

using testsupport::ScreenState;
using testsupport::ScreenStates;
using testsupport::TapAudit;

class TapAuditScreens : public ::testing::TestWithParam<ScreenState> {};

TEST_P(TapAuditScreens, EveryButtonShownTakesATapAtItsCentre) {
    const ScreenState& s = GetParam();
    std::vector<testsupport::TapFault> faults;
    std::vector<std::string> buttons;
    std::string tree;
    const std::string why = ScreenStates::Visit(s, [&] {
        faults = TapAudit::Check(s.front);
        buttons = TapAudit::Buttons();
        if (std::getenv("JAMBRY_TAP_AUDIT_TREE")) tree = engine::TreeDump::Dump(engine::World::Current());
    });
    ASSERT_EQ(why, "");
    if (!tree.empty()) std::cout << tree;
    EXPECT_FALSE(buttons.empty()) << s.name << ": no button to tap";
    for (const auto& f : faults) ADD_FAILURE() << s.name << ": " << f.why;
}

INSTANTIATE_TEST_SUITE_P(Screens, TapAuditScreens, ::testing::ValuesIn(ScreenStates::All()), testsupport::ScreenStateTestName());

// Runs of the game one after another in one process (the whole table in one run, or a test that
// restarts the game) start alike: a June hub leaves nothing that keeps December's Christmas popup
// from opening at the next run's first hub.
TEST(TapAuditRuns, AStateIsReachedAfterAnEarlierRunInTheSameProcess) {
    for (const char* name : {"hub", "christmas calendar"}) {
        const ScreenState* s = ScreenStates::Find(name);
        ASSERT_NE(s, nullptr) << name;
        EXPECT_EQ(ScreenStates::Visit(*s, [] {}), "") << name;
    }
}

}  // namespace
