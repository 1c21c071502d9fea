// Every sprite name the hub shows has a picture in assets/Sprites/: the hub with its maps of all
// three zones, the level map with a key box, and the hub's popups, gathered with the look tables
// its objects keep.
#include "core/EnergyController.h"
#include "core/RewardItemController.h"
#include "engine/Assets.h"
#include "engine/RenderList.h"
#include "engine/ui/Image.h"
#include "hub/map/KeyBoxBtnController.h"
#include "hub/map/LevelBtnController.h"
#include "hub/zones/RestaurantUnlockPanel.h"
#include "tests/hub/HubFixture.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <set>

using namespace jambry;

namespace {

using Names = std::set<std::string>;

// Empty entries mean no picture is wanted; kept, one would become the file name ".svg" and fail
// the check.
void AddAllNames(Names& out, const std::vector<std::string>& table) {
    for (const auto& s : table)
        if (!s.empty()) out.insert(s);
}

// Adds the current Image names and the look tables of the map's buttons, the level selector, the
// rewards and the energy display, then recurses. The tables matter because a button shows only
// some of its looks at a time.
void WalkNames(const engine::GameObject* g, Names& out) {
    for (auto* im : g->GetComponents<engine::Image>())
        if (!im->sprite.empty()) out.insert(im->sprite);
    if (auto* b = g->GetComponent<LevelBtnController>()) {
        AddAllNames(out, b->cakeSprites);
        AddAllNames(out, b->starBackgrounds);
    }
    if (auto* s = g->GetComponent<SubLevelBtnController>()) {
        AddAllNames(out, s->levelBtnSprites);
        AddAllNames(out, s->starBackgroundSprites);
    }
    if (auto* m = g->GetComponent<LevelSelectorController>()) {
        AddAllNames(out, m->objectiveSprites);
        AddAllNames(out, m->limitSprites);
        AddAllNames(out, m->conditionSprites);
    }
    if (auto* r = g->GetComponent<RewardItemController>()) AddAllNames(out, r->itemSprites);
    // The icons are copied into a temporary vector to match AddAllNames; it lives until the call
    // returns.
    if (auto* e = g->GetComponent<EnergyController>()) AddAllNames(out, {e->imageEneryIcons.begin(), e->imageEneryIcons.end()});
    for (auto* ch : g->children()) WalkNames(ch, out);
}

// Joins two sources: the render list gives what is drawn at this moment, and the object trees give
// names held but not drawn. Names only accumulate, so it can be called after each change of
// screen.
void Gather(engine::World& world, Names& out) {
    for (const auto& d : engine::RenderList::Current(world))
        if (!d.sprite.empty()) out.insert(d.sprite);
    for (auto& s : world.scenes())
        if (s->isLoaded())
            for (auto* r : s->GetRootGameObjects()) WalkNames(r, out);
}

// Returns the names without a regular file, each followed by a space, so an empty string means
// none is missing. If only "a" has a picture, {"a", "b"} gives "b ".
std::string Missing(const Names& names) {
    const auto folder = engine::Assets::Root() / "Sprites";
    std::string missing;
    for (const auto& n : names)
        if (!std::filesystem::is_regular_file(folder / (n + ".svg"))) missing += n + " ";
    return missing;
}

class HubSpriteCoverage : public hubtest::HubTest {};

TEST_F(HubSpriteCoverage, EverySpriteOfTheHubHasAPicture) {
    Names names;
    // The zone is stored before OpenHub so that the hub starts on it; each pass adds to the same
    // set.
    for (int zone = 0; zone < 3; ++zone) {
        engine::PlayerPrefs::SetInt("zone_index", zone);
        auto* menu = OpenHub();
        ASSERT_TRUE(menu);
        Gather(world(), names);
        // Popups and flying icons exist only as templates until used, so each one that is set is
        // instantiated on the overlay, and the second Gather picks them up.
        for (const auto& t : {menu->levelUpPanelTemplate, menu->restaurantUnlockTemplate, menu->nextZonePanelTemplate,
                              menu->unlockZonePanelTemplate, menu->restaurantTutorialTemplate, menu->unlockRestaurantTemplate,
                              menu->coinProp, menu->gemProp, menu->xpProp, menu->itemProp, menu->ticket1Prop,
                              menu->ticket2Prop, menu->ticket3Prop, menu->evPassProp})
            if (t) engine::Instantiate(t, menu->overlayCanvas.get());
        // Asks for the names of restaurants 1 to 14 directly, as a single unlock panel would not
        // show them all. Repeating this per zone adds nothing new to the set.
        for (int c = 1; c <= 14; ++c) names.insert(RestaurantUnlockPanel::RestaurantSprite(c));
        Frames(2);
        Gather(world(), names);
    }
    // The level map with a box and its key panel, and the quit popup.
    auto* menu = MainMenuController::Instance();
    dc->currentChapter = 1;
    menu->levelSelectorController->Init(1);
    Seconds(0.5);
    // The box is optional: without one, its three templates are skipped and the test carries on.
    if (auto* box = menu->levelSelectorController->KeyBox()) {
        engine::Instantiate(box->keyPanelTemplate, menu->overlayCanvas.get());
        engine::Instantiate(box->keyPropTemplate, menu->overlayCanvas.get());
        engine::Instantiate(box->mysteryBoxTutorialTemplate, menu->overlayCanvas.get());
    }
    menu->uiQuitPanel->OnShow();
    Frames(2);
    Gather(world(), names);
    // Guards against a pass on a nearly empty set, where there would be little to find missing.
    EXPECT_GT(names.size(), 40u);
    EXPECT_EQ(Missing(names), "") << "the hub shows sprites with no picture in assets/Sprites/";
}

}  // namespace
