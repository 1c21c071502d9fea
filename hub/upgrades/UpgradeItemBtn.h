#pragma once
// One station or ingredient in an upgrade tab's strip: its picture by level, the level pips, a
// mystery box while it is locked (opened once per install, "box_open" + id), a focus frame, the
// recommended tag and, at level 3, a medal.
#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Object.h"
#include "engine/Routine.h"
#include "engine/ui/Image.h"

#include <string>
#include <vector>

namespace jambry {

class UpgradeTabController;

class UpgradeItemBtn : public engine::Component {
public:
    int itemId = 0;
    engine::Ref<engine::Image> itemImage;
    engine::Ref<engine::GameObject> mysteryBox, levelRow, focusFrame, recommendTag, medal;
    std::vector<std::string> itemSprites;         // by level - 1
    std::vector<engine::Ref<engine::GameObject>> levels;  // the pips
    engine::Template openBoxEffectTemplate;  // the burst of the box opening, 2 s
    bool isUnlocked = false;
    int lvl = 1;
    engine::Ref<UpgradeTabController> tab;

    // Shows the item's state (locked box, level, pips, medal, recommended tag).
    void Init();
    // The tap: a locked item explains how it unlocks; an unlocked one becomes the tab's selection.
    void OnSelect();
    void OnLostFocus();

private:
    void ShowLevel();
    engine::Routine OpenBox();
    engine::Routine PageSound();
};

}  // namespace jambry
