#pragma once
// One pre-level booster toggle of the level map: a booster with stock is chosen for the next play
// (a tick), tapped again it is dropped; without stock a tap opens the buying popup; a locked one
// explains how it unlocks. Choosing another level drops the booster chosen by the last tap. Once per
// booster, while the level map shows, a pointer teaches buying it (none in stock) or choosing it.
#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Object.h"
#include "engine/Routine.h"
#include "engine/ui/Text.h"

#include <functional>
#include <string>

namespace jambry {

class DataController;

class ItemBtnController : public engine::Component {
public:
    int itemId = 0;
    engine::Ref<engine::GameObject> tick, recommendTag, plusIcon, lockObj, levelObj, countBadge;
    engine::Ref<engine::GameObject> helperHand;  // shown by the booster helper on the recommended one
    engine::Ref<engine::Text> itemCount, levelUnlock;
    std::function<void(int itemId)> onClickBuy;
    std::function<void(const std::string&)> showMessage;
    // The buying and choosing pointers (ItemSelectTutorialPanel templates); either may be empty.
    engine::Template itemBuyTutorial, itemEquipTutorial;
    bool isActive = false;
    int quatity = 0;

    void OnEnable() override;
    void OnDisable() override;
    void OnClick();
    void OnSelectLevelChange();
    // Shows the helper hand exactly when this booster is the recommended one; the next touch hides it.
    void ShowHelperHandTutorial();
    void Update() override;
    // The choosing pointer, after a purchase (the shop's close runs it); nothing without stock.
    void ShowEquipTutorial();

private:
    void Refresh();
    // The buying (buy) or choosing pointer, once per booster.
    void ShowTutorial(bool buy);
    // Opens it and records it.
    void OpenPointer(DataController* dc, bool buy);
    engine::Routine RefreshCycle();
    engine::RoutineHandle refresh_ = 0;
    long long handShownAt_ = -1;
};

}  // namespace jambry
