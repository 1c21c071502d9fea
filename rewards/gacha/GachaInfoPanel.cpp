/*
 * Animates the prize list in and out and fills it for one machine. Show and Hide still call
 * onComplete when there is no panel to scale, so a caller waiting on it is not left hanging.
 */
#include "rewards/gacha/GachaInfoPanel.h"

#include "engine/Tweens.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiTweens.h"
#include "rewards/gacha/GachaMachine.h"
#include "rewards/gacha/RewardIconUI.h"

namespace jambry {

void GachaInfoPanel::Show(std::function<void()> onComplete) {
    gameObject()->SetActive(true);
    // The close faded the background out; each opening brings it back.
    if (auto* bg = backgroundCanvasGroup.get()) bg->alpha = 1;
    auto* p = panel.get();
    if (!p) {
        if (onComplete) onComplete();
        return;
    }
    p->transform().localScale = {0, 0, 1};
    engine::Tweens::Scale(p, originalScale, scaleDuration).SetEase(scaleEase).OnComplete([onComplete] {
        if (onComplete) onComplete();
    });
}

void GachaInfoPanel::Hide(std::function<void()> onComplete) {
    if (auto* bg = backgroundCanvasGroup.get()) engine::UiTweens::Fade(bg, 0, fadeDuration);
    // The object may be destroyed during the tween, so the callback checks it through a Ref.
    engine::Ref<engine::GameObject> self(gameObject());
    auto done = [self, onComplete] {
        if (auto* o = self.get()) o->SetActive(false);
        if (onComplete) onComplete();
    };
    if (auto* p = panel.get())
        engine::Tweens::Scale(p, 0.f, 0.25f).SetEase(engine::Ease::InBack).OnComplete(done);
    else
        done();
}

void GachaInfoPanel::ShowRewards(const GachaMachine& machine) {
    auto* root = contentRoot.get();
    if (!root) return;
    // Going from the last child down keeps the remaining indices valid even if a child leaves the
    // list at once.
    for (int i = root->childCount() - 1; i >= 0; --i) engine::Destroy(root->GetChild(i));
    if (!rewardIconTemplate) return;
    for (const auto& row : machine.rewards) {
        auto* obj = engine::Instantiate(rewardIconTemplate, root);
        if (auto* icon = obj ? obj->GetComponent<RewardIconUI>() : nullptr) icon->Setup(row.itemId);
    }
}

void GachaInfoPanel::HandleBtnClick(int index) {
    // Sprite 0 is the plain tab and sprite 1 the selected one, so both are needed. An index
    // matching no tab leaves them all plain.
    if (btnSprites.size() < 2) return;
    for (std::size_t i = 0; i < btnImage.size(); ++i)
        if (auto* im = btnImage[i].get()) im->sprite = btnSprites[static_cast<int>(i) == index ? 1 : 0];
}

}  // namespace jambry
