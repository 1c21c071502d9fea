/*
 * Runs the islands carousel, from building its scene to leaving for the main menu. Swipes and taps
 * both change the selection in the shared context and start ScrollTo, which moves currentPosition;
 * UpdatePosition turns that position into a pose for each pooled cell. A tap on an island that is
 * not selected only selects it, and a tap on the selected one enters it if the keys suffice. The
 * scroll_ handle is shared, so a new swipe or selection stops the scroll in progress, and the
 * entering flag locks input once an island is being entered.
 */
#include "hub/islands/IslandPanelController.h"

#include "core/DataController.h"
#include "core/LevelDataController.h"
#include "core/SceneController.h"
#include "engine/Animator.h"
#include "engine/Ease.h"
#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/Preferences.h"
#include "engine/Time.h"
#include "hub/MainMenuController.h"
#include "hub/islands/Context.h"
#include "hub/islands/IslandElement.h"
#include "hub/popups/HubPopupBuild.h"
#include "engine/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiBuild.h"

#include <fmt/format.h>

#include <cmath>
#include <limits>

namespace jambry {

IslandPanelController::IslandPanelController() : context(std::make_shared<Context>()) {
    // The cells share the context and may keep it longer than the panel lives, so the callback
    // holds a Ref and tests it instead of using a bare this.
    engine::Ref<IslandPanelController> self(this);
    context->OnCellClicked = [self](int index) {
        if (auto* p = self.get()) p->SelectCell(index);
    };
}

int IslandPanelController::CircularIndex(int i, int size) {
    if (size <= 0) return 0;
    // The remainder of a negative number is not positive in C++, so negatives get their own
    // branch. With size 4, -1 gives 3, -4 gives 0, -5 gives 3 and 5 gives 1.
    return i < 0 ? size - 1 - ((-i - 1) % size) : i % size;
}

bool IslandPanelController::CanEnter(int island, int keys) {
    // Only the built zones can be entered: an island without content stays closed.
    if (island < 0 || island >= MainMenuController::ZoneCount) return false;
    // The hub's own gates (the zone's first restaurant may ask fewer keys than the fixed gate).
    return keys >= MainMenuController::ZoneKeyThreshold(island);
}

void IslandPanelController::Start() {
    isQuit = false;
    if (auto* root = rootZone.get())
        if (auto* anim = root->GetComponent<engine::Animator>()) anim->Play("Appear");
    // Until a cell has this context its taps do nothing.
    for (auto& cell : pool)
        if (auto* c = cell.get()) c->SetupContext(context);
    // No stored zone, or one outside the carousel, starts at island 0.
    const int stored = engine::PlayerPrefs::GetInt(MainMenuController::ZONE_INDEX, -1);
    const int start = stored >= 0 && stored < itemCount ? stored : 0;
    // Selection alone does not move the carousel, so the position is set separately, here at once
    // and without a scroll.
    UpdateSelection(start);
    UpdatePosition(static_cast<float>(start));
}

void IslandPanelController::Update() {
    if (engine::Input::GetKeyDown(engine::Key::Escape)) OnBack();
    Swipe();
}

// The snapping scroller: a press that travels past the threshold drags the carousel with the
// finger; its release snaps to the nearest island and selects it. The release of a swipe is no
// tap on the island under it.
void IslandPanelController::Swipe() {
    using engine::Input;
    // The press only notes where the finger and the carousel were; it becomes a swipe once the
    // finger has moved further than SwipeThreshold.
    if (Input::GetMouseButtonDown(0)) {
        pressing_ = true;
        swiping_ = false;
        pressX_ = Input::mousePosition().x;
        pressPosition_ = currentPosition;
    }
    if (!pressing_) return;
    const float dx = Input::mousePosition().x - pressX_;
    if (!swiping_ && !entering && std::fabs(dx) > SwipeThreshold) {
        swiping_ = true;
        // A scroll still running would write currentPosition in the same frames as the finger, so
        // it is stopped first.
        if (scroll_) StopRoutine(scroll_);
        scroll_ = 0;
    }
    // Measured from the start of the press rather than frame by frame, so no error builds up.
    // Moving the finger right lowers the position and brings in islands of lower index.
    if (swiping_) UpdatePosition(pressPosition_ - dx / SwipeUnitsPerCell);
    if (!Input::GetMouseButton(0)) {
        pressing_ = false;
        if (!swiping_) return;
        swiping_ = false;
        const int n = static_cast<int>(pool.size());
        // The position may lie outside the pool's range: with four islands, -0.6 rounds to -1 and
        // selects island 3.
        UpdateSelection(CircularIndex(static_cast<int>(std::lround(currentPosition)), n));
        // Runs even when the selection is unchanged, since the drag has usually left the island
        // off centre.
        scroll_ = StartRoutine(ScrollTo(context->SelectedIndex, SnapSeconds));
    }
}

void IslandPanelController::OnBack() {
    // Both flags are tested so that leaving and entering cannot each load the main menu.
    if (isQuit || entering) return;
    isQuit = true;
    if (auto* scenes = SceneController::Instance()) scenes->LoadScene("MainMenu", true, false);
}

void IslandPanelController::UpdatePosition(float position) {
    currentPosition = position;
    // Finds the first cell in view and where it sits. If scrollOffset is 0.5 and cellInterval 0.2,
    // position 0 gives p = -2.5, so index -2 is first at 0.1, and index 0 lands at 0.5, the
    // centre.
    const float p = position - scrollOffset / cellInterval;
    const int firstIndex = static_cast<int>(std::ceil(p));
    const float firstPosition = (std::ceil(p) - p) * cellInterval;
    UpdateCells(firstPosition, firstIndex);
}

void IslandPanelController::UpdateCells(float firstPosition, int firstIndex) {
    const int n = static_cast<int>(pool.size());
    for (int i = 0; i < n; ++i) {
        int index = firstIndex + i;
        // The slot comes from the wrapped index, so the same pool cell shows the same island
        // wherever the carousel stands.
        auto* cell = pool[static_cast<size_t>(CircularIndex(index, n))].get();
        if (!cell) continue;
        // When looping, the cell reports a wrapped index to SelectCell; otherwise it keeps the raw
        // one, which SelectCell rejects if it is outside the pool.
        if (loop) index = CircularIndex(index, n);
        if (cell->Index != index || !cell->IsVisible()) {
            cell->Index = index;
            cell->SetVisible(true);
        }
        cell->UpdatePosition(cellInterval * static_cast<float>(i) + firstPosition);
    }
}

void IslandPanelController::UpdateSelection(int index) {
    // Returning early is harmless to callers, as they start the scroll or set the position
    // themselves.
    if (index == context->SelectedIndex) return;
    context->SelectedIndex = index;
    UpdatePosition(currentPosition);
}

void IslandPanelController::SelectCell(int index) {
    const int n = static_cast<int>(pool.size());
    if (index < 0 || index >= n || entering || swiping_) return;
    if (index != context->SelectedIndex) {
        UpdateSelection(index);
        if (scroll_) StopRoutine(scroll_);
        scroll_ = StartRoutine(ScrollTo(index, 0.35f));
        return;
    }
    // Without player data the key count is 0, so only an island with a threshold of 0 or less
    // could be entered.
    const int keys = DataController::Instance ? DataController::Instance->GetTotalKeyGranted() : 0;
    if (!CanEnter(index, keys)) return;
    // Set before the routine starts, so that taps, swipes and the back button are ignored during
    // its 0.2 s wait.
    entering = true;
    StartRoutine(DelayClose());
}

// With four islands, going from position 3 to index 0 rounds 0.75 up to 1 and aims at 4: one step
// on instead of three back. The position can therefore grow past the last index, which the
// wrapping in UpdateCells allows for. The size is kept at 1 or more to avoid dividing by zero.
engine::Routine IslandPanelController::ScrollTo(int index, float duration) {
    const int n = std::max(1, static_cast<int>(pool.size()));
    // The nearest position that shows the island in the middle (the carousel loops).
    const float target = static_cast<float>(index) + std::round((currentPosition - static_cast<float>(index)) / n) * n;
    const float from = currentPosition;
    for (float t = 0; t < duration;) {
        co_await engine::WaitForSeconds(0);
        t += engine::Time::deltaTime();
        const float k = std::min(1.0f, t / duration);
        UpdatePosition(from + (target - from) * engine::EaseCurve::Evaluate(engine::Ease::OutCubic, k));
    }
    // Lands exactly on the target; with a duration of 0 the loop is skipped and this is a direct
    // jump.
    UpdatePosition(target);
}

engine::Routine IslandPanelController::DelayClose() {
    if (auto* root = rootZone.get())
        if (auto* anim = root->GetComponent<engine::Animator>()) anim->Play("Disappear");
    co_await engine::WaitForSeconds(0.2f);
    // The chapter, the last passed level and the zone are all set before the load, so the next
    // scene finds them in place. Start reads the same zone key when this panel opens again.
    if (auto* dc = DataController::Instance.get()) dc->currentChapter = 0;
    if (auto* levels = LevelDataController::instance.get()) levels->lastestPassedLevel.reset();
    engine::PlayerPrefs::SetInt(MainMenuController::ZONE_INDEX, context->SelectedIndex);
    if (auto* scenes = SceneController::Instance()) scenes->LoadScene("MainMenu", true, false);
}

}  // namespace jambry

namespace jambry {

void IslandPanelController::BuildScene(engine::Scene&) {
    using engine::GameObject;
    using engine::UiBuild;
    auto* canvas = GameObject::Create("Canvas");
    canvas->AddComponent<engine::Canvas>();
    engine::RectTransform::Stretch(canvas);
    UiBuild::AddImage(canvas, "Background", "bg_islands", {0, 0}, {1080, 1920})->raycastTarget = false;
    auto* root = GameObject::Create("RootZone", canvas);
    engine::RectTransform::Stretch(root);
    root->AddComponent<engine::Animator>("level_popup");
    auto* panel = root->AddComponent<IslandPanelController>();
    panel->rootZone = root;
    HubPopupBuild::Label(root, "Title", HubPopupBuild::Loc("hub_zones", "Islands"), {0, 760}, {900, 110}, 64);
    // A threshold of 0 does not open an island by itself, because hasContent and CanEnter also
    // compare its index with ZoneCount.
    const int thresholds[4] = {0, MainMenuController::ZoneKeyThreshold(1), MainMenuController::ZoneKeyThreshold(2), 0};
    auto* carousel = GameObject::Create("Carousel", root);
    engine::RectTransform::Place(carousel, {0, 0}, {1080, 900});
    for (int i = 0; i < 4; ++i) {
        auto* cell = UiBuild::AddImage(carousel, fmt::format("Island{}", i), "", {0, 0}, {560, 560});
        // The cell is an invisible tap area of 560 by 560; the images laid over it have
        // raycastTarget off so that they do not take its taps.
        cell->color = {0, 0, 0, 0};
        cell->raycastTarget = true;
        auto* island = cell->gameObject()->AddComponent<IslandElement>();
        island->unlockKeyThreshold = thresholds[i];
        // A zone whose first restaurant has no record is not built either.
        island->hasContent = i < MainMenuController::ZoneCount && thresholds[i] != std::numeric_limits<int>::max();
        island->islandMats = {fmt::format("island_{}", i), fmt::format("island_{}_locked", i)};
        // Starts with the locked look until the element's start routine has read the key count.
        island->islandImage = UiBuild::AddImage(cell->gameObject(), "Picture", island->islandMats[1], {0, 40}, {520, 420});
        island->islandImage->raycastTarget = false;
        auto* label = UiBuild::AddImage(cell->gameObject(), "KeyCount", "island_label", {0, -230}, {320, 80});
        label->raycastTarget = false;
        UiBuild::AddImage(label->gameObject(), "Key", "island_key", {-120, 0}, {60, 60})->raycastTarget = false;
        island->keyCount = HubPopupBuild::Label(label->gameObject(), "Text", "", {30, 0}, {240, 70}, 38);
        cell->gameObject()->AddComponent<engine::Button>()->onClick.AddListener(HubPopupBuild::Call(island, &IslandElement::OnClick));
        // Cells are added in island order, because the pool slot doubles as the island index in
        // UpdateCells and SelectCell.
        panel->pool.emplace_back(island);
    }
    HubPopupBuild::Button(root, "BackBtn", "btn_close", {450, 760}, {100, 100}, "", HubPopupBuild::Call(panel, &IslandPanelController::OnBack));
    HubPopupBuild::Label(root, "Hint", HubPopupBuild::Loc("islands_hint", "Tap an island twice to sail there"), {0, -700}, {900, 80}, 40);
}

}  // namespace jambry
