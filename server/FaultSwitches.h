#pragma once
// Faults the back end can be told to show, settable while it runs (tests, --fault flags).
#include <chrono>
#include <mutex>
#include <optional>
#include <string>

namespace jambry::backend {

class FaultSwitches {
public:
    struct State {
        // 401 to every call that needs a token, whatever the token.
        bool expiredToken = false;
        // 600 to every call; the inner optional is the Message (none: an empty body).
        std::optional<std::optional<std::string>> maintenance;
        // Any other error status to every call, with an optional Message.
        std::optional<int> errorStatus;
        std::optional<std::string> errorMessage;
        // A 302 to this address (absolute, or a path of this server) in place of every reply.
        std::optional<std::string> redirectTo;
        // Success replies carry a body that decodes as nothing the client expects.
        bool undecodableBody = false;
        // Each reply waits this long first (past the client's time-out, for instance).
        std::chrono::milliseconds delay{0};
        // The connection is dropped before the reply is complete.
        bool closeConnection = false;
        // Faults apply only to paths that start with this ("" = every path).
        std::string pathPrefix;
    };

    State Get() const;
    void Set(State s);
    void Clear() { Set(State{}); }

    void SetExpiredToken(bool on);
    void SetMaintenance(std::optional<std::string> message);
    void ClearMaintenance();
    void SetErrorStatus(int status, std::optional<std::string> message);
    void ClearErrorStatus();
    void SetUndecodableBody(bool on);
    void SetDelay(std::chrono::milliseconds delay);
    void SetCloseConnection(bool on);
    void SetPathPrefix(std::string prefix);

private:
    mutable std::mutex mutex_;
    State state_;
};

}  // namespace jambry::backend
