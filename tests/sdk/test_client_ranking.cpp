// Ranking events and the global leaderboard against the stand-in back end, and the bar-separated
// lines of their replies.
#include "sdk/ranking/RankingLines.h"
#include "sdk/ranking/VarkelEventProgress.h"
#include "sdk/ranking/VarkelEventTimeline.h"
#include "sdk/ranking/VarkelLeaderboard.h"
#include "tests/sdk/SdkClientFixture.h"

#include <gtest/gtest.h>

namespace jambry::sdktest {
namespace {

using Errors = std::vector<std::pair<std::int64_t, std::string>>;

// Drives the event and leaderboard calls through a client that is logged in, against a catalogue
// of two events: one of ranking type 2 tied to a trigger point, one of type 1 with a minimum
// rating. Replies come back through callbacks, so a test starts a call and then pumps frames until
// a captured variable changes. Failures go to one error list held by the fixture, and tests wait
// on its size, so the order of failing calls matters. The last test needs neither client nor back
// end and feeds the line parsers directly.
backend::BackendCatalog Catalog(bool timelineFinished = false) {
    backend::BackendCatalog c;
    backend::RankingEventSpec progress;
    progress.id = "p1";
    progress.rankingType = 2;
    progress.triggerPoint = "level_5";
    progress.eventName = "Sprint";
    progress.endTime = 1234;
    progress.rewards = {{"1|3", "gold"}, {"x|10", "ruby"}};
    backend::RankingEventSpec timeline;
    timeline.id = "t 1";
    timeline.rankingType = 1;
    timeline.minRatingPoint = 10;
    timeline.finished = timelineFinished;
    timeline.rewards = {{"1|1", "crown"}};
    c.rankingEvents = {progress, timeline};
    return c;
}

class SdkRankingTest : public SdkClientTest {
protected:
    // The catalogue goes in before the client is made, and the login is awaited here, so the test
    // bodies can call the services straight away.
    void SetUp() override {
        backend.SetCatalog(Catalog());
        MakeClient();
        ASSERT_TRUE(PumpUntil([&] { return client->IsLoggedIn(); }));
    }
    Errors errors;
    // Captures the fixture rather than a test's locals, so one callback serves all calls and the
    // errors pile up in arrival order.
    VarkelClientCore::ErrorCallback onError = [this](std::int64_t c, const std::string& m) { errors.emplace_back(c, m); };
};

TEST_F(SdkRankingTest, ProgressEventsAreFoundAndScoresArePaced) {
    std::optional<VarkelEventProgress::EventData> event;
    VarkelEventProgress::GetEventData("level_5", [&](const auto& e) { event = e; }, onError);
    ASSERT_TRUE(PumpUntil([&] { return event.has_value(); }));
    EXPECT_EQ(event->eventName, "Sprint");
    EXPECT_EQ(event->endTime, 1234);
    ASSERT_EQ(event->rewards.size(), 2u);
    EXPECT_EQ(event->rewards[0].fromTop, 1);
    EXPECT_EQ(event->rewards[0].toTop, 3);
    EXPECT_EQ(event->rewards[1].fromTop, 0);  // not a number
    EXPECT_EQ(event->rewards[1].toTop, 10);

    // No event for the trigger, or an unreadable reply: neither callback.
    VarkelEventProgress::GetEventData("level_9", [&](const auto&) { ADD_FAILURE(); }, onError);
    backend.Faults().SetUndecodableBody(true);
    VarkelEventProgress::GetEventData("level_5", [&](const auto&) { ADD_FAILURE(); }, onError);
    // Three requests are the first level_5 lookup and the two that must stay silent. The count
    // only shows that they arrived; the short pumping after it gives a wrong callback time to
    // fire.
    ASSERT_TRUE(PumpUntil([&] { return RequestsTo("/api/sdk/ranking/events") == 3; }));
    PumpSeconds(0.1);
    backend.Faults().Clear();
    EXPECT_TRUE(errors.empty());

    // Within the delay a score is dropped; after it one goes and the delay starts again.
    Constants::SetDelayTimeSendScore(1);
    // Restarts the wait with the new delay of 1 s. Score 700 comes at once and is dropped, 1.1 s
    // later 701 goes out, and 702 directly after it falls into the new delay, which leaves one
    // request.
    client->ResetTimeSendScore();
    VarkelEventProgress::UpdateScore("p1", 700);
    PumpSeconds(1.1);
    VarkelEventProgress::UpdateScore("p1", 701);
    VarkelEventProgress::UpdateScore("p1", 702);
    ASSERT_TRUE(PumpUntil([&] { return RequestsTo("/api/sdk/ranking/updatescore") == 1; }));
    // The wait above ends at the first request, so a little more pumping is needed before the
    // count can show that 702 was not sent.
    PumpSeconds(0.1);
    EXPECT_EQ(RequestsTo("/api/sdk/ranking/updatescore"), 1u);
    EXPECT_FALSE(client->IsAllowSendScore());
}

TEST_F(SdkRankingTest, TimelineStandingsFinishesAndClaims) {
    std::optional<std::vector<VarkelEventTimeline::EventData>> active;
    // Rating 12 is above the timeline event's minimum of 10, so that event is listed. The
    // trigger-point event is of the other type and stays out, hence one entry.
    VarkelEventTimeline::GetActiveEventsData(12, [&](const auto& list) { active = list; }, onError);
    ASSERT_TRUE(PumpUntil([&] { return active.has_value(); }));
    ASSERT_EQ(active->size(), 1u);
    EXPECT_EQ((*active)[0].id, "t 1");
    const auto listed = LastRequestTo("/api/sdk/ranking/events");
    ASSERT_TRUE(listed);
    EXPECT_EQ(listed->query.at("ratingPoint"), "12");

    std::optional<std::vector<UserData>> standings;
    // One call both posts the score and returns the standings, so the 55 must already be in the
    // list that comes back.
    VarkelEventTimeline::UpdateScoreAndGetLeaderBoard("t 1", 55, [&](const auto& players) { standings = players; }, onError);
    ASSERT_TRUE(PumpUntil([&] { return standings.has_value(); }));
    ASSERT_EQ(standings->size(), 1u);
    EXPECT_EQ((*standings)[0].score, 55);
    EXPECT_TRUE((*standings)[0].isSelf);

    // Once the event has finished it is listed with the player's place and claimed once.
    backend.SetCatalog(Catalog(true));
    std::optional<std::vector<VarkelEventTimeline::EventFinishedData>> finished;
    // The place depends on the 55 posted above: it survives the change of catalogue, and as the
    // only score it gives top 1, the "crown" reward and one listed player.
    VarkelEventTimeline::GetFinishEvents([&](const auto& list) { finished = list; }, onError);
    ASSERT_TRUE(PumpUntil([&] { return finished.has_value(); }));
    ASSERT_EQ(finished->size(), 1u);
    EXPECT_EQ((*finished)[0].top, 1);
    EXPECT_EQ((*finished)[0].reward, "crown");
    ASSERT_EQ((*finished)[0].topPlayerDatas.size(), 1u);
    int claimed = 0;
    VarkelEventTimeline::ClaimReward("t 1", [&] { ++claimed; }, onError);
    ASSERT_TRUE(PumpUntil([&] { return claimed == 1; }));
    VarkelEventTimeline::ClaimReward("t 1", [&] { ++claimed; }, onError);
    ASSERT_TRUE(PumpUntil([&] { return errors.size() == 1; }));
    // A refused second claim arrives with code 200 and no text, so a 200 in the error callback
    // does not mean success.
    EXPECT_EQ(errors[0], (std::pair<std::int64_t, std::string>{200, ""}));

    // An unreadable list reply fails the handling: the error callback, not onComplete.
    std::optional<std::vector<VarkelEventProgress::EventFinishedData>> progressFinished;
    // With no finished progress event the call still completes, with an empty list rather than an
    // error.
    VarkelEventProgress::GetFinishEvents([&](const auto& list) { progressFinished = list; }, onError);
    ASSERT_TRUE(PumpUntil([&] { return progressFinished.has_value(); }));
    EXPECT_TRUE(progressFinished->empty());
    // The same fault leaves GetEventData silent, but here it is reported, with code 500.
    backend.Faults().SetUndecodableBody(true);
    VarkelEventProgress::GetFinishEvents([&](const auto&) { ADD_FAILURE(); }, onError);
    ASSERT_TRUE(PumpUntil([&] { return errors.size() == 2; }));
    EXPECT_EQ(errors[1].first, 500);
}

TEST_F(SdkRankingTest, TheGlobalLeaderboard) {
    int posted = 0;
    // The score is posted and confirmed first, because the board read below expects this player as
    // its single row, at rank 1.
    VarkelLeaderboard::UpdateScore(42, [&] { ++posted; }, onError);
    ASSERT_TRUE(PumpUntil([&] { return posted == 1; }));
    std::optional<LeaderboardInfo> board;
    VarkelLeaderboard::GetLeaderBoardGlobal([&](const LeaderboardInfo& b) { board = b; }, onError);
    ASSERT_TRUE(PumpUntil([&] { return board.has_value(); }));
    EXPECT_EQ(board->score, 42);
    EXPECT_EQ(board->rank, 1);
    ASSERT_EQ(board->leaderboard.size(), 1u);
    EXPECT_TRUE(board->leaderboard[0].isSelf);
    EXPECT_EQ(board->leaderboard[0].score, 42);

    // The body of an error reply becomes the message given to the callback.
    backend.Faults().SetErrorStatus(503, std::string("busy"));
    VarkelLeaderboard::UpdateScore(1, [&] { ++posted; }, onError);
    ASSERT_TRUE(PumpUntil([&] { return errors.size() == 1; }));
    EXPECT_EQ(errors[0], (std::pair<std::int64_t, std::string>{503, "busy"}));
}

TEST(RankingLines, Fields) {
    // Four fields make a player line. A fifth one marks the player's own line by being there at
    // all, even when empty, as the trailing bar shows.
    EXPECT_FALSE(RankingLines::Player("u|n|a|5").isSelf);
    EXPECT_TRUE(RankingLines::Player("u|n|a|5|").isSelf);
    // An unreadable score becomes 0, while a missing field throws.
    EXPECT_EQ(RankingLines::Player("u|n|a|five").score, 0);
    EXPECT_THROW(RankingLines::Player("u|n|a"), std::runtime_error);
    // Here the value of the optional seventh field decides: "0" is the player's own line, while
    // "1" or no field is not.
    EXPECT_TRUE(RankingLines::LeaderboardLine("VN|Viet Nam|u|n|a|9|0").isSelf);
    EXPECT_FALSE(RankingLines::LeaderboardLine("VN|Viet Nam|u|n|a|9|1").isSelf);
    EXPECT_FALSE(RankingLines::LeaderboardLine("VN|Viet Nam|u|n|a|9").isSelf);
    // Nine billion does not fit in 32 bits, so the score must stay a 64-bit value throughout the
    // parsing.
    EXPECT_EQ(RankingLines::LeaderboardLine("VN|Viet Nam|u|n|a|9000000000").score, 9000000000LL);
    EXPECT_THROW(RankingLines::LeaderboardLine("VN|Viet Nam|u|n|a"), std::runtime_error);
    // A reward's range needs both ends: "4" has no bar and throws, "4|10" gives 10 as its end.
    EXPECT_THROW(RankingLines::Reward({"4", "x"}), std::runtime_error);
    EXPECT_EQ(RankingLines::Reward({"4|10", "x"}).toTop, 10);
    // Whole ratings are written without a decimal part, which is how 12 became "12" in the events
    // query.
    EXPECT_EQ(VarkelEventTimeline::RatingText(12.0), "12");
    EXPECT_EQ(VarkelEventTimeline::RatingText(2.5), "2.5");
}

}  // namespace
}  // namespace jambry::sdktest
