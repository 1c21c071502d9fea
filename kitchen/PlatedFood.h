#pragma once
// What the two dish kinds share: merging one more ingredient into a bigger dish, and what a tap on
// the dish means (served to a waiting customer who ordered it, thrown away on a second tap within
// 0.5 s, or refused with a hop).
#include "stations/LevelPlayServices.h"

namespace jambry {

class PlatedFood : public Food {
public:
    static constexpr float TossWindow = 0.5f;

    bool isToss = false;  // set: quick second taps never throw the dish away

    Food* MergeFood(int id) override;
    bool OnClick() override;
    void DisposeFood() override;
    void PlayAnimation(const char* state) override;
    int GetFoodValue(bool isEvent) const override;
};

}  // namespace jambry
