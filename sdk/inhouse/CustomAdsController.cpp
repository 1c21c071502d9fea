/*
 * Gathers the ad sources through the base, then claims the shared instance or destroys the whole
 * object when another holds it.
 */
#include "sdk/inhouse/CustomAdsController.h"

#include "engine/GameObject.h"

namespace jambry {

void CustomAdsController::Start() {
    BaseStart();
    if (instance_ && instance_.get() != this) {
        engine::Destroy(gameObject());
        return;
    }
    instance_ = engine::Ref<CustomAdsController>(this);
    engine::DontDestroyOnLoad(gameObject());
}

}  // namespace jambry
