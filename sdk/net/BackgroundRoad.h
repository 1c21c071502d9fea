#pragma once
// The background road of the event sender: one blocking exchange on a worker thread, reported as
// (success, status). It reads nothing of the client: the caller hands it the token and settings it
// took on the main thread.
#include "sdk/net/RequestInfo.h"

#include <string>

namespace jambry {

class BackgroundRoad {
public:
    struct Settings {
        std::string token;
        int requestTimeOut = 2;
        bool logRuntime = false;
    };
    struct Result {
        bool success = false;
        int status = 0;
        // A reply came from the server (any status), as opposed to a transport failure.
        bool answered = false;
    };

    // No network: (false, 502). forceLogin without a token: (false, 401). A 2xx: (true, status),
    // with requestInfo.callback given the body. Any other reply: (false, status), logged with its
    // status. A transport failure or a throwing callback: (false, 500).
    static Result Send(RequestInfo requestInfo, const Settings& settings, bool forceLogin);

    // "URI: code send N bytes \n<JSON body>", secrets masked; only with runtime logging.
    static void LogRequestInfo(const RequestInfo& requestInfo, long responseCode, bool logRuntime);
};

}  // namespace jambry
