#pragma once
// The popup that sells three of one booster for its configured ruby cost.
#include "core/UIView.h"
#include "engine/GameObject.h"
#include "engine/Object.h"
#include "engine/Routine.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

#include <functional>
#include <string>
#include <vector>

namespace jambry {

class GamePlayBuyItemPanelController : public UIView {
public:
    static constexpr int BuyAmount = 3;

    int itemId = 0;
    std::string popUpClip;
    engine::Template buyRubyTemplate;
    engine::Ref<engine::Image> itemIcon;
    std::vector<std::string> itemSprites;  // 0 Anti_OverCook, 1 Double_Coin, 2 Instant_Cook, 3 Pudding, 4 AutoServe
    engine::Ref<engine::Text> rubyText, tittle, costText;
    std::function<void()> closeCallBack;

    static GamePlayBuyItemPanelController* Spawn(const engine::Template& popup, int itemId, engine::GameObject* parent,
                                                 std::function<void()> callBack = {});
    void Init(int itemId);
    void UpdateRubyText();
    // The booster's first portion is still to take: it costs nothing (as in the shop).
    bool FreePortion() const;
    void OnClickBuy();
    void OnClickBuyAndUse();
    void OnClickBuyRuby();
    void OnClickClose();
    void OnHide() override { OnClickClose(); }

    void Start() override;
    void OnDestroy() override;

private:
    void Buy(int earnReported);
    engine::Routine CloseSteps();
    bool pressed_ = false;
    bool closing_ = false;
    int rubyListener_ = 0;
};

}  // namespace jambry
