/*
 * Guards the package name with a mutex so that threads can read and replace it, and takes the UTC
 * offset from Ticks.
 */
#include "sdk/Utils.h"

#include "sdk/wire/Ticks.h"

#include <mutex>

namespace jambry {

namespace {
std::mutex g_mutex;
std::string& PackageName() {
    static std::string name = "com.brenmo.game.cooking.quorvo.jambry";
    return name;
}
}  // namespace

std::string Utils::GetPackageName() {
    std::lock_guard lock(g_mutex);
    // The returned copy is made before the lock is released.
    return PackageName();
}

void Utils::SetPackageName(std::string name) {
    std::lock_guard lock(g_mutex);
    PackageName() = std::move(name);
}

std::string Utils::GetUtcOffsetString() { return Ticks::UtcOffsetHoursText(); }

}  // namespace jambry
