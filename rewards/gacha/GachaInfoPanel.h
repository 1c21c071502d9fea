#pragma once
// The prize list of the gacha popup: a tab per machine and one icon per row of the machine's table.
#include "engine/Component.h"
#include "engine/Ease.h"
#include "engine/GameObject.h"
#include "engine/Math.h"
#include "engine/Object.h"

#include <functional>
#include <string>
#include <vector>

namespace engine {
class CanvasGroup;
class Image;
}  // namespace engine

namespace jambry {

class GachaMachine;

class GachaInfoPanel : public engine::Component {
public:
    engine::Template rewardIconTemplate;
    engine::Ref<engine::GameObject> contentRoot;
    engine::Ref<engine::CanvasGroup> backgroundCanvasGroup;
    engine::Ref<engine::GameObject> panel;
    float fadeDuration = 0.25f;
    float scaleDuration = 0.35f;
    engine::Ease scaleEase = engine::Ease::OutBack;
    std::vector<engine::Ref<engine::Image>> btnImage;
    std::vector<std::string> btnSprites;
    engine::Vec3 originalScale = engine::Vec3::One();

    void Show(std::function<void()> onComplete);
    void Hide(std::function<void()> onComplete);
    void HidePanel() { Hide(nullptr); }
    void ShowRewards(const GachaMachine& machine);
    void HandleBtnClick(int index);
};

}  // namespace jambry
