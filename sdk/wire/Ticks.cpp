#include "sdk/wire/Ticks.h"

#include <ctime>
#include <mutex>

namespace jambry {

namespace {
std::mutex& NowMutex() {
    static std::mutex m;
    return m;
}
std::function<std::chrono::system_clock::time_point()>& NowSource() {
    static std::function<std::chrono::system_clock::time_point()> f;
    return f;
}
}  // namespace

std::int64_t Ticks::FromSystemTime(std::chrono::system_clock::time_point t) {
    auto since = std::chrono::duration_cast<std::chrono::microseconds>(t.time_since_epoch()).count();
    return kUnixEpoch + since * 10;
}

std::chrono::system_clock::time_point Ticks::ToSystemTime(std::int64_t ticks) {
    auto micros = (ticks - kUnixEpoch) / 10;
    return std::chrono::system_clock::time_point(std::chrono::microseconds(micros));
}

std::chrono::system_clock::time_point Ticks::Now() {
    std::lock_guard lock(NowMutex());
    if (NowSource()) return NowSource()();
    return std::chrono::system_clock::now();
}

std::int64_t Ticks::UtcNow() { return FromSystemTime(Now()); }

void Ticks::SetNowSource(std::function<std::chrono::system_clock::time_point()> now) {
    std::lock_guard lock(NowMutex());
    NowSource() = std::move(now);
}

std::string Ticks::UtcOffsetHoursText() {
    std::time_t t = std::chrono::system_clock::to_time_t(Now());
    std::tm local{};
    localtime_r(&t, &local);
    long hours = local.tm_gmtoff / 3600;  // truncates toward zero: -03:30 gives -3
    return std::to_string(hours);
}

}  // namespace jambry
