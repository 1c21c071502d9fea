/*
 * Sends leaderboard reads and score posts through RankingRoad and turns the wire record into the
 * LeaderboardInfo that callers receive. A read reply is parsed, passed through Convert and handed
 * to onComplete. A score post has no record to parse, only a reply to compare.
 */
#include "sdk/ranking/VarkelLeaderboard.h"

#include "sdk/ranking/RankingLines.h"
#include "sdk/ranking/RankingRoad.h"

namespace jambry {

// The braces fill LeaderboardInfo by position, so their order must follow its fields; the last one
// starts empty and the loop appends the lines in reply order.
LeaderboardInfo VarkelLeaderboard::Convert(const LeaderboardInfoRaw& r) {
    LeaderboardInfo info{r.username, r.avatar, r.countryCode, r.countryName, r.score, r.rank, r.limit, {}};
    for (const auto& line : r.leaderboard) info.leaderboard.push_back(RankingLines::LeaderboardLine(line));
    return info;
}

void VarkelLeaderboard::GetLeaderBoardGlobal(std::function<void(const LeaderboardInfo&)> onComplete,
                                             ErrorCallback errorCallback) {
    auto read = [onComplete](const std::string& reply) {
        auto info = Convert(RankingRoad::Read<LeaderboardInfoRaw>(reply, "a JSON leaderboard object"));
        if (onComplete) onComplete(info);
    };
    RankingRoad::Send("GET", "/api/leaderboard/global", {}, read, std::move(errorCallback));
}

void VarkelLeaderboard::UpdateScore(std::int64_t score, std::function<void()> onComplete, ErrorCallback errorCallback) {
    // errorCallback is copied into both arguments because their evaluation order is not fixed:
    // moving it into one could leave the other empty.
    RankingRoad::Send("POST", "/api/leaderboard/update", engine::ToJsonText(LeaderboardUpdateScoreRequest{score}),
                      RankingRoad::ExpectOne(std::move(onComplete), errorCallback), errorCallback);
}

}  // namespace jambry
