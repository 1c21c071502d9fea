#pragma once
// One cycle of the periodic sender, as it runs on a worker: drain the queue into pages (sent, or
// written to event files), and after a good drain re-send the stored event files and replay the
// failed-login records. Everything it needs of the client is taken on the main thread beforehand.
#include "sdk/events/EventQueue.h"
#include "sdk/net/BackgroundRoad.h"
#include "sdk/wire/LoginInfo.h"

#include <atomic>
#include <filesystem>
#include <memory>
#include <string>

namespace jambry {

class EventCycle {
public:
    struct Snapshot {
        BackgroundRoad::Settings road;
        std::string logEventUrl;
        std::string loginUrl;
        std::filesystem::path applicationFolder;
        std::string installChannel;
        int fileLimitDay = 15;
        // Set once the sender was stopped at quit: whatever this cycle puts back into the queue
        // then goes to files, since no later cycle will come.
        std::shared_ptr<std::atomic<bool>> stopped;
    };
    struct Result {
        bool ok = false;          // the queue was empty or a page was delivered
        bool saw401 = false;      // a page met an expired token
    };

    static Result Run(const Snapshot& snapshot, EventQueue& queue);

    // The "installChannel" parameter is added (replacing one already there), then the item is batched.
    static void AddToBatch(std::vector<EventItem>& batch, EventItem item, const std::string& installChannel);
    // One page over the background road, its batch id in the "BatchId" header; true when delivered.
    // No request without a token.
    static bool SendPage(const Snapshot& snapshot, const std::vector<EventItem>& page, const std::string& batchId,
                         bool* saw401);
    // One failed-login record; true when the server answered it (a success or an error reply), false
    // on a transport failure so the record is kept for a later replay.
    static bool SendLogin(const Snapshot& snapshot, const LoginInfo& loginInfo);
};

}  // namespace jambry
