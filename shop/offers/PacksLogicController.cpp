#include "shop/offers/PacksLogicController.h"

#include "core/DataController.h"
#include "core/PlayerClassifyController.h"
#include "engine/Log.h"
#include "engine/Preferences.h"
#include "shop/offers/StarterPackController.h"

namespace jambry {

bool PacksLogicController::CheckWinLoseOpenCondition() {
    auto* c = PlayerClassifyController::Instance.get();
    return c && (c->winCount >= 3 || c->loseCount > 2);
}

bool PacksLogicController::Spaced(double since) {
    if (!(since > 21600)) return false;
    auto* data = DataController::Instance.get();
    const bool relaxed = CheckWinLoseOpenCondition() || (data && data->Energy() == 0);
    return relaxed || since > 43200;
}

bool PacksLogicController::StarterDue() {
    const double since = DataController::NowUtc() -
                         engine::PlayerPrefs::GetFloat(StarterPackController::STARTER_PACK_OPEN_TIMESTAMP, 0);
    return StarterPackController::CanDisplayPack() && Spaced(since);
}

bool PacksLogicController::SaleDue() {
    auto* c = PlayerClassifyController::Instance.get();
    if (!c || c->GetPlayerClassifyLevel() < 1) return false;
    return Spaced(DataController::NowUtc() - engine::PlayerPrefs::GetFloat(kPackTimestamp, 0));
}

bool PacksLogicController::CanOpenPackPanel() const { return StarterDue() && SaleDue(); }

void PacksLogicController::CheckAndOpenPackPanel() {
    const double since = DataController::NowUtc() -
                         engine::PlayerPrefs::GetFloat(StarterPackController::STARTER_PACK_OPEN_TIMESTAMP, 0);
    if (StarterPackController::CanDisplayPack() && since > 21600) {
        if (!StarterDue()) return;
        if (auto* icon = StarterPackController::Instance.get()) icon->OnClickOpenPanel();
        return;
    }
    if (SaleDue()) OnClickOpenPackPanel();
}

void PacksLogicController::OnClickOpenPackPanel() {
    auto* c = PlayerClassifyController::Instance.get();
    if (!c || c->GetPlayerClassifyLevel() < 1) return;
    engine::Log::Info("Sale packs: no sale pack on offer");
}

}  // namespace jambry
