/*
 * Builds and runs a two-page pointer on the level map. The template makes both pages hidden; the
 * routine begun in Start waits, puts one ring on the button of level 1-6 and one on Play, and
 * shows the first page. From then on page_ decides which tap counts: the first selects the level
 * and swaps the pages, the second starts play and destroys the panel.
 */
#include "hub/tutorials/Level6_2TutorialPanel.h"

#include "hub/map/LevelBtnController.h"
#include "hub/map/LevelSelectorController.h"
#include "kitchen/tutorials/PointerPageBuilder.h"
#include "platform/Analytics.h"
#include "platform/Services.h"

namespace jambry {

engine::Template Level6_2TutorialPanel::Template() {
    return [](engine::GameObject* parent) {
        auto* root = PointerPageBuilder::Root(parent, "Level6_2Tutorial");
        auto* panel = root->AddComponent<Level6_2TutorialPanel>();
        // The tap handlers hold this Ref and test it on each tap, so a tap that comes when the
        // panel is gone does nothing.
        engine::Ref<Level6_2TutorialPanel> ref(panel);
        auto level = PointerPageBuilder::AddPage(root, "LevelPage", "tut_level6_2_level", {0, -450}, {0, 0}, [ref] {
            if (auto* p = ref.get()) p->OnClickLevelBtnTut();
        });
        auto play = PointerPageBuilder::AddPage(root, "PlayPage", "tut_level6_2_play", {0, -300}, {0, -820}, [ref] {
            if (auto* p = ref.get()) p->OnClickPlay();
        });
        play.tap->SetParent(root);  // the ring and hand are the page's third part
        panel->levelFocus = level.tap;
        panel->playFocus = play.tap;
        panel->children = {level.root, play.root, play.tap};
        panel->ShowChildren(false);
        return root;
    };
}

void Level6_2TutorialPanel::Awake() { LockBack("level 1-6 pointer"); }

void Level6_2TutorialPanel::Start() { StartRoutine(Begin()); }

engine::Routine Level6_2TutorialPanel::Begin() {
    co_await engine::WaitForSeconds(RevealDelay);
    auto* map = LevelSelectorController::Instance();
    LevelBtnController* btn = map ? map->GetLevelBtn(1, 6) : nullptr;
    if (btn) PlaceOver(levelFocus.get(), btn->gameObject());
    if (map) PlaceOver(playFocus.get(), map->playBtn.get());
    PlaySound(popUpClip);
    if (auto* c = children.empty() ? nullptr : children[0].get()) c->SetActive(true);
    // Set last: until the page is up page_ is 0 and both tap handlers return at once.
    page_ = 1;
}

void Level6_2TutorialPanel::OnClickLevelBtnTut() {
    if (page_ != 1) return;
    page_ = 2;
    // The ring sits on the level button: its tap selects the level, as the button would.
    if (auto* map = LevelSelectorController::Instance())
        if (auto* btn = map->GetLevelBtn(1, 6)) btn->OnSelectLevel();
    // With the three children, index 0 goes off and 1 and 2 go on.
    for (std::size_t i = 0; i < children.size(); ++i)
        if (auto* c = children[i].get()) c->SetActive(i != 0);
}

void Level6_2TutorialPanel::OnClickPlay() {
    // The page is checked before BeginClose, so a tap out of turn leaves the panel open.
    if (page_ != 2 || !BeginClose()) return;
    if (auto* map = LevelSelectorController::Instance()) map->OnClickPlay();
    platform::Services::analytics().LogEvent("tutorial_complete");
    UnlockBack();
    engine::Destroy(gameObject());
}

}  // namespace jambry
