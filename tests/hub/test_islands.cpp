// The islands screen: entry gates at the key thresholds, lock labels, the carousel's layout, the
// stored island, and islands without a built zone.
#include "core/SceneController.h"
#include "engine/Preferences.h"
#include "engine/Scene.h"
#include "hub/islands/Context.h"
#include "hub/islands/IslandElement.h"
#include "hub/islands/IslandPanelController.h"
#include "hub/MainMenuController.h"
#include <functional>
#include <cmath>
#include "engine/Input.h"
#include "tests/support/Taps.h"
#include "tests/hub/HubPanelFixture.h"

using namespace jambry;

namespace {

class IslandsTest : public hubtest::HubPanelTest {
protected:
    IslandPanelController* Build() {
        engine::Scene scene("Zones");
        IslandPanelController::BuildScene(scene);
        Frames(2);
        return engine::FindObjectOfType<IslandPanelController>();
    }
    // Taps the island of that index where it shows in the carousel.
    void TapIsland(int index) {
        IslandElement* cell = nullptr;
        for (auto* e : engine::FindObjectsOfType<IslandElement>())
            if (e->Index == index) cell = e;
        ASSERT_TRUE(cell) << index;
        ASSERT_TRUE(testsupport::TapOn(cell->gameObject())) << index;
        Frames(1);
    }
    // A finger dragged across the carousel by dx screen units, then lifted.
    void Swipe(float dx, const std::function<void()>& midway = {}) {
        const engine::Vec2 from{540, 960};
        engine::Input::PushPointer(engine::PointerPhase::Down, from);
        Frames(1);
        for (int k = 1; k <= 4; ++k) {
            engine::Input::PushPointer(engine::PointerPhase::Move, {from.x + dx * static_cast<float>(k) / 4, from.y});
            Frames(1);
            if (k == 2 && midway) midway();
        }
        engine::Input::PushPointer(engine::PointerPhase::Up, {from.x + dx, from.y});
        Frames(1);
    }
};

TEST_F(IslandsTest, EntryGatesHoldAtTheHubsZoneThresholdsAndTheIslandWithoutAZoneStaysShut) {
    // The islands open where the hub's switch-zone button does: island 1 at the 175 keys its
    // first restaurant asks (zone 0 holds only 185, so a gate of 205 could never be met from
    // it), island 2 at 325.
    struct Case {
        int island, keys;
        bool enter;
    };
    for (const Case c : {Case{0, 0, true}, Case{1, 174, false}, Case{1, 175, true}, Case{1, 204, true},
                         Case{1, 205, true}, Case{2, 324, false}, Case{2, 325, true}, Case{3, 1000, false},
                         Case{4, 1000, false}, Case{-1, 1000, false}})
        EXPECT_EQ(IslandPanelController::CanEnter(c.island, c.keys), c.enter) << c.island << " " << c.keys;
}

TEST_F(IslandsTest, LockLabelsAtTheThreshold) {
    auto* panel = Build();
    ASSERT_TRUE(panel);
    auto* island1 = panel->pool[1].get();
    const int one = MainMenuController::ZoneKeyThreshold(1);
    const std::string gate = "/" + std::to_string(one);
    EXPECT_EQ(island1->unlockKeyThreshold, one);
    island1->ShowKeys(one - 1);
    EXPECT_EQ(island1->keyCount->text, std::to_string(one - 1) + gate);
    EXPECT_EQ(island1->islandImage->sprite, "island_1_locked");
    island1->ShowKeys(one);  // the threshold opens the look; the label turns once past it
    EXPECT_EQ(island1->keyCount->text, std::to_string(one) + gate);
    EXPECT_EQ(island1->islandImage->sprite, "island_1");
    island1->ShowKeys(one + 1);
    EXPECT_NE(island1->keyCount->text, std::to_string(one + 1) + gate);
    auto* island3 = panel->pool[3].get();
    island3->ShowKeys(1000);
    EXPECT_EQ(island3->islandImage->sprite, "island_3_locked");
}

TEST_F(IslandsTest, TheLayoutPosesFourCellsAlongTheCarousel) {
    auto* panel = Build();
    ASSERT_TRUE(panel);
    panel->UpdatePosition(1.0f);
    std::vector<float> at;
    for (auto& c : panel->pool) at.push_back(c->currentPosition);
    std::sort(at.begin(), at.end());
    ASSERT_EQ(at.size(), 4u);
    EXPECT_NEAR(at[0], 0.1f, 1e-5);
    EXPECT_NEAR(at[1], 0.3f, 1e-5);
    EXPECT_NEAR(at[2], 0.5f, 1e-5);
    EXPECT_NEAR(at[3], 0.7f, 1e-5);
    EXPECT_EQ(IslandPanelController::CircularIndex(-1, 4), 3);
    EXPECT_EQ(IslandPanelController::CircularIndex(-5, 4), 3);
    EXPECT_EQ(IslandPanelController::CircularIndex(6, 4), 2);
    EXPECT_EQ(IslandPanelController::CircularIndex(3, 0), 0);
}

TEST_F(IslandsTest, TheStoredIslandIsSelectedAtStartAndAnUnbuiltOneIsNeverEntered) {
    for (int stored : {-1, 2, 9}) {
        engine::PlayerPrefs::SetInt("zone_index", stored);
        auto* panel = Build();
        ASSERT_TRUE(panel);
        EXPECT_EQ(panel->context->SelectedIndex, stored == 2 ? 2 : 0) << stored;
        engine::Destroy(panel->gameObject()->parent());
        Frames(1);
    }
    engine::PlayerPrefs::SetInt("zone_index", 0);
    auto* panel = Build();
    TapIsland(3);  // the carousel's left neighbour of island 0
    Seconds(0.5);
    EXPECT_EQ(panel->context->SelectedIndex, 3);
    TapIsland(3);  // a second tap on the island without a zone
    Seconds(0.5);
    EXPECT_FALSE(panel->entering);
    EXPECT_EQ(engine::PlayerPrefs::GetInt("zone_index", -1), 0);
    panel->SelectCell(7);  // not a tap: no island of index 7 exists to tap; a stray index is refused
    EXPECT_EQ(panel->context->SelectedIndex, 3);
}

TEST_F(IslandsTest, ASecondTapOnIslandZeroEntersItAndTwoBacksLoadOnce) {
    auto* obj = engine::GameObject::Create("SceneController");
    obj->AddComponent<SceneController>();
    engine::PlayerPrefs::SetInt("zone_index", 1);
    auto* panel = Build();
    TapIsland(0);
    Seconds(0.5);
    TapIsland(0);
    EXPECT_TRUE(panel->entering);
    Seconds(0.3);
    EXPECT_EQ(engine::PlayerPrefs::GetInt("zone_index", -1), 0);
    EXPECT_EQ(dc->currentChapter, 0);
    engine::Input::PressBack();
    Frames(1);
    EXPECT_FALSE(panel->isQuit);  // entering already loads the hub
}

TEST_F(IslandsTest, ASwipeDragsTheCarouselAndSnapsToTheNearestIsland) {
    engine::PlayerPrefs::SetInt("zone_index", 0);
    auto* panel = Build();
    ASSERT_TRUE(panel);
    struct Case {
        float dx;
        int selected;
    };
    // Leftwards brings the next island in; the carousel loops past island 0 to island 3.
    for (const Case c : {Case{-300, 1}, Case{-100, 1}, Case{700, 3}, Case{-420, 0}}) {
        const float before = panel->currentPosition;
        Swipe(c.dx, [&] { EXPECT_NEAR(panel->currentPosition, before - c.dx / 2 / 400, 0.02f) << c.dx; });
        Seconds(0.3);
        EXPECT_EQ(panel->context->SelectedIndex, c.selected) << c.dx;
        EXPECT_EQ(IslandPanelController::CircularIndex(static_cast<int>(std::lround(panel->currentPosition)), 4),
                  c.selected) << c.dx;
        EXPECT_NEAR(panel->currentPosition, std::round(panel->currentPosition), 1e-4) << c.dx;  // snapped
        EXPECT_FALSE(panel->entering) << c.dx;  // the lift at the end of a swipe is no tap
    }
    EXPECT_EQ(engine::PlayerPrefs::GetInt("zone_index", -1), 0);
}

}  // namespace
