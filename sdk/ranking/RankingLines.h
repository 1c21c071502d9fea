#pragma once
// The bar-separated texts inside ranking and leaderboard replies (no escaping). A text with too
// few fields throws std::runtime_error, which fails the reply's handling.
#include "sdk/ranking/LeaderboardInfo.h"
#include "sdk/ranking/RankingUserData.h"

#include <string>
#include <vector>

namespace jambry {

class RankingLines {
public:
    // "from|to"; a part that is not a decimal 32-bit integer leaves 0.
    static RewardTopData Reward(const RewardTopRawData& raw);
    static std::vector<RewardTopData> Rewards(const std::vector<RewardTopRawData>& raw);
    // "userId|userName|avatar|score[|...]": a fifth field of any content marks the asking player.
    static UserData Player(const std::string& line);
    static std::vector<UserData> Players(const std::vector<std::string>& lines);
    // "countryCode|country|userId|userName|avatar|score[|self]": self only when a seventh field is "0".
    static LeaderboardItem LeaderboardLine(const std::string& line);
    static std::vector<std::string> Split(const std::string& text);
};

}  // namespace jambry
