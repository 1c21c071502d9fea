/*
 * Sends the requests of ranking type 1 through RankingRoad and turns replies into event, finished
 * event and player records. The readers parse the whole reply, convert every entry and only then
 * call the caller, so a bad entry ends in the error callback and never in a partial list. Finished
 * events share their records and conversion with VarkelEventProgress.
 */
#include "sdk/ranking/VarkelEventTimeline.h"

#include "platform/UriEscape.h"
#include "sdk/ranking/RankingLines.h"
#include "sdk/ranking/RankingRoad.h"
#include "sdk/wire/Parameter.h"

namespace jambry {

// Filled by position, so a field added to EventData in the middle must be added here at the same
// place.
VarkelEventTimeline::EventData VarkelEventTimeline::Convert(const EventRawData& r) {
    return {r.id, r.scoreType, r.eventType, r.endTime, r.endClaimTime, r.milestones, RankingLines::Rewards(r.rewards)};
}

// Borrows the number formatting of Parameter; the name is left empty because only the value is
// used.
std::string VarkelEventTimeline::RatingText(double ratingPoint) { return Parameter("", ratingPoint).value; }

void VarkelEventTimeline::GetActiveEventsData(double ratingPoint, std::function<void(const std::vector<EventData>&)> onComplete,
                                              ErrorCallback errorCallback) {
    auto read = [onComplete](const std::string& reply) {
        auto raw = RankingRoad::Read<std::vector<EventRawData>>(reply, "a JSON array of events");
        std::vector<EventData> out;
        for (const auto& r : raw) out.push_back(Convert(r));
        if (onComplete) onComplete(out);
    };
    // The number is escaped as well, since a plus sign, as in an exponent, can be read as a blank
    // in a query.
    RankingRoad::Send("GET", "/api/sdk/ranking/events?rankingType=1&ratingPoint=" + platform::UriEscape::Escape(RatingText(ratingPoint)),
                      {}, read, std::move(errorCallback));
}

void VarkelEventTimeline::GetFinishEvents(std::function<void(const std::vector<EventFinishedData>&)> onComplete,
                                          ErrorCallback errorCallback) {
    auto read = [onComplete](const std::string& reply) {
        auto raw = RankingRoad::Read<std::vector<EventFinishedRawData>>(reply, "a JSON array of finished events");
        std::vector<EventFinishedData> out;
        // The raw type is an alias of the one in VarkelEventProgress, so its overload for finished
        // events fits.
        for (const auto& r : raw) out.push_back(VarkelEventProgress::Convert(r));
        if (onComplete) onComplete(out);
    };
    RankingRoad::Send("GET", "/api/sdk/ranking/finishes?rankingType=1", {}, read, std::move(errorCallback));
}

// The score travels in the query and the POST has no body: event "e1" with score 50 asks for
// ".../leaderboard/e1?score=50&rankingType=1". Unlike VarkelEventProgress::UpdateScore, this
// neither checks nor restarts the score delay, so each call sends when there is a client.
void VarkelEventTimeline::UpdateScoreAndGetLeaderBoard(const std::string& eventId, std::int32_t score,
                                                       std::function<void(const std::vector<UserData>&)> onComplete,
                                                       ErrorCallback errorCallback) {
    auto read = [onComplete](const std::string& reply) {
        auto lines = RankingRoad::Read<std::vector<std::string>>(reply, "a JSON array of player lines");
        auto players = RankingLines::Players(lines);
        if (onComplete) onComplete(players);
    };
    RankingRoad::Send("POST",
                      "/api/sdk/ranking/leaderboard/" + platform::UriEscape::Escape(eventId) + "?score=" + std::to_string(score) +
                          "&rankingType=1",
                      {}, read, std::move(errorCallback));
}

void VarkelEventTimeline::ClaimReward(const std::string& eventId, std::function<void()> onSuccess, ErrorCallback errorCallback) {
    // The id is a path segment here, so a "/" or "?" in it must be escaped to keep the path whole.
    RankingRoad::Send("GET", "/api/sdk/ranking/claim/" + platform::UriEscape::Escape(eventId) + "?rankingType=1", {},
                      RankingRoad::ExpectOne(std::move(onSuccess), errorCallback), errorCallback);
}

}  // namespace jambry
