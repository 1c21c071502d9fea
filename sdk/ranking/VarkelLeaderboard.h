#pragma once
// The one global leaderboard: read it, post a score. Main thread.
#include "sdk/VarkelClientCore.h"
#include "sdk/ranking/LeaderboardInfo.h"

#include <cstdint>
#include <functional>

namespace jambry {

class VarkelLeaderboard {
public:
    using ErrorCallback = VarkelClientCore::ErrorCallback;

    static void GetLeaderBoardGlobal(std::function<void(const LeaderboardInfo&)> onComplete, ErrorCallback errorCallback);
    // A reply exactly "1": onComplete(); anything else: errorCallback(200, "").
    static void UpdateScore(std::int64_t score, std::function<void()> onComplete, ErrorCallback errorCallback);

    static LeaderboardInfo Convert(const LeaderboardInfoRaw& raw);
};

}  // namespace jambry
