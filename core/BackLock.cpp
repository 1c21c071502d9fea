/*
 * Locks back navigation on each hold and unlocks it when the last one is given back; a token that
 * Give refuses ends Release before anything is unlocked.
 */
#include "core/BackLock.h"

#include "core/UIController.h"
#include "engine/Log.h"

namespace jambry {

BackLock::Token BackLock::Hold(const std::string& holder) {
    const Token token = holds_.Take(holder);
    if (auto* ui = UIController::Instance()) ui->SetCanBack(false);
    return token;
}

void BackLock::Release(Token& token) {
    if (!holds_.Give(token)) return;
    if (holds_.Empty()) {
        if (auto* ui = UIController::Instance()) ui->SetCanBack(true);
    } else {
        engine::Log::Info("Back key stays locked: held by {}", holds_.Newest());
    }
}

}  // namespace jambry
