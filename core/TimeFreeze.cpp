#include "core/TimeFreeze.h"

#include "engine/Log.h"
#include "engine/Time.h"

#include <algorithm>

namespace jambry {

TimeFreeze::Token TimeFreeze::Hold(const std::string& holder) {
    const Token token = ++next_;
    holders_.push_back({token, holder});
    engine::Time::SetTimeScale(0);
    return token;
}

void TimeFreeze::Release(Token& token) {
    if (token == 0) return;
    auto it = std::find_if(holders_.begin(), holders_.end(), [token](const Holder& h) { return h.token == token; });
    token = 0;
    if (it == holders_.end()) return;
    holders_.erase(it);
    if (holders_.empty()) {
        engine::Time::SetTimeScale(1);
    } else {
        engine::Log::Info("Time stays frozen: held by {}", holders_.back().name);
    }
}

}  // namespace jambry
