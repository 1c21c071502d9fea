/*
 * Runs one send cycle from a Snapshot: it drains the queue and, if that went well, replays stored
 * event files and then the stored login. The drain and the file replay share one send function, so
 * both use the same road and can raise saw401 in the Result. A stop request seen at the end sends
 * whatever is still queued to files.
 */
#include "sdk/events/EventCycle.h"

#include "sdk/events/EventBackgroundService.h"
#include "sdk/events/EventBatchId.h"
#include "sdk/events/ReadFileService.h"
#include "sdk/events/ReadLoginService.h"
#include "sdk/net/VarkelRequestResolver.h"

namespace jambry {

void EventCycle::AddToBatch(std::vector<EventItem>& batch, EventItem item, const std::string& installChannel) {
    item.AddParameter(Parameter("installChannel", installChannel));
    batch.push_back(std::move(item));
}

bool EventCycle::SendPage(const Snapshot& snapshot, const std::vector<EventItem>& page, const std::string& batchId,
                          bool* saw401) {
    // Without a token the page counts as not delivered and no request is made, which turns the
    // drain to files.
    if (page.empty() || snapshot.road.token.empty()) return false;
    RequestInfo request(snapshot.logEventUrl, "POST");
    if (!batchId.empty()) request.headers.emplace_back(EventBatchId::kHeader, batchId);
    VarkelRequestResolver::Resolve(request, page);
    const auto r = BackgroundRoad::Send(std::move(request), snapshot.road, true);
    // The flag is raised here and not lowered by later pages, so one 401 remains visible in the
    // Result even if other pages succeed.
    if (r.status == 401 && saw401) *saw401 = true;
    return r.success;
}

bool EventCycle::SendLogin(const Snapshot& snapshot, const LoginInfo& loginInfo) {
    RequestInfo request(snapshot.loginUrl, "POST");
    VarkelRequestResolver::Resolve(request, loginInfo);
    // Reports answered, where SendPage reports success; the login reader receives this value as
    // the outcome.
    return BackgroundRoad::Send(std::move(request), snapshot.road, false).answered;
}

EventCycle::Result EventCycle::Run(const Snapshot& snapshot, EventQueue& queue) {
    Result result;
    const auto add = [&snapshot](std::vector<EventItem>& batch, EventItem item) {
        AddToBatch(batch, std::move(item), snapshot.installChannel);
    };
    const auto send = [&snapshot, &result](const std::vector<EventItem>& page, const std::string& batchId) {
        return SendPage(snapshot, page, batchId, &result.saw401);
    };
    result.ok = EventBackgroundService::SendOrSaveEventQueueToFile(queue, snapshot.applicationFolder, add, send, false);
    // An empty queue also gives true, so stored files get their turn when nothing new is waiting.
    // If no page was delivered, the replay is skipped for this cycle.
    if (result.ok) {
        ReadFileService::ReadFiles(snapshot.applicationFolder, send, snapshot.fileLimitDay);
        ReadLoginService::ReadFile(snapshot.applicationFolder,
                                   [&snapshot](const LoginInfo& info) { return SendLogin(snapshot, info); });
    }
    // Checked last so that events queued or put back during the cycle are written too. The stopped
    // pointer may be null, which means no stop.
    if (snapshot.stopped && snapshot.stopped->load())
        EventBackgroundService::SaveEventQueueToFileSync(queue, snapshot.applicationFolder, add);
    return result;
}

}  // namespace jambry
