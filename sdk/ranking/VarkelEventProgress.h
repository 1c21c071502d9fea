#pragma once
// Progress ranking events (ranking type 2): found by a trigger point, scored at most once per
// score delay, finished events listed and claimed. Main thread.
#include "sdk/VarkelClientCore.h"
#include "sdk/ranking/RankingUserData.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace jambry {

class VarkelEventProgress {
public:
    using ErrorCallback = VarkelClientCore::ErrorCallback;

    struct EventRawData {
        std::string id;
        std::string scoreType;
        std::string triggerPoint;
        std::int32_t eventType = 0;
        std::int64_t endTime = 0;
        std::int64_t endClaimTime = 0;
        std::string milestones;
        std::string eventName;
        std::vector<RewardTopRawData> rewards;
    };
    struct EventData {
        std::string id;
        std::string scoreType;
        std::string triggerPoint;
        std::int32_t eventType = 0;
        std::int64_t endTime = 0;
        std::int64_t endClaimTime = 0;
        std::string milestones;
        std::string eventName;
        std::vector<RewardTopData> rewards;
    };
    struct EventScoreUpdateData {
        std::string eventId;
        std::int32_t score = 0;
    };
    struct EventFinishedRawData {
        std::string id;
        std::int32_t top = 0;
        std::string reward;
        std::string milestones;
        std::vector<std::string> topPlayerRawDatas;
    };
    struct EventFinishedData {
        std::string id;
        std::int32_t top = 0;
        std::string reward;
        std::string milestones;
        std::vector<UserData> topPlayerDatas;
    };

    // An empty or unreadable reply calls neither callback.
    static void GetEventData(const std::string& triggerPoint, std::function<void(const EventData&)> onEventExist,
                             ErrorCallback errorCallback);
    // Dropped without a word within the score delay; else sent and the delay restarts at once.
    static void UpdateScore(const std::string& eventId, std::int32_t score);
    static void GetFinishEvents(std::function<void(const std::vector<EventFinishedData>&)> onComplete,
                                ErrorCallback errorCallback);
    static void ClaimReward(const std::string& eventId, std::function<void()> onSuccess, ErrorCallback errorCallback);

    static EventData Convert(const EventRawData& raw);
    static EventFinishedData Convert(const EventFinishedRawData& raw);
};

JAMBRY_JSON_RECORD(VarkelEventProgress::EventRawData, id, scoreType, triggerPoint, eventType, endTime, endClaimTime,
                   milestones, eventName, rewards)
JAMBRY_JSON_RECORD(VarkelEventProgress::EventScoreUpdateData, eventId, score)
JAMBRY_JSON_RECORD(VarkelEventProgress::EventFinishedRawData, id, top, reward, milestones, topPlayerRawDatas)

}  // namespace jambry
