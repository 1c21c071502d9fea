/*
 * Fills and shows one shared tip bubble for the selected level. Each click method opens the bubble
 * through Open, then turns the level's type into a text key with TipKey and writes the translated
 * text. Update closes the bubble on the next press, skipping the first frame after opening.
 */
#include "hub/boosters/TooltipController.h"

#include "core/LevelDataController.h"
#include "engine/Input.h"
#include "engine/Localization.h"

#include <fmt/args.h>
#include <fmt/format.h>

namespace jambry {

namespace {
// Returns a copy of the selected level, or nothing when there is no level controller or no
// selection.
std::optional<LevelData> Current() {
    auto* levels = LevelDataController::instance.get();
    return levels ? levels->currentLevel : std::nullopt;
}
}  // namespace

// Types count from 1, so kind 1 with type 2 reads kKeys[1][1], "tooltip_cus_limit". Kind 1 with
// type 3 has no text and gives null, as does anything out of range; callers must test the result.
const char* TooltipController::TipKey(int kind, int type) {
    static const char* const kKeys[3][3] = {{"tooltip_earn_coin", "tooltip_earn_like", "tooltip_earn_dish"},
                                            {"tooltip_time_limit", "tooltip_cus_limit", nullptr},
                                            {"tooltip_burn_limit", "tooltip_throw_limit", "tooltip_leave_limit"}};
    if (kind < 0 || kind > 2 || type < 1 || type > 3) return nullptr;
    return kKeys[kind][type - 1];
}

void TooltipController::Open(const std::string& sprite, bool amount) {
    if (auto* i = icon.get()) {
        i->gameObject()->SetActive(!sprite.empty());
        // An empty name only hides the icon; the old sprite stays set.
        if (!sprite.empty()) i->sprite = sprite;
    }
    if (auto* a = amountText.get()) a->gameObject()->SetActive(amount);
    if (auto* p = tipPanel.get()) p->SetActive(true);
    isTipOpen = true;
    openedThisFrame_ = true;  // the tap that opened it does not close it
}

void TooltipController::OnClickNormalTip() { Open("", false); }

void TooltipController::OnClickObjectiveTips(const std::string& sprite) {
    const auto level = Current();
    Open(sprite, true);
    // Without a selected level the bubble is open already but keeps its earlier texts.
    if (!level) return;
    if (auto* a = amountText.get()) a->text = std::to_string(level->Objective());
    if (const char* key = TipKey(0, level->ObjectiveType()))
        if (auto* d = descriptionText.get()) {
            fmt::dynamic_format_arg_store<fmt::format_context> args;
            args.push_back(level->Objective());
            // A translation with a malformed placeholder makes vformat throw; the raw text is then
            // shown instead.
            try {
                d->text = fmt::vformat(engine::Localization::Get(key), args);
            } catch (const fmt::format_error&) {
                d->text = engine::Localization::Get(key);
            }
        }
}

void TooltipController::OnClickLimitTips(const std::string& sprite) {
    Open(sprite, false);
    if (const auto level = Current())
        if (const char* key = TipKey(1, level->LimitType()))
            if (auto* d = descriptionText.get()) d->text = engine::Localization::Get(key);
}

void TooltipController::OnClickConditionTips(const std::string& sprite) {
    Open(sprite, false);
    if (const auto level = Current())
        if (const char* key = TipKey(2, level->ConditionType()))
            if (auto* d = descriptionText.get()) d->text = engine::Localization::Get(key);
}

void TooltipController::Update() {
    if (openedThisFrame_) {
        openedThisFrame_ = false;
        return;
    }
    if (isTipOpen && engine::Input::GetMouseButtonDown(0)) {
        if (auto* p = tipPanel.get()) p->SetActive(false);
        isTipOpen = false;
    }
}

}  // namespace jambry
