#pragma once
// The achievements popup: one row per saved achievement, claimable rows first and finished ones
// last. The same popup is shown again each time (its rows are made once, then refilled).
#include "core/UIView.h"
#include "engine/GameObject.h"
#include "engine/Object.h"

#include <functional>
#include <vector>

namespace jambry {

class ItemAchivement;

class AchivementPanel : public UIView {
public:
    static constexpr float kRowHeight = 210;

    engine::Template pfEtemAchivement;
    std::vector<engine::Ref<ItemAchivement>> itemAchivements;
    engine::Ref<engine::GameObject> Conten;
    // Refreshes the hub's achievement badge (after opening and after each claim).
    std::function<void()> refreshBadge;

    void OnShow() override;
    void OnHide() override;
    void InitItemAchivement();
    void ReSortItemAchivement();

    // The popup under parent, hidden until shown.
    static AchivementPanel* Build(engine::GameObject* parent);

private:
    bool shown_ = false;
};

}  // namespace jambry
