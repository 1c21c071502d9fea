/*
 * Each Hold sets the time scale to 0 again; Release sets exactly 1, not an earlier value, and only
 * once no hold remains.
 */
#include "core/TimeFreeze.h"

#include "engine/Log.h"
#include "engine/Time.h"

namespace jambry {

TimeFreeze::Token TimeFreeze::Hold(const std::string& holder) {
    const Token token = holds_.Take(holder);
    engine::Time::SetTimeScale(0);
    return token;
}

void TimeFreeze::Release(Token& token) {
    if (!holds_.Give(token)) return;
    if (holds_.Empty()) {
        engine::Time::SetTimeScale(1);
    } else {
        engine::Log::Info("Time stays frozen: held by {}", holds_.Newest());
    }
}

}  // namespace jambry
