/*
 * Numbers holds upward from 1, so 0 never names one until Take has handed it out.
 */
#include "core/HoldSet.h"

#include <algorithm>

namespace jambry {

HoldSet::Token HoldSet::Take(const std::string& holder) {
    const Token token = ++next_;
    holders_.push_back({token, holder});
    return token;
}

bool HoldSet::Give(Token& token) {
    if (token == 0) return false;
    auto it = std::find_if(holders_.begin(), holders_.end(), [token](const Holder& h) { return h.token == token; });
    // Cleared before the lookup result is checked, so a failed Give also leaves 0.
    token = 0;
    if (it == holders_.end()) return false;
    holders_.erase(it);
    return true;
}

}  // namespace jambry
