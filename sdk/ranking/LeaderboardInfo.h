/*
 * Holds the leaderboard in two forms: raw, where a row is one bar-separated string, and decoded,
 * where a row is a record. The raw form and the score request have JSON mappings; the decoded form
 * has none.
 */
#pragma once
// The global leaderboard: the raw reply, its rows, and the score post's body.
#include "engine/Json.h"

#include <cstdint>
#include <string>
#include <vector>

namespace jambry {

// RankingLines::LeaderboardLine fills this by position, so the order of the fields must match the
// order in the line.
struct LeaderboardItem {
    std::string countryCode;
    std::string country;
    std::string userId;
    std::string userName;
    std::string avatar;
    std::int64_t score = 0;
    bool isSelf = false;
};

struct LeaderboardInfoRaw {
    std::string username;
    std::string avatar;
    std::string countryCode;
    std::string countryName;
    std::int64_t score = 0;
    std::int32_t rank = 0;
    std::int32_t limit = 0;
    std::vector<std::string> leaderboard;
};

struct LeaderboardInfo {
    std::string username;
    std::string avatar;
    std::string countryCode;
    std::string countryName;
    std::int64_t score = 0;
    std::int32_t rank = 0;
    std::int32_t limit = 0;
    std::vector<LeaderboardItem> leaderboard;
};

struct LeaderboardUpdateScoreRequest {
    std::int64_t score = 0;
};

JAMBRY_JSON_RECORD(LeaderboardInfoRaw, username, avatar, countryCode, countryName, score, rank, limit, leaderboard)
JAMBRY_JSON_RECORD(LeaderboardUpdateScoreRequest, score)

}  // namespace jambry
