#pragma once
// One prize icon of the gacha's prize list; it grows in when set up.
#include "engine/Component.h"
#include "engine/GameObject.h"

#include <string>
#include <vector>

namespace engine {
class Image;
}

namespace jambry {

class RewardIconUI : public engine::Component {
public:
    engine::Ref<engine::Image> iconImage;
    std::vector<std::string> itemSprites;

    void Setup(int itemId);
    static int GetItemIndex(int itemId);
};

}  // namespace jambry
