/*
 * Sends the requests of ranking type 2 through RankingRoad and decodes their replies. A fetch
 * hands over a reader that parses JSON into raw records, runs Convert, which has RankingLines
 * split the bar-separated texts, and then calls the caller. Score posts take no callbacks and are
 * paced by a delay kept in the client.
 */
#include "sdk/ranking/VarkelEventProgress.h"

#include "platform/UriEscape.h"
#include "sdk/ranking/RankingLines.h"
#include "sdk/ranking/RankingRoad.h"

namespace jambry {

// Filled by position, so the order here must follow the fields of EventData.
VarkelEventProgress::EventData VarkelEventProgress::Convert(const EventRawData& r) {
    return {r.id, r.scoreType, r.triggerPoint, r.eventType, r.endTime, r.endClaimTime, r.milestones, r.eventName,
            RankingLines::Rewards(r.rewards)};
}

VarkelEventProgress::EventFinishedData VarkelEventProgress::Convert(const EventFinishedRawData& r) {
    return {r.id, r.top, r.reward, r.milestones, RankingLines::Players(r.topPlayerRawDatas)};
}

void VarkelEventProgress::GetEventData(const std::string& triggerPoint, std::function<void(const EventData&)> onEventExist,
                                       ErrorCallback errorCallback) {
    auto read = [onEventExist](const std::string& reply) {
        EventRawData raw;
        if (reply.empty() || !engine::FromJsonText(reply, raw)) return;  // no event for this trigger
        // This lies past the quiet return above: a reward range without a bar throws here and
        // fails the request.
        auto data = Convert(raw);
        if (onEventExist) onEventExist(data);
    };
    // Escaping keeps an "&" or a blank in the trigger point from ending or breaking the parameter.
    RankingRoad::Send("GET", "/api/sdk/ranking/events?rankingType=2&triggerPoint=" + platform::UriEscape::Escape(triggerPoint), {},
                      read, std::move(errorCallback));
}

void VarkelEventProgress::UpdateScore(const std::string& eventId, std::int32_t score) {
    auto* client = VarkelClientCore::GetInstance();
    if (!client || !client->IsAllowSendScore()) return;
    // True means the request was started, not that the score was accepted, so a post that later
    // fails uses up the delay too.
    if (RankingRoad::Send("POST", "/api/sdk/ranking/updatescore?rankingType=2",
                          engine::ToJsonText(EventScoreUpdateData{eventId, score}), {}, {}))
        client->ResetTimeSendScore();
}

void VarkelEventProgress::GetFinishEvents(std::function<void(const std::vector<EventFinishedData>&)> onComplete,
                                          ErrorCallback errorCallback) {
    auto read = [onComplete](const std::string& reply) {
        auto raw = RankingRoad::Read<std::vector<EventFinishedRawData>>(reply, "a JSON array of finished events");
        std::vector<EventFinishedData> out;
        for (const auto& r : raw) out.push_back(Convert(r));
        if (onComplete) onComplete(out);
    };
    RankingRoad::Send("GET", "/api/sdk/ranking/finishes?rankingType=2", {}, read, std::move(errorCallback));
}

void VarkelEventProgress::ClaimReward(const std::string& eventId, std::function<void()> onSuccess, ErrorCallback errorCallback) {
    // The error callback is needed twice and so is copied, not moved: once for a reply other than
    // "1", once for a request that fails.
    RankingRoad::Send("GET", "/api/sdk/ranking/claim/" + platform::UriEscape::Escape(eventId) + "?rankingType=2", {},
                      RankingRoad::ExpectOne(std::move(onSuccess), errorCallback), errorCallback);
}

}  // namespace jambry
