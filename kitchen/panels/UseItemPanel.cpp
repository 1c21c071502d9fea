/*
 * Offers one continue item while play is frozen and takes a single answer. Spawn copies the popup,
 * fills it through Init and registers it with the UI controller. Using the item spends it, saves
 * and applies its effect to the running level, while closing tells the level that the offer was
 * declined. Both answers end in HidePanel, and the freeze is released only when the panel is
 * destroyed.
 */
#include "kitchen/panels/UseItemPanel.h"

#include "core/AudioController.h"
#include "core/DataController.h"
#include "core/UIController.h"
#include "engine/Log.h"
#include "kitchen/GameController.h"
#include "kitchen/panels/ContinueItemTexts.h"
#include "kitchen/panels/EndGameItemPanel.h"
#include "kitchen/panels/LevelReports.h"

namespace jambry {

void UseItemPanel::Init(int item) {
    isTouch = false;
    if (auto* audio = AudioController::instance(); audio && !popUpClip.empty()) audio->PlaySfx(popUpClip);
    itemId = item;
    if (hold_ == 0) hold_ = TimeFreeze::Hold("use item popup");
    const auto texts = ContinueItemTexts::For(itemId, LevelReports::Current().ConditionType());
    if (auto* t = itemName.get()) t->text = ContinueItemTexts::Text(texts.useName);
    if (auto* t = tittle.get()) t->text = ContinueItemTexts::Text(texts.title);
    // A negative index leaves the icon as it is, and an index past the list only logs a warning:
    // with 3 sprites, 0 to 2 are valid.
    if (auto* icon = itemIcon.get(); icon && texts.spriteIndex >= 0) {
        if (texts.spriteIndex < static_cast<int>(itemSprites.size()))
            icon->sprite = itemSprites[static_cast<size_t>(texts.spriteIndex)];
        else
            engine::Log::Warning("Use popup: no sprite {} ({} sprites)", texts.spriteIndex, itemSprites.size());
    }
    auto* dc = DataController::Instance.get();
    if (auto* q = itemQuantity.get()) q->text = std::to_string(dc ? dc->GetItemQuantity(itemId) : 0);
    ShowWithAppear();
}

// Returns null when the copy can't be made or has no UseItemPanel; nothing is registered then.
UseItemPanel* UseItemPanel::Spawn(const engine::Template& popup, int item, engine::GameObject* parent) {
    auto* copy = engine::Instantiate(popup, parent);
    auto* panel = copy ? copy->GetComponent<UseItemPanel>() : nullptr;
    if (!panel) return nullptr;
    panel->Init(item);
    if (auto* ui = UIController::Instance()) ui->SetUIUseItem(panel);
    panel->registered_ = true;
    return panel;
}

// isTouch is shared with OnClickClose, so whichever button is pressed first decides, and a press
// while the popup is hiding is ignored.
void UseItemPanel::OnClickUseItem() {
    if (isTouch || hiding()) return;
    isTouch = true;
    if (auto* dc = DataController::Instance.get()) {
        dc->UseItem(itemId, 1);
        LevelReports::LogResourceSpend(LevelReports::ItemName(itemId), "use_item_panel", 1);
        dc->SaveData();
    }
    if (auto* game = engine::FindObjectOfType<GameController>()) EndGameItemPanel::ApplyFullEffect(*game, itemId);
    HidePanel();
    LevelReports::LogBooster(itemId);
}

void UseItemPanel::OnClickClose() {
    if (isTouch || hiding()) return;
    isTouch = true;
    if (auto* game = engine::FindObjectOfType<GameController>()) game->OnPlayerCancelItemPanel();
    HidePanel();
}

void UseItemPanel::HidePanel() {
    if (hiding()) return;
    // A popup pops its own entry when it closes, once.
    if (registered_)
        if (auto* ui = UIController::Instance()) ui->PopUiOutStack();
    registered_ = false;
    HideAfterDisappear({0.2f, true, true, {}});
}

}  // namespace jambry
