/*
 * Shows one island and places it on screen. The panel drives it through UpdatePosition as the
 * carousel moves, while its own start routine fills in the key label and look. A tap is passed
 * with the cell's Index to the callback in the shared context, so the element itself decides
 * nothing about selection or entry.
 */
#include "hub/islands/IslandElement.h"

#include "core/DataController.h"
#include "engine/ui/RectTransform.h"
#include "hub/islands/Context.h"
#include "hub/popups/HubPopupBuild.h"

#include <cmath>

namespace jambry {

void IslandElement::Start() { StartRoutine(StartSteps()); }

engine::Routine IslandElement::StartSteps() {
    totalKeyGranted = DataController::Instance ? DataController::Instance->GetTotalKeyGranted() : 0;
    co_await engine::WaitForSeconds(0.1f);
    ShowKeys(totalKeyGranted);
}

void IslandElement::ShowKeys(int keys) {
    totalKeyGranted = keys;
    if (auto* t = keyCount.get()) {
        if (!hasContent)
            t->text = HubPopupBuild::Loc("res_comming_soon", "Coming soon");
        else if (unlockKeyThreshold < keys)
            t->text = HubPopupBuild::Loc("res_unlock", "Unlocked");
        else
            t->text = std::to_string(keys) + "/" + std::to_string(unlockKeyThreshold);
    }
    if (auto* img = islandImage.get(); img && islandMats.size() >= 2)
        img->sprite = islandMats[!hasContent || keys < unlockKeyThreshold ? 1 : 0];
}

void IslandElement::OnClick() {
    if (context && context->OnCellClicked) context->OnCellClicked(Index);
}

void IslandElement::UpdatePosition(float position) {
    currentPosition = position;
    // Position 0.5 is the centre of the view; one cell interval (0.2) is 400 units across.
    auto* rt = gameObject()->GetComponent<engine::RectTransform>();
    if (!rt) return;
    // At position 0.7 the offset is 0.2: the island sits 400 units right and 60 down, at scale
    // 0.76. The scale stops shrinking at 0.5, a little past an offset of 0.41.
    const float offset = position - 0.5f;
    rt->SetAnchoredPosition({offset * 2000.0f, -std::fabs(offset) * 300.0f});
    const float scale = std::max(0.5f, 1.0f - std::fabs(offset) * 1.2f);
    gameObject()->transform().localScale = {scale, scale, 1};
}

}  // namespace jambry
