/*
 * Keeps one process-wide flag that tells whether registration has taken place.
 */
#include "sdk/wire/WireFormatters.h"

#include <atomic>

namespace jambry {

namespace {
std::atomic<bool> registered{false};
}

// exchange sets the flag and hands back its old value in one atomic step, so of several threads
// calling at once exactly one gets true.
bool WireFormatters::Register() { return !registered.exchange(true); }

bool WireFormatters::IsRegistered() { return registered.load(); }

}  // namespace jambry
