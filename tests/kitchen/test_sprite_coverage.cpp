// Every sprite name a built-in scene shows has a picture in assets/Sprites/. Each row of the table
// opens one scene (restaurant levels are played by the auto-player at each upgrade level, so the
// stations, plates, dishes and customers all show), gathers every sprite name it draws or keeps in
// its objects and look tables, and lists the names with no picture.
#include "core/LoadingSceneController.h"
#include "core/scenes/LoadingScene.h"
#include "core/scenes/StartScene.h"
#include "engine/Assets.h"
#include "engine/GameObject.h"
#include "engine/RenderList.h"
#include "engine/SkeletonLook.h"
#include "engine/SpriteRenderer.h"
#include "engine/World.h"
#include "engine/ui/Image.h"
#include "kitchen/CoinPropController.h"
#include "kitchen/GameController.h"
#include "kitchen/GoalsTarget.h"
#include "kitchen/SeatController.h"
#include "kitchen/boosters/GamePlayBuyItemPanelController.h"
#include "kitchen/boosters/GamePlayItemBtn.h"
#include "kitchen/panels/BuyOrWatchAdsItemPanel.h"
#include "kitchen/panels/EndGameItemPanel.h"
#include "kitchen/panels/EventLosePanel.h"
#include "kitchen/panels/EventWinPanelController.h"
#include "kitchen/panels/FreeItemPanel.h"
#include "kitchen/panels/LevelPanelsBuilder.h"
#include "kitchen/tutorials/TutorialOverlaysBuilder.h"
#include "kitchen/panels/LosePanelController.h"
#include "kitchen/panels/UseItemPanel.h"
#include "kitchen/scene/RestaurantLayout.h"
#include "kitchen/scene/RestaurantSceneBuilder.h"
#include "stations/StationFoodView.h"
#include "tests/kitchen/SceneFixture.h"
#include "tests/support/kitchen/AutoPlayer.h"

#include <filesystem>
#include <functional>
#include <set>
#include <string>
#include <vector>

using namespace jambry;

namespace {

using Names = std::set<std::string>;

// Look tables may have empty slots. They are skipped, because an empty name would later be looked
// up as a file called ".svg" and count as missing. The set merges names that several objects
// share.
void AddAll(Names& out, const std::vector<std::string>& table) {
    for (const auto& s : table)
        if (!s.empty()) out.insert(s);
}

// Sprite names held by the objects (inactive ones too) and by the look tables components switch
// between.
void Walk(const engine::GameObject* g, Names& out) {
    // Images and renderers are read whether or not their object is active, so a hidden unit's
    // sprite counts too. A component that switches between pictures shows one at a time, so its
    // whole table is read below. A new component with such a table needs a line here, or its
    // unused looks go unchecked.
    for (auto* im : g->GetComponents<engine::Image>())
        if (!im->sprite.empty()) out.insert(im->sprite);
    for (auto* sr : g->GetComponents<engine::SpriteRenderer>())
        if (!sr->sprite.empty()) out.insert(sr->sprite);
    if (auto* s = g->GetComponent<SeatController>()) AddAll(out, s->frontBars);
    if (auto* c = g->GetComponent<CoinPropController>()) AddAll(out, c->sprites);
    if (auto* gc = g->GetComponent<GameController>()) {
        AddAll(out, gc->objectiveSprites);
        AddAll(out, gc->limitSprites);
        AddAll(out, gc->conditionSprites);
    }
    if (auto* goals = g->GetComponent<GoalsTarget>()) {
        AddAll(out, goals->objectiveSprites);
        AddAll(out, goals->limitSprites);
        AddAll(out, goals->conditionSprites);
    }
    if (auto* f = g->GetComponent<StationFoodView>()) AddAll(out, f->sprites);
    // These names go in without the empty test used elsewhere, so a look with an empty sprite
    // would be reported as missing.
    if (auto* k = g->GetComponent<engine::SkeletonLook>())
        for (const auto& [animation, sprite] : k->looks) out.insert(sprite);
    if (auto* l = g->GetComponent<LoadingSceneController>()) {
        AddAll(out, l->sprBackgrounds);
        AddAll(out, l->sprBackgroundsRandom);
    }
    if (auto* b = g->GetComponent<GamePlayItemBtn>()) AddAll(out, b->boostSprites);
    if (auto* p = g->GetComponent<BuyOrWatchAdsItemPanel>()) {
        AddAll(out, p->itemSprites);
        AddAll(out, p->itemAdsSprites);
    }
    if (auto* p = g->GetComponent<FreeItemPanel>()) AddAll(out, p->itemSprites);
    if (auto* p = g->GetComponent<UseItemPanel>()) AddAll(out, p->itemSprites);
    if (auto* p = g->GetComponent<GamePlayBuyItemPanelController>()) AddAll(out, p->itemSprites);
    if (auto* p = g->GetComponent<LosePanelController>()) {
        AddAll(out, p->objectiveSprites);
        AddAll(out, p->conditionSprites);
    }
    if (auto* p = g->GetComponent<EventWinPanelController>()) AddAll(out, p->strip.levelIconSprites);
    if (auto* p = g->GetComponent<EventLosePanel>()) AddAll(out, p->strip.levelIconSprites);
    // Goes down through all descendants; Gather() therefore passes in just the roots.
    for (auto* ch : g->children()) Walk(ch, out);
}

// Joins two sources: the render list has what is drawn at this moment, the walk has what objects
// hold but may not be showing. Names are added to `out` and never removed, so repeated calls
// during play build up one set.
void Gather(engine::World& world, Names& out) {
    for (const auto& d : engine::RenderList::Current(world))
        if (!d.sprite.empty()) out.insert(d.sprite);
    for (auto& s : world.scenes())
        if (s->isLoaded())
            for (auto* r : s->GetRootGameObjects()) Walk(r, out);
    // Objects that outlive a scene change hang under the persistent scene and are walked
    // separately.
    for (auto* r : world.persistent()->GetRootGameObjects()) Walk(r, out);
}

// Returns the names without a file, each followed by a space, or an empty string when every
// picture is there. With a.svg alone in the folder, the names {a, b} give "b ". The set is
// ordered, so the list comes out the same on each run.
std::string Missing(const Names& names) {
    const auto folder = engine::Assets::Root() / "Sprites";
    std::string missing;
    for (const auto& n : names)
        if (!std::filesystem::is_regular_file(folder / (n + ".svg"))) missing += n + " ";
    return missing;
}

// Puts scenes on show and collects their names. The helpers add to the caller's set, so one set
// can cover several levels and upgrades. An ASSERT inside a helper leaves that helper alone: the
// test is marked as failed, but the caller goes on with the names gathered so far.
class SpriteCoverage : public scenetest::SceneTest {
public:
    // Builds a screen's scene and lets it run a few frames.
    void ShowScreen(const std::string& scene, engine::SceneBuilder builder, Names& names) {
        engine::SceneManager::Register(scene, std::move(builder));
        engine::SceneManager::LoadScene(scene);
        Frames(5);
        Gather(world(), names);
    }

    // Plays restaurant `chapter`'s levels with every station and ingredient at `upgrade`, each for
    // `seconds` of play.
    void PlayRestaurant(int chapter, const std::vector<int>& levels, Names& names, int seconds = 60) {
        // Every level is opened once per upgrade, so three levels make nine openings. At the
        // default 60 seconds each runs 3600 frames, which is what to keep in mind before adding
        // levels.
        for (int upgrade = 1; upgrade <= 3; ++upgrade) {
            for (int level : levels) {
                // The layout is read just for its ids. Levels have to be set before Open(), as the
                // scene is built from them. Units that share a station id set the same value
                // again, which changes nothing.
                const auto layout = RestaurantLayout::Load("Restaurant" + std::to_string(chapter));
                ASSERT_TRUE(layout);
                for (const auto& s : layout->stations) {
                    dc->SetMachineLevel(s.id, upgrade);
                    dc->SetIngredientLevel(s.foodId, upgrade);
                }
                for (const auto& h : layout->holders) dc->SetIngredientLevel(h.id, upgrade);
                for (const auto& t : layout->toppings) dc->SetIngredientLevel(t.foodId, upgrade);
                ASSERT_TRUE(Open(chapter, level)) << chapter << "-" << level;
                testsupport::AutoPlayer player;
                for (int frame = 0; frame < 60 * seconds; ++frame) {
                    player.Step();
                    world().Advance(1);
                    // Gathers on every 15th frame, four times a second at 60 frames, to limit the
                    // cost of walking the world. A sprite that is drawn for less than that, and is
                    // in no table, can slip through.
                    if (frame % 15 == 0) Gather(world(), names);
                }
                // The loop ends between two samples: of 3600 frames, the last one gathered is
                // 3585. This call adds the state at the end of play.
                Gather(world(), names);
            }
        }
    }

    // A level's panels, with a copy of every popup its continue offers and boosters open.
    void ShowLevelPanels(bool isEvent, Names& names) {
        // The comparison binds tighter than the ?:, so both branches are bool.
        ASSERT_TRUE(isEvent ? OpenEvent() : Open(1, 7) != nullptr);
        Frames(5);
        auto* router = engine::FindObjectOfType<EndGameItemPanel>();
        ASSERT_TRUE(router);
        // The templates are copied into the scene beside the router, where the walk finds them
        // without the level being played to the moment that opens each popup.
        for (auto* t : {&router->useItemTemplate, &router->buyOrWatchTemplate, &router->buyItemTemplate,
                        &router->freeItemTemplate})
            engine::Instantiate(*t, router->gameObject()->parent());
        engine::Instantiate(LevelPanelsBuilder::ConditionViolateTemplate());
        for (const auto& t : {TutorialOverlaysBuilder::ConditionTemplate(), TutorialOverlaysBuilder::CommonFoodTemplate(),
                              TutorialOverlaysBuilder::WaterFoodTemplate(), TutorialOverlaysBuilder::FoodTossTemplate(),
                              TutorialOverlaysBuilder::HeartTemplate(), TutorialOverlaysBuilder::ReadyCookingTemplate()})
            engine::Instantiate(t);
        Frames(2);
        Gather(world(), names);
    }
    // The first level of event restaurant 51 in an ordinary kitchen built as an event level.
    bool OpenEvent() {
        // If the layout fails to load, nothing is built, and the test for the router in
        // ShowLevelPanels() then stops the helper.
        engine::SceneManager::Register("EventPanels", [](engine::Scene&) {
            auto layout = RestaurantLayout::Load("Restaurant1");
            if (layout) RestaurantSceneBuilder::Build(*layout, {false, true});
        });
        return engine::SceneManager::LoadScene("EventPanels") != nullptr;
    }
};

// `show` receives the fixture as an argument, because the rows are plain lambdas that capture
// nothing.
struct Row {
    const char* scene;
    std::function<void(SpriteCoverage&, Names&)> show;
};

}  // namespace

// The scenes whose pictures are authored; a new restaurant or screen adds its row.
TEST_F(SpriteCoverage, EverySpriteOfTheBuiltInScenesHasAPicture) {
    const Row rows[] = {
        {"Start",
         [](SpriteCoverage& t, Names& names) {
             t.ShowScreen("Start", [](engine::Scene& s) { BuildStartScene(s); }, names);
         }},
        {"Loading", [](SpriteCoverage& t, Names& names) { t.ShowScreen("Loading", BuildLoadingScene, names); }},
        {"Restaurant1", [](SpriteCoverage& t, Names& names) { t.PlayRestaurant(1, {1, 7, 15}, names); }},
        {"Restaurant2", [](SpriteCoverage& t, Names& names) { t.PlayRestaurant(2, {2, 17, 30}, names); }},
        {"LevelPanels", [](SpriteCoverage& t, Names& names) { t.ShowLevelPanels(false, names); }},
        {"EventLevelPanels", [](SpriteCoverage& t, Names& names) { t.ShowLevelPanels(true, names); }},
    };
    for (const auto& row : rows) {
        // A new set per row, so that a missing picture is reported under the scene that shows it.
        Names names;
        row.show(*this, names);
        // Without this check a scene that drew nothing would pass, since no names means none
        // missing.
        EXPECT_FALSE(names.empty()) << row.scene;
        EXPECT_EQ(Missing(names), "") << row.scene << " shows sprites with no picture in assets/Sprites/";
    }
}

// Restaurants 3 to 14, one test each so they run side by side: a first level and one at which
// every station of the kitchen is open.
class RestaurantSprites : public SpriteCoverage, public ::testing::WithParamInterface<std::pair<int, int>> {};

TEST_P(RestaurantSprites, EverySpriteOfTheKitchenHasAPicture) {
    const auto [chapter, allOpen] = GetParam();
    Names names;
    // For the pair (3, 24) this plays levels 2 and 24 of restaurant 3 at three upgrades: six
    // openings of 40 seconds, or 2400 frames each.
    PlayRestaurant(chapter, {2, allOpen}, names, 40);
    EXPECT_FALSE(names.empty());
    EXPECT_EQ(Missing(names), "") << "Restaurant" << chapter << " shows sprites with no picture in assets/Sprites/";
}

// Each pair is a restaurant and its level with all stations open; that level must exist, or Open()
// fails. The last argument names the test after the restaurant, so a failure reads Restaurant3 and
// not an index. Such names have to be unique, so a restaurant can appear here once.
INSTANTIATE_TEST_SUITE_P(Restaurants, RestaurantSprites,
                         ::testing::Values(std::make_pair(3, 24), std::make_pair(4, 26), std::make_pair(5, 17),
                                           std::make_pair(6, 19), std::make_pair(7, 29), std::make_pair(8, 17),
                                           std::make_pair(9, 19), std::make_pair(10, 21), std::make_pair(11, 19),
                                           std::make_pair(12, 27), std::make_pair(13, 25), std::make_pair(14, 16)),
                         [](const auto& info) { return "Restaurant" + std::to_string(info.param.first); });
