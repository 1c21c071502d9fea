/*
 * Drives the ads demo: a routine refreshes the play time label while the two show methods send an
 * ad request through the shared manager. Both follow the same order: get the manager, announce the
 * pause, show the ad, and end the pause from the closing callback.
 */
#include "sample/TestAdsController.h"

#include "engine/Log.h"
#include "engine/ui/Text.h"
#include "sdk/VarkelCore.h"
#include "sdk/inhouse/AdInhouseController.h"
#include "sdk/inhouse/CustomAdsController.h"

namespace jambry::sample {

void TestAdsController::Start() { StartRoutine(ShowTime()); }

engine::Routine TestAdsController::ShowTime() {
    while (true) {
        // Client and label are looked up anew on each round, so a round without either is skipped
        // and the loop goes on.
        if (auto* c = VarkelCore::ExistingInstance(); c && textTime) textTime->text = std::to_string(c->GetTotalTimePlay());
        co_await engine::WaitForSecondsRealtime(1.0f);
    }
}

namespace {

// The live manager, pointed at this visit's in-house source (the one of an earlier visit went with
// its scene).
CustomAdsController* Manager() {
    auto* manager = CustomAdsController::Instance();
    // Only an empty source is filled in; one that is still set stays as it is.
    if (manager && !manager->adInhouseController) manager->adInhouseController = AdInhouseController::Instance();
    return manager;
}

}  // namespace

void TestAdsController::ShowInterstitial() {
    auto* manager = Manager();
    // Leaving before the announcement matters: without a manager no closing callback would come to
    // end the pause.
    if (!manager) return;
    if (auto* c = VarkelCore::ExistingInstance()) c->AnnounceAdPause();
    manager->ShowInterstitial([] { engine::Log::Info("Ad Interstitial completed"); },
                              [] {
                                  engine::Log::Info("Ad Interstitial closed");
                                  if (auto* c = VarkelCore::ExistingInstance()) {
                                      c->EndAdPause();
                                      engine::Log::Info("CurrentTime: {}", c->GetTotalTimePlay());
                                  }
                              });
}

void TestAdsController::ShowVideoAds() {
    auto* manager = Manager();
    if (!manager) return;
    if (auto* c = VarkelCore::ExistingInstance()) c->AnnounceAdPause();
    engine::Ref<TestAdsController> self(this);
    manager->ShowVideoAds(
        [self] {
            engine::Log::Info("User nhan thuong");
            // Only this callback counts a reward; closing the video merely ends the pause. The
            // count is skipped if the controller has gone by then.
            if (auto* t = self.get()) ++t->rewards;
        },
        [] {
            engine::Log::Info("Video Ad closed");
            if (auto* c = VarkelCore::ExistingInstance()) c->EndAdPause();
        });
}

}  // namespace jambry::sample
