/*
 * Polls the mediation wrapper from a routine that lives between OnEnable and OnDisable, and shows
 * the answer as the opacity of the listed elements.
 */
#include "ads/slots/CheckIfAdsRwReady.h"

#include "ads/mediation/MaxAdsController.h"
#include "engine/Log.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace jambry {

void CheckIfAdsRwReady::OnEnable() { loop_ = StartRoutine(Loop()); }

void CheckIfAdsRwReady::OnDisable() {
    if (loop_) StopRoutine(loop_);
    // Zero marks that no routine is held, so a repeated disable stops nothing.
    loop_ = 0;
}

void CheckIfAdsRwReady::Refresh() {
    auto* wrapper = MaxAdsController::Instance();
    // A missing wrapper counts as not ready.
    const bool ready = wrapper && wrapper->IsVideoRewardAdsReady();
    const float alpha = ready ? 1.0f : 0.5f;
    for (auto& t : txts)
        if (auto* x = t.get()) x->color.a = alpha;
    for (auto& i : images)
        if (auto* x = i.get()) x->color.a = alpha;
}

engine::Routine CheckIfAdsRwReady::Loop() {
    for (;;) {
        Refresh();
        co_await engine::WaitForSeconds(1.0f);
    }
}

}  // namespace jambry
