// The level map of a restaurant: which rows show for a progress table, which level the map focuses
// on, the scroll targets, the key box's counts and the stage reveal, and the level start's energy
// rules.
#include "core/EnergyController.h"
#include "core/RewardPanelController.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "core/dialogs/ItemMessagePanel.h"
#include "hub/detail/DetailPanelController.h"
#include "hub/map/KeyBoxBtnController.h"
#include "hub/map/LevelBtnController.h"
#include "hub/replay/ReplayPanel.h"
#include "tests/core/RewardPopupTap.h"
#include "tests/hub/HubFixture.h"
#include "tests/support/Taps.h"

#include <gtest/gtest.h>

using namespace jambry;

namespace {

using Rows = std::vector<std::vector<int>>;

class LevelMap : public hubtest::HubTest {
protected:
    void SetUp() override { dc->GetTutorialData().push_back(202); }
    LevelSelectorController* OpenMap(int chapter) {
        auto* menu = OpenHub();
        EXPECT_TRUE(menu);
        dc->currentChapter = chapter;
        auto* map = menu ? menu->levelSelectorController.get() : nullptr;
        if (map) map->Init(chapter);
        Seconds(0.5);
        return map;
    }
    // Scrolls the map's list down, as a finger does, until the key box shows, and taps it.
    ::testing::AssertionResult ScrollToAndTap(const KeyBoxBtnController* box) {
        for (int drags = 0; drags < 8; ++drags) {
            if (!box) break;
            if (engine::Input::Tap(box->gameObject())) return ::testing::AssertionSuccess();
            testsupport::QueueDrag({540, 800}, {540, 1300});
            Seconds(0.3);
        }
        return testsupport::TapOn(box ? box->gameObject() : nullptr);
    }
};

// Restaurant 2: stage ends 10, 20, 30; one key per level at its first finished sub-level.
TEST_F(LevelMap, RowsLocksAndFocusFollowTheProgress) {
    struct Row {
        const char* name;
        int finished;          // levels 1..finished have one sub-level done
        int justWon;           // the level just won (0: none)
        bool rewarded;         // the restaurant's completion reward was taken
        Rows rows;
        std::vector<bool> box;
    };
    const Row table[] = {
        {"nothing played", 0, 0, false, {{1, 2, 3}, {4, 5, 6}, {7, 8, 9}, {10}}, {false, false, false, true}},
        {"stage 1 complete, opened later", 10, 0, false,
         {{1, 2, 3}, {4, 5, 6}, {7, 8, 9}, {10, 11, 12}, {13, 14, 15}, {16, 17, 18}, {19, 20}},
         {false, false, false, false, false, false, true}},
        {"right after the tenth key", 10, 10, false, {{1, 2, 3}, {4, 5, 6}, {7, 8, 9}, {10}}, {false, false, false, true}},
        {"rewarded and every key in", 30, 0, true,
         {{1, 2, 3}, {4, 5, 6}, {7, 8, 9}, {10, 11, 12}, {13, 14, 15}, {16, 17, 18}, {19, 20, 21}, {22, 23, 24},
          {25, 26, 27}, {28, 29, 30}},
         std::vector<bool>(10, false)},
    };
    for (const auto& r : table) {
        for (int id = 1; id <= 30; ++id) dc->SetLevelState(2, id, id <= r.finished ? 1 : 0);
        if (r.rewarded) dc->SetRestaurantRewarded(2);
        if (r.justWon) levels->lastestPassedLevel = levels->GetLevelData(2, r.justWon);
        else levels->lastestPassedLevel.reset();
        const auto plan = LevelSelectorController::PlanMap(2);
        EXPECT_EQ(plan.rows, r.rows) << r.name;
        EXPECT_EQ(plan.rowHasBox, r.box) << r.name;
    }
}

TEST_F(LevelMap, NineVisibleLevelsPutTheBoxOnARowOfItsOwn) {
    // Restaurant 1 with a first stage of nine levels.
    for (auto& r : dc->restaurantDatas)
        if (r.id == 1) r.levelProgressLock = {9, 15};
    const auto plan = LevelSelectorController::PlanMap(1);
    EXPECT_EQ(plan.rows, (Rows{{1, 2, 3}, {4, 5, 6}, {7, 8, 9}, {}}));
    EXPECT_EQ(plan.rowHasBox, (std::vector<bool>{false, false, false, true}));
    // The map builds the fourth row with the box alone, at the first slot.
    auto* map = OpenMap(1);
    ASSERT_TRUE(map);
    ASSERT_EQ(map->activeLvlContainer.size(), 4u);
    auto* row = map->activeLvlContainer.back()->GetComponent<LevelBtnContainer>();
    ASSERT_TRUE(row);
    auto* box = map->activeLvlContainer.back()->GetComponentInChildren<KeyBoxBtnController>();
    ASSERT_TRUE(box);
    ASSERT_FALSE(row->slotPositions.empty());
    const auto at = box->gameObject()->GetComponent<engine::RectTransform>()->anchoredPosition();
    EXPECT_NEAR(at.x, row->slotPositions[0].x, 0.5f);
    EXPECT_NEAR(at.y, row->slotPositions[0].y, 0.5f);
    for (const auto& b : row->levelBtns) EXPECT_FALSE(b->gameObject()->activeSelf());
    // Stage ends 5, 10, 15 with five levels: the second row is partial and holds the box.
    for (auto& r : dc->restaurantDatas)
        if (r.id == 1) r.levelProgressLock = {5, 10, 15};
    EXPECT_EQ(LevelSelectorController::PlanMap(1).rowHasBox, (std::vector<bool>{false, true}));
}

TEST_F(LevelMap, ScrollTargetsFollowTheRows) {
    auto* map = OpenMap(2);
    ASSERT_TRUE(map);
    // Seven rows (levels 1-20 and the box) once stage 1 is complete.
    Finish(2, 10, 1);
    map->Init(2);
    ASSERT_EQ(map->activeLvlContainer.size(), 7u);
    struct Row { int level, pos; };
    for (const Row r : {Row{1, 0}, Row{6, 0}, Row{7, 241}, Row{13, 695}, Row{16, 922}, Row{20, 922}})
        EXPECT_EQ(map->GetContentScrollPos(r.level), r.pos) << "level " << r.level;
}

TEST_F(LevelMap, ANewPlayerSeesLevelOneCurrentAndTheRestLocked) {
    auto* map = OpenMap(1);
    ASSERT_TRUE(map);
    auto* one = map->GetLevelBtn(1, 1);
    auto* two = map->GetLevelBtn(1, 2);
    ASSERT_TRUE(one && two);
    EXPECT_TRUE(one->canInteract);
    EXPECT_EQ(one->cakeBackground->sprite, "level_cake_current");
    EXPECT_FALSE(two->canInteract);
    EXPECT_EQ(two->cakeBackground->sprite, "level_cake_locked");
    EXPECT_TRUE(one->key->activeSelf());
    EXPECT_EQ(map->focusLevelIndex, 1);
    ASSERT_TRUE(levels->currentLevel);
    EXPECT_EQ(levels->currentLevel->id, 1);  // the focus level selected itself
    EXPECT_TRUE(testsupport::TapOn(two->gameObject()));
    Frames(1);
    EXPECT_EQ(levels->currentLevel->id, 1);  // a locked level takes no tap
}

TEST_F(LevelMap, TheKeyBoxCountsAndRevealsTheNextStage) {
    Finish(2, 10, 1);
    auto* map = OpenMap(2);
    ASSERT_TRUE(map);
    auto* box = map->KeyBox();
    ASSERT_TRUE(box);
    // Opened later, stage 1 complete: counts towards the next stage and opens the key panel.
    EXPECT_EQ(box->totalKeys, 10);
    EXPECT_EQ(box->totalLevels, 20);
    ASSERT_TRUE(ScrollToAndTap(box));
    Frames(2);
    auto* panel = engine::FindObjectOfType<KeyPanelController>();
    ASSERT_TRUE(panel);
    EXPECT_EQ(panel->keyCount->text, "10/20");
    ASSERT_TRUE(testsupport::TapOn(panel->gameObject()->Find("Frame/ContinueBtn")));
    Seconds(0.5);

    // The win that grants the tenth key: the key flies in, then the full box opens on a tap and
    // shows levels 11 to 20.
    Finish(2, 9, 1);
    dc->SetLevelState(2, 10, 1);
    levels->lastestPassedLevel = levels->GetLevelData(2, 10);
    map->Init(2);
    Seconds(0.1);
    box = map->KeyBox();
    ASSERT_TRUE(box);
    EXPECT_EQ(box->totalLevels, 10);
    EXPECT_TRUE(box->isCollectingKey);
    EXPECT_TRUE(ScrollToAndTap(box));  // ignored while the key flies
    Frames(1);
    EXPECT_FALSE(box->hasClickOpenBox);
    Seconds(3);
    EXPECT_FALSE(box->isCollectingKey);
    EXPECT_EQ(box->keyCountText->text, "10/10");
    EXPECT_FALSE(levels->lastestPassedLevel);
    auto& tuts = dc->GetTutorialData();
    EXPECT_NE(std::find(tuts.begin(), tuts.end(), 6000), tuts.end());
    // The pointer shown over the box takes the tap at the box and hands it on.
    const auto boxAt = testsupport::CentreOf(box->gameObject());
    const auto hit = engine::Input::Raycast(boxAt);
    ASSERT_TRUE(hit.element);
    EXPECT_EQ(hit.element->name(), "TutorialTap");
    engine::Input::TapAt(boxAt);
    Frames(1);
    EXPECT_TRUE(box->hasClickOpenBox);
    Seconds(1.2);
    EXPECT_TRUE(map->GetLevelBtn(2, 20));
    EXPECT_EQ(map->focusLevelIndex, 11);
}

TEST_F(LevelMap, TheLastStagesBoxCompletesTheRestaurant) {
    Finish(2, 30, 1);
    dc->SetRuby(0);
    auto* map = OpenMap(2);
    ASSERT_TRUE(map);
    auto* box = map->KeyBox();
    ASSERT_TRUE(box);
    EXPECT_EQ(box->totalKeys, 30);
    ASSERT_TRUE(ScrollToAndTap(box));
    Seconds(2.5);
    EXPECT_TRUE(dc->HasRestaurantRewarded(2));
    EXPECT_FLOAT_EQ(MainMenuController::Instance()->MapContentXNow(), 725);  // 925 - (2 mod 5) x 100
    // "rating" is 0: the reward popup pays 40 rubies and 30 minutes.
    ASSERT_TRUE(MainMenuController::Instance()->UiRewardPanel);
    ASSERT_TRUE(testsupport::TapClaim(MainMenuController::Instance()->UiRewardPanel.get()));
    Frames(1);
    EXPECT_EQ(dc->Ruby(), 40);
}

// ---------------------------------------------------------------- level start

class LevelStart : public LevelMap {};

TEST_F(LevelStart, EnergyRulesOfThePlayButton) {
    struct Row { const char* name; int energy; bool unlimited; int energyAfter; bool started; };
    const Row table[] = {
        {"enough energy", 3, false, 2, true},
        {"unlimited energy", 0, true, 0, true},
        {"no energy: the energy shop", 0, false, 0, false},
    };
    for (const auto& r : table) {
        dc->SetEnergy(r.energy);
        dc->SetUnlimitedEnergyDuration(0);
        if (r.unlimited) dc->AddUnlimitedEnergy(30);
        auto* map = OpenMap(1);
        ASSERT_TRUE(map) << r.name;
        levels->items = {100000};
        const int boosters = dc->GetItemQuantity(100000);
        bool shopOpened = false;
        PopupLinks::spawnEnergyPanel = [&shopOpened](engine::GameObject*, std::function<void()>) { shopOpened = true; };
        ASSERT_TRUE(testsupport::TapTwice(map->playBtn.get())) << r.name;  // the second, within 0.6 s, is ignored
        Seconds(0.3);
        EXPECT_EQ(dc->Energy(), r.energyAfter) << r.name;
        EXPECT_EQ(shopOpened, !r.started) << r.name;
        if (r.started) {
            EXPECT_FALSE(levels->lastestPassedLevel) << r.name;
        } else {
            EXPECT_EQ(levels->items, std::vector<int>{100000}) << r.name;  // the chosen boosters stay
            EXPECT_EQ(dc->GetItemQuantity(100000), boosters) << r.name;
        }
        PopupLinks::spawnEnergyPanel = {};
    }
}

TEST_F(LevelStart, FirstPlayScenesReplaceTheRestaurantSceneUntilTheFirstWin) {
    // Not built: the level plays in its restaurant's scene.
    engine::World::Current().builders().erase("Restaurant3_2");
    EXPECT_EQ(LevelSelectorController::FirstPlayScene(3, 8), *dc->GetGamePlayScene(3));
    engine::SceneManager::Register("Restaurant3_2", [](engine::Scene&) {});
    EXPECT_EQ(LevelSelectorController::FirstPlayScene(3, 8), "Restaurant3_2");
    EXPECT_EQ(LevelSelectorController::FirstPlayScene(1, 2), "Restaurant1_1");
    dc->SetLevelState(3, 8, 1);
    EXPECT_EQ(LevelSelectorController::FirstPlayScene(3, 8), *dc->GetGamePlayScene(3));
    EXPECT_EQ(LevelSelectorController::FirstPlayScene(1, 4), *dc->GetGamePlayScene(1));
    // Level 2-25 plays its scripted scene only until its free pudding gift is taken.
    engine::SceneManager::Register("Restaurant2_3", [](engine::Scene&) {});
    EXPECT_EQ(LevelSelectorController::FirstPlayScene(2, 25), "Restaurant2_3");
    dc->ClaimFree(101000);
    EXPECT_EQ(LevelSelectorController::FirstPlayScene(2, 25), *dc->GetGamePlayScene(2));
}

TEST_F(LevelStart, TheBoostPanelOpensOnePlaceBelowTheLastChildOfItsCanvas) {
    ASSERT_TRUE(OpenHub());
    auto* camera = Find("Canvas/CanvasCamera");
    ASSERT_TRUE(camera);
    engine::GameObject::Create("Top", camera);  // whatever sits last stays on top
    ASSERT_TRUE(HubLinks::openBoostPanel);
    HubLinks::openBoostPanel(camera);
    Frames(2);
    auto* panel = engine::FindObjectOfType<ReplayPanel>();
    ASSERT_TRUE(panel);
    EXPECT_EQ(panel->gameObject()->GetSiblingIndex(), camera->childCount() - 2);
    EXPECT_EQ(camera->GetChild(camera->childCount() - 1)->name(), "Top");
}

TEST_F(LevelStart, TheFurthestLevelStartedOnlyGrows) {
    engine::PlayerPrefs::SetInt("current_level", 215);
    auto* map = OpenMap(1);
    ASSERT_TRUE(map);
    levels->LoadLevel(2, 10);
    ASSERT_TRUE(testsupport::TapOn(map->playBtn.get()));
    Frames(1);
    EXPECT_EQ(engine::PlayerPrefs::GetInt("current_level"), 215);
    Seconds(1);
    levels->LoadLevel(3, 16);
    ASSERT_TRUE(testsupport::TapOn(map->playBtn.get()));
    Frames(1);
    EXPECT_EQ(engine::PlayerPrefs::GetInt("current_level"), 216);
}

}  // namespace

namespace {

// The restaurant's upgrade tabs, met by taps on the hub: locked before level 5 (no badge, a tap says
// when they open), open after it (past the upgrade lesson of level 6: the badge shows what can be upgraded, a tap opens the tab).
struct TabsRow {
    const char* name;
    int won;
    bool toolTutorialSeen;
    bool open;
};
class UpgradeTabs : public LevelMap, public ::testing::WithParamInterface<TabsRow> {};

TEST_P(UpgradeTabs, LockedTabsCarryNoBadgeAndATapSaysWhenTheyOpen) {
    const TabsRow r = GetParam();
    Finish(1, r.won);
    if (r.toolTutorialSeen) dc->GetTutorialData().push_back(203);
    dc->SetGold(100000);  // every unlocked upgrade affordable
    dc->currentChapter = 1;
    ASSERT_TRUE(OpenHub(3.0));
    auto* detail = Find("Canvas/DetailPanel")->GetComponent<DetailPanelController>();
    if (!detail->gameObject()->activeInHierarchy()) {
        ASSERT_TRUE(Tap("Canvas/ZoneCanvas/Zone0/Content/Restaurant1"));
        Seconds(1.0);
    }
    ASSERT_TRUE(detail->gameObject()->activeInHierarchy());
    const std::string tab = "Canvas/DetailPanel/Background/TabBar/IngredientBtn";
    ASSERT_TRUE(Find(tab));
    auto* badge = Find(tab)->Find("Badge");
    ASSERT_TRUE(badge);
    EXPECT_EQ(badge->activeInHierarchy(), r.open);
    ASSERT_TRUE(Tap(tab));
    Seconds(0.5);
    EXPECT_EQ(static_cast<bool>(detail->activeIngredientUpgrade), r.open);
    ItemMessagePanel* message = nullptr;
    for (auto* m : engine::FindObjectsOfType<ItemMessagePanel>(true)) message = m;
    ASSERT_TRUE(message);
    const bool says = message->messagePanel && message->messagePanel->activeInHierarchy();
    EXPECT_EQ(says, !r.open);
    if (!r.open && says) {
        EXPECT_EQ(message->itemMessage->text, "Unlocks at level 5 of Breakfast Cafe");
    }
}

INSTANTIATE_TEST_SUITE_P(Progress, UpgradeTabs,
                         ::testing::Values(TabsRow{"locked", 3, false, false}, TabsRow{"open", 8, true, true}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
