#pragma once
// Timeline ranking events (ranking type 1): the active ones for a rating point, a score post that
// returns the event's standings, finished events listed and claimed. Main thread.
#include "sdk/VarkelClientCore.h"
#include "sdk/ranking/RankingUserData.h"
#include "sdk/ranking/VarkelEventProgress.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace jambry {

class VarkelEventTimeline {
public:
    using ErrorCallback = VarkelClientCore::ErrorCallback;
    using EventFinishedRawData = VarkelEventProgress::EventFinishedRawData;
    using EventFinishedData = VarkelEventProgress::EventFinishedData;

    struct EventRawData {
        std::string id;
        std::string scoreType;
        std::int32_t eventType = 0;
        std::int64_t endTime = 0;
        std::int64_t endClaimTime = 0;
        std::string milestones;
        std::vector<RewardTopRawData> rewards;
    };
    struct EventData {
        std::string id;
        std::string scoreType;
        std::int32_t eventType = 0;
        std::int64_t endTime = 0;
        std::int64_t endClaimTime = 0;
        std::string milestones;
        std::vector<RewardTopData> rewards;
    };

    static void GetActiveEventsData(double ratingPoint, std::function<void(const std::vector<EventData>&)> onComplete,
                                    ErrorCallback errorCallback);
    static void GetFinishEvents(std::function<void(const std::vector<EventFinishedData>&)> onComplete,
                                ErrorCallback errorCallback);
    static void UpdateScoreAndGetLeaderBoard(const std::string& eventId, std::int32_t score,
                                             std::function<void(const std::vector<UserData>&)> onComplete,
                                             ErrorCallback errorCallback);
    static void ClaimReward(const std::string& eventId, std::function<void()> onSuccess, ErrorCallback errorCallback);

    static EventData Convert(const EventRawData& raw);
    // The rating point as the query writes it: shortest form, "." whatever the locale.
    static std::string RatingText(double ratingPoint);
};

JAMBRY_JSON_RECORD(VarkelEventTimeline::EventRawData, id, scoreType, eventType, endTime, endClaimTime, milestones, rewards)

}  // namespace jambry
