/*
 * Draws one item button of an upgrade tab and hands its taps to the tab. Init asks the tab for the
 * lock state and picks one of three looks: closed box, box opening, or level display. The last two
 * both end in ShowLevel, directly or through the OpenBox routine, and the tab runs Init again
 * after an upgrade to refresh the picture. The tab reference must be set first, since without it
 * Init and OnSelect return at once.
 */
#include "hub/upgrades/UpgradeItemBtn.h"

#include "core/AudioController.h"
#include "core/DataController.h"
#include "engine/Log.h"
#include "engine/Preferences.h"
#include "engine/SkeletonAnimation.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiBuild.h"
#include "hub/upgrades/UpgradeTabController.h"

#include <algorithm>

namespace jambry {

namespace {
std::string BoxKey(int id) { return "box_open" + std::to_string(id); }
// The box's skeleton (when it has one) plays an animation once.
void PlayBox(const engine::Ref<engine::GameObject>& box, const char* anim) {
    if (auto* b = box.get())
        if (auto* s = b->GetComponent<engine::SkeletonAnimation>()) s->state().SetAnimation(0, anim, false);
}
}  // namespace

void UpgradeItemBtn::Init() {
    auto* t = tab.get();
    if (!t) return;
    isUnlocked = t->IsItemUnlocked(itemId);
    if (!isUnlocked) {
        if (auto* box = mysteryBox.get()) box->SetActive(true);
        if (auto* img = itemImage.get()) img->gameObject()->SetActive(false);
        if (auto* row = levelRow.get()) row->SetActive(false);
    } else if (engine::PlayerPrefs::GetInt(BoxKey(itemId), 0) != 0 || !mysteryBox) {
        // A button without a box has nothing to open, so it goes straight to its level even when
        // the opened flag is still 0.
        ShowLevel();
    } else {
        StartRoutine(OpenBox());
    }
    if (auto* tag = recommendTag.get()) tag->SetActive(isUnlocked && itemId == t->RecommendId());
}

void UpgradeItemBtn::ShowLevel() {
    auto* t = tab.get();
    lvl = t ? t->ItemLevel(itemId) : 1;
    if (auto* box = mysteryBox.get()) box->SetActive(false);
    if (auto* row = levelRow.get()) row->SetActive(lvl < 3);
    for (size_t i = 0; i < levels.size(); ++i)
        if (auto* pip = levels[i].get()) pip->SetActive(static_cast<int>(i) < lvl);
    if (auto* img = itemImage.get()) {
        img->gameObject()->SetActive(true);
        // Levels 1 to 3 map to pictures 0 to 2. A level outside that range uses the nearest end,
        // so 4 gives index 2.
        const int index = std::clamp(lvl, 1, 3) - 1;
        if (index < static_cast<int>(itemSprites.size()))
            img->sprite = itemSprites[static_cast<size_t>(index)];
        else if (!itemSprites.empty())
            engine::Log::Warning("Upgrades: item {} has no picture for level {}", itemId, lvl);
    }
    if (lvl >= 3 && !medal) medal = engine::UiBuild::AddImage(gameObject(), "Medal", "upgrade_medal", {0, -40}, {90, 90})->gameObject();
    if (auto* m = medal.get()) m->SetActive(lvl >= 3);
}

engine::Routine UpgradeItemBtn::OpenBox() {
    if (auto* box = mysteryBox.get()) box->SetActive(true);
    if (auto* img = itemImage.get()) img->gameObject()->SetActive(false);
    if (auto* row = levelRow.get()) row->SetActive(false);
    PlayBox(mysteryBox, "click_open");
    if (openBoxEffectTemplate) {
        engine::Vec3 at = gameObject()->transform().position();
        at.z -= 1;
        if (auto* fx = engine::Instantiate(openBoxEffectTemplate, at, gameObject()->parent())) engine::Destroy(fx, 2.0f);
    }
    // Leaves the opening animation on screen before ShowLevel hides the box.
    co_await engine::WaitForSeconds(0.7f);
    ShowLevel();
    // Written last, so an opening that is cut short plays again at the next Init.
    engine::PlayerPrefs::SetInt(BoxKey(itemId), 1);
}

engine::Routine UpgradeItemBtn::PageSound() {
    co_await engine::WaitForSeconds(0.1f);
    auto* dc = DataController::Instance.get();
    if (auto* audio = AudioController::instance(); audio && dc && !dc->pageAudio.empty()) audio->PlaySfx(dc->pageAudio);
}

void UpgradeItemBtn::OnSelect() {
    auto* t = tab.get();
    if (!t) return;
    // Started before the lock check, so a tap on a locked item sounds too.
    StartRoutine(PageSound());
    if (!isUnlocked) {
        PlayBox(mysteryBox, "idle");
        t->ShowLockedMessage();
        return;
    }
    // Select takes the frame off the previously selected button before this one shows its own.
    t->Select(this);
    if (auto* f = focusFrame.get()) f->SetActive(true);
}

void UpgradeItemBtn::OnLostFocus() {
    if (auto* f = focusFrame.get()) f->SetActive(false);
}

}  // namespace jambry
