#include "rewards/gacha/RewardIconUI.h"

#include "core/RewardItemController.h"
#include "engine/Tweens.h"
#include "engine/ui/Image.h"

namespace jambry {

// The reward popup's rows index the same sprite list by item id.
int RewardIconUI::GetItemIndex(int itemId) { return RewardItemController::GetItemIndex(itemId); }

void RewardIconUI::Setup(int itemId) {
    const auto index = static_cast<std::size_t>(GetItemIndex(itemId));
    if (auto* image = iconImage.get(); image && index < itemSprites.size()) image->sprite = itemSprites[index];
    gameObject()->transform().localScale = {0, 0, 1};
    engine::Tweens::Scale(gameObject(), 1.f, 0.25f).SetEase(engine::Ease::OutBack);
}

}  // namespace jambry
