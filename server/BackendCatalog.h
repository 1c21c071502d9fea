#pragma once
// What the stand-in back end serves beyond what clients send it: ranking events, house-ad
// campaigns and their media, the ads settings, a published app update and gift codes. Read from
// "catalog.json" of the data folder (every key optional); media files lie in its "media" folder.
#include "engine/Json.h"
#include "sdk/wire/UpdateInfo.h"

#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace jambry::backend {

struct RankingReward {
    std::string topRange;  // "from|to"
    std::string reward;
};

struct RankingEventSpec {
    std::string id;
    std::int32_t rankingType = 1;  // 1 timeline, 2 progress
    std::string triggerPoint;      // progress events: the trigger that finds them
    std::string scoreType;
    std::int32_t eventType = 0;
    std::int64_t endTime = 0;
    std::int64_t endClaimTime = 0;
    std::string milestones;
    std::string eventName;
    std::vector<RankingReward> rewards;
    bool finished = false;         // finished events are listed and claimed, no longer scored
    double minRatingPoint = 0;     // timeline events: listed for rating points at or above this
};

struct AdsItemSpec {
    std::int32_t type = 0;
    std::string url;  // "/media/NAME" is served here (the reply gives the full address)
    std::string name;
    std::string installLink;
};

struct CampaignSpec {
    std::string id;
    std::vector<AdsItemSpec> ads;
};

struct BackendCatalog {
    std::vector<RankingEventSpec> rankingEvents;
    std::vector<CampaignSpec> campaigns;
    std::int32_t fileLimitCount = 60;
    bool enableFirstRequestAds = true;
    // Slot number (as text) -> 0 in-house, 1 other sources; slots not listed answer 1.
    std::map<std::string, std::int32_t> adSources;
    // Offered to every app version other than its own.
    std::optional<UpdateInfo> appUpdate;
    std::map<std::string, std::string> giftCodes;

    // Nullopt (reason in error) when the file exists but is not such a JSON object; an absent file
    // gives the empty catalog.
    static std::optional<BackendCatalog> Load(const std::filesystem::path& dataDir, std::string& error);
};

JAMBRY_JSON_RECORD(RankingReward, topRange, reward)
JAMBRY_JSON_RECORD(RankingEventSpec, id, rankingType, triggerPoint, scoreType, eventType, endTime, endClaimTime,
                   milestones, eventName, rewards, finished, minRatingPoint)
JAMBRY_JSON_RECORD(AdsItemSpec, type, url, name, installLink)
JAMBRY_JSON_RECORD(CampaignSpec, id, ads)
JAMBRY_JSON_RECORD(BackendCatalog, rankingEvents, campaigns, fileLimitCount, enableFirstRequestAds, adSources,
                   appUpdate, giftCodes)

}  // namespace jambry::backend
