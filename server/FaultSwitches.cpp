/*
 * Guards one State with a mutex so that it can be changed while other threads read it. Get returns
 * a copy made under the lock, so a reader keeps one consistent set of faults even if a setter runs
 * meanwhile. Set replaces the whole value; the other setters touch their own fields and leave the
 * rest.
 */
#include "server/FaultSwitches.h"

namespace jambry::backend {

FaultSwitches::State FaultSwitches::Get() const {
    std::lock_guard lock(mutex_);
    return state_;
}

void FaultSwitches::Set(State s) {
    std::lock_guard lock(mutex_);
    state_ = std::move(s);
}

void FaultSwitches::SetExpiredToken(bool on) {
    std::lock_guard lock(mutex_);
    state_.expiredToken = on;
}

// A nullopt message still fills the outer optional, so maintenance goes on without a text; turning
// it off takes ClearMaintenance or Set.
void FaultSwitches::SetMaintenance(std::optional<std::string> message) {
    std::lock_guard lock(mutex_);
    state_.maintenance = std::move(message);
}

void FaultSwitches::ClearMaintenance() {
    std::lock_guard lock(mutex_);
    state_.maintenance.reset();
}

void FaultSwitches::SetErrorStatus(int status, std::optional<std::string> message) {
    std::lock_guard lock(mutex_);
    state_.errorStatus = status;
    state_.errorMessage = std::move(message);
}

void FaultSwitches::ClearErrorStatus() {
    std::lock_guard lock(mutex_);
    state_.errorStatus.reset();
    state_.errorMessage.reset();
}

void FaultSwitches::SetUndecodableBody(bool on) {
    std::lock_guard lock(mutex_);
    state_.undecodableBody = on;
}

void FaultSwitches::SetDelay(std::chrono::milliseconds delay) {
    std::lock_guard lock(mutex_);
    state_.delay = delay;
}

void FaultSwitches::SetCloseConnection(bool on) {
    std::lock_guard lock(mutex_);
    state_.closeConnection = on;
}

void FaultSwitches::SetPathPrefix(std::string prefix) {
    std::lock_guard lock(mutex_);
    state_.pathPrefix = std::move(prefix);
}

}  // namespace jambry::backend
