#pragma once
// The ruby top-up of an upgrade the gold does not cover: it takes all the gold and asks one ruby
// per 20 gold short (at least one). Without enough rubies it opens the shop's ruby tab and stays.
#include "core/UIView.h"
#include "engine/Object.h"
#include "engine/ui/Text.h"

#include <functional>
#include <string>

namespace jambry {

class UpgradeWithRubyPanel : public UIView {
public:
    int ruby = 0;
    std::function<void()> aUpgradeUsingRuby;
    engine::Ref<engine::GameObject> panel;
    engine::Ref<engine::Text> goldAmount, rubyAmount, goldAmount2;
    std::string popUpClip;
    std::string upgradeDestination;

    // The rubies asked for a price with this much gold.
    static int RubyAsk(int price, int gold);

    void Init(int upgradeGold, std::function<void()> onUpgrade, const std::string& destination);
    void OnClickUpgrade();
    void OnClickClose();
    void OnHide() override { OnClickClose(); }

    // The hub's one panel, built under parent (hidden).
    static UpgradeWithRubyPanel* Build(engine::GameObject* parent);

private:
    void Close();
};

}  // namespace jambry
