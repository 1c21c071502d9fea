/*
 * Handles a thrown dish: it may report a broken level condition, then plays the sound, records the
 * dish and runs the lid animation. The throttle covers only the report, so quick throws are still
 * all passed to the level hooks while these exist.
 */
#include "stations/TrashBinController.h"

#include "core/MessageManager.h"
#include "stations/MachineDataSource.h"
#include "stations/StationFx.h"

namespace jambry {

namespace {
constexpr int kNoThrownDish = 2;
constexpr float kReportGap = 0.25f;
}  // namespace

void TrashBinController::Start() {
    gameController_.Get();
    if (!skeletonAnimation) skeletonAnimation = GetComponent<engine::SkeletonAnimation>();
    // Counts as a first report, so none is sent in the first 0.25 s.
    tossTimeStamp = StationFx::Now();
}

void TrashBinController::TossTrash(int foodId) {
    const int condition = MachineDataSource::CurrentConditionType();
    auto* hooks = gameController_.Get();
    const float now = StationFx::Now();
    // The stamp moves only with a report: of throws at 10.0, 10.2 and 10.3 s, the first and third
    // are reported, as 10.3 is measured from 10.0.
    if (condition == kNoThrownDish && hooks && hooks->IsPlaying() && now - tossTimeStamp > kReportGap) {
        tossTimeStamp = now;
        if (auto* bus = MessageManager::instance())
            bus->SendMessage(Message(CookingMessageType::OnConditionViolate,
                                     {condition, transform().position(),
                                      engine::Ref<engine::Object>(static_cast<engine::Object*>(this))}));
    }
    StationFx::PlaySfx(binOpenSound);
    if (hooks) hooks->OnPlayerThrowFood(foodId);
    if (auto* s = skeletonAnimation.get()) s->state().SetAnimation(0, "on", false);
}

}  // namespace jambry
