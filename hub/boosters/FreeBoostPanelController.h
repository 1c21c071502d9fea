#pragma once
// The booster roulette: spins the booster pictures for 4 s, then draws one booster not already
// chosen, highlights it for 2 s and grants it (chosen for the next play; from the hub also one
// unit into the stock, which the level load takes again), then calls onComplete.
#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Object.h"
#include "engine/Routine.h"
#include "engine/ui/Image.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace jambry {

class FreeBoostPanelController : public engine::Component {
public:
    static constexpr int kBoosterIds[4] = {100000, 110000, 120000, 130000};

    engine::Ref<engine::Image> iconImage;
    engine::Ref<engine::GameObject> highLight;
    std::vector<std::string> iconSprites;  // in the booster order
    std::function<void()> onComplete;
    // The boosters already chosen (shared with the panel that opened the roulette); excluded.
    std::shared_ptr<std::vector<int>> activeItems = std::make_shared<std::vector<int>>();
    int random = 0;
    int itemId = 0;
    bool isReplay = false;

    void Start() override;
    void RandomIcon();
    std::vector<int> GetItemCanRandom() const;
    static int GetItemIdWithIndex(int index);
    static int GetIndexWithItemId(int itemId);

    // The roulette popup under parent.
    static engine::Template Template();

private:
    void ShowIndex(int index);
    engine::Routine Spin();
    engine::RoutineHandle spin_ = 0;
};

}  // namespace jambry
