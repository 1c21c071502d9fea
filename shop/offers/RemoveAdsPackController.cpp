#include "shop/offers/RemoveAdsPackController.h"

#include "core/AudioController.h"
#include "core/DataController.h"
#include "engine/Log.h"

namespace jambry {

bool RemoveAdsPackController::ShouldDisplayPack() {
    auto* data = DataController::Instance.get();
    return !data || data->RemoveAds() != 1;
}

void RemoveAdsPackController::OpenPackPanel() {
    if (!_panelTemplate) {
        engine::Log::Warning("Remove-ads pack: no popup template");
        return;
    }
    engine::Instantiate(_panelTemplate, cameraCanvas ? cameraCanvas.get() : gameObject());
    if (auto* audio = AudioController::instance(); audio && !popUpClip.empty()) audio->PlaySfx(popUpClip);
}

}  // namespace jambry
