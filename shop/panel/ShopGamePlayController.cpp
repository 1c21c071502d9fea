/*
 * Returns the level shop that already exists or builds one; the cast relies on Build making this
 * type when inLevel is true.
 */
#include "shop/panel/ShopGamePlayController.h"

#include "engine/World.h"
#include "shop/panel/ShopBuilder.h"

namespace jambry {

ShopGamePlayController* ShopGamePlayController::FindOrBuild(engine::GameObject* parent) {
    if (auto* live = engine::FindObjectOfType<ShopGamePlayController>(true)) return live;
    return static_cast<ShopGamePlayController*>(ShopBuilder::Build(parent, true));
}

}  // namespace jambry
