#include "core/BackLock.h"

#include "core/UIController.h"
#include "engine/Log.h"

#include <algorithm>

namespace jambry {

BackLock::Token BackLock::Hold(const std::string& holder) {
    const Token token = ++next_;
    holders_.push_back({token, holder});
    if (auto* ui = UIController::Instance()) ui->SetCanBack(false);
    return token;
}

void BackLock::Release(Token& token) {
    if (token == 0) return;
    auto it = std::find_if(holders_.begin(), holders_.end(), [token](const Holder& h) { return h.token == token; });
    token = 0;
    if (it == holders_.end()) return;
    holders_.erase(it);
    if (holders_.empty()) {
        if (auto* ui = UIController::Instance()) ui->SetCanBack(true);
    } else {
        engine::Log::Info("Back key stays locked: held by {}", holders_.back().name);
    }
}

}  // namespace jambry
