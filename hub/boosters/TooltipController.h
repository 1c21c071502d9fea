#pragma once
// The tips of the level detail: what the level's goal, limit and rule mean, shown until the next tap.
#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Object.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

#include <string>

namespace jambry {

class TooltipController : public engine::Component {
public:
    engine::Ref<engine::GameObject> tipPanel;
    engine::Ref<engine::Image> icon;
    engine::Ref<engine::Text> amountText, descriptionText;
    bool isTipOpen = false;

    void OnClickNormalTip();
    // sprite: the picture of the tapped tip button.
    void OnClickObjectiveTips(const std::string& sprite);
    void OnClickLimitTips(const std::string& sprite);
    void OnClickConditionTips(const std::string& sprite);
    void Update() override;

    // The text key of a tip kind (0 objective, 1 limit, 2 condition) and type (1-3); empty for none.
    static const char* TipKey(int kind, int type);

private:
    void Open(const std::string& sprite, bool amount);
    bool openedThisFrame_ = false;
};

}  // namespace jambry
