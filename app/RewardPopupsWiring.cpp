#include "app/RewardPopupsWiring.h"

#include "core/settings/SettingPanelController.h"
#include "engine/Log.h"
#include "hub/MainMenuController.h"
#include "engine/GameObject.h"
#include "rewards/RewardPopupBuild.h"
#include "rewards/gift/GiftCodePanelController.h"
#include "sdk/VarkelClientCore.h"
#include "sdk/services/ValidatorGiftCode.h"

namespace jambry {

void RewardPopupsWiring::Link() {
    GiftCodePanelController::redeemGiftCode = [](const std::string& code, GiftCodePanelController::Callback onSuccess,
                                                 GiftCodePanelController::Callback onFail) {
        // Without a running client the check would never be made: the player hears it at once.
        if (!VarkelClientCore::GetInstance()) {
            onFail(RewardPopupBuild::Loc("gift_code_no_service", "Gift codes can't be checked right now."));
            return;
        }
        ValidatorGiftCode::RedeemGiftCode(code, std::move(onSuccess), std::move(onFail));
    };
}

void RewardPopupsWiring::AddToHub() {
    auto* menu = MainMenuController::Instance();
    auto* settings = menu ? menu->gameObject()->GetComponentInChildren<SettingPanelController>(true) : nullptr;
    if (!settings) {
        engine::Log::Warning("Reward popups: no settings popup in the hub");
        return;
    }
    settings->GiftCodePanel = GiftCodePanelController::Template();
}

}  // namespace jambry
