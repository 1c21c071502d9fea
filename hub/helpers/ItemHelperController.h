#pragma once
// The booster suggestion before play: shows the recommended booster; "Continue" presses play,
// "Equip" points the booster buttons' hands at the recommended one.
#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Object.h"
#include "engine/Routine.h"
#include "engine/ui/Image.h"

#include <string>
#include <vector>

namespace jambry {

class ItemHelperController : public engine::Component {
public:
    static engine::Template Template();

    std::vector<std::string> itemIcons;  // [1] Double_Coin, [0] any other booster
    engine::Ref<engine::Image> itemImage;

    void Start() override;
    void OnClickContinue();
    void OnClickEquipAndContinue();

private:
    void Close();
    engine::Routine Closing();
    bool closing_ = false;
};

}  // namespace jambry
