/*
 * Runs a booster draw as a single coroutine: random pictures during the spin, then one draw, then
 * the grant and the callback. The spinning pictures are decoration; the winner is picked only
 * after the last of them. Ids and pictures are tied by position, kBoosterIds[i] to iconSprites[i],
 * so both lists must keep the same order. Template builds the popup and fills its references, and
 * Start begins the spin.
 */
#include "hub/boosters/FreeBoostPanelController.h"

#include "core/DataController.h"
#include "core/LevelDataController.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/ui/UiBuild.h"
#include "hub/popups/HubPopupBuild.h"

#include <algorithm>

namespace jambry {

// Index 0 and any index outside 1 to 3 give the first id.
int FreeBoostPanelController::GetItemIdWithIndex(int index) {
    return index >= 1 && index <= 3 ? kBoosterIds[index] : kBoosterIds[0];
}

// The search starts at 1 because 0 is also the fallback: 120000 gives 2, while 100000 and an
// unknown id both give 0.
int FreeBoostPanelController::GetIndexWithItemId(int itemId) {
    for (int i = 1; i < 4; ++i)
        if (kBoosterIds[i] == itemId) return i;
    return 0;
}

// A null activeItems excludes nothing, so all the ids stay in the draw.
std::vector<int> FreeBoostPanelController::GetItemCanRandom() const {
    std::vector<int> ids;
    for (int id : kBoosterIds)
        if (!activeItems || std::find(activeItems->begin(), activeItems->end(), id) == activeItems->end())
            ids.push_back(id);
    return ids;
}

// An index without a picture leaves the present one in place.
void FreeBoostPanelController::ShowIndex(int index) {
    auto* image = iconImage.get();
    if (!image || index < 0 || index >= static_cast<int>(iconSprites.size())) return;
    image->sprite = iconSprites[static_cast<size_t>(index)];
}

void FreeBoostPanelController::Start() { RandomIcon(); }

void FreeBoostPanelController::RandomIcon() {
    // Stopping the earlier spin keeps two coroutines from both reaching the grant.
    if (spin_) StopRoutine(spin_);
    spin_ = StartRoutine(Spin());
}

engine::Routine FreeBoostPanelController::Spin() {
    if (auto* h = highLight.get()) h->SetActive(false);
    float elapsed = 0;
    ShowIndex(engine::Random::Range(0, 3));
    // The 27th wait brings elapsed to about 4.05 and ends the loop without another picture, so the
    // draw follows directly.
    while (elapsed < 4.0f) {
        co_await engine::WaitForSeconds(0.15f);
        elapsed += 0.15f;
        if (elapsed < 4.0f) ShowIndex(engine::Random::Range(0, 3));
    }
    // The list is built after the spin, so boosters chosen while it ran are excluded too.
    const auto candidates = GetItemCanRandom();
    if (candidates.empty()) {
        // Every booster is chosen already: there is nothing to win.
        engine::Log::Warning("Roulette: every booster is chosen; nothing is drawn");
        if (onComplete) onComplete();
        co_return;
    }
    // The upper bound is exclusive. With 110000 already chosen the candidates are 100000, 120000
    // and 130000; drawing 2 gives 130000, whose picture index is 3, not 2.
    random = candidates[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(candidates.size())))];
    itemId = random;
    ShowIndex(GetIndexWithItemId(itemId));
    if (auto* h = highLight.get()) h->SetActive(true);
    co_await engine::WaitForSeconds(2.0f);
    if (auto* levels = LevelDataController::instance.get()) levels->AddItem(itemId);
    if (!isReplay)
        if (auto* dc = DataController::Instance.get()) dc->AddItem(itemId, 1);
    // Called after the grant, so the callback already finds the booster added; the popup outlives
    // it by 0.3 s.
    if (onComplete) onComplete();
    engine::Destroy(gameObject(), 0.3f);
}

engine::Template FreeBoostPanelController::Template() {
    return [](engine::GameObject* parent) {
        auto* root = HubPopupBuild::PopupRoot(parent, "FreeBoostPanel");
        auto* panel = root->AddComponent<FreeBoostPanelController>();
        auto* frame = HubPopupBuild::Frame(root, "Frame", {760, 760});
        HubPopupBuild::Label(frame, "Title", HubPopupBuild::Loc("free_boost_title", "Free booster!"), {0, 290}, {700, 100}, 56);
        panel->highLight = engine::UiBuild::AddImage(frame, "HighLight", "roulette_highlight", {0, 0}, {420, 420})->gameObject();
        panel->iconImage = engine::UiBuild::AddImage(frame, "Icon", "booster_anti_overcook", {0, 0}, {260, 260});
        panel->iconSprites = {"booster_anti_overcook", "booster_double_coin", "booster_instant_cook", "booster_auto_serve"};
        return root;
    };
}

}  // namespace jambry
