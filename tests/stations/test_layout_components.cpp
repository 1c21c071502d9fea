// The layout components that pick a kitchen's units, plates, lock covers and pictures from the
// player's progress when the level scene starts, for station levels 1, 2, 3 and a trial upgrade.
#include "engine/Preferences.h"
#include "stations/AlignPlatePosition.h"
#include "stations/CrepeMachineSpriteController.h"
#include "stations/CroissantMachineSpriteController.h"
#include "stations/GrillMachineController.h"
#include "stations/LoMachineController.h"
#include "stations/MultiMachineController.h"
#include "stations/MultiMisoMachine.h"
#include "stations/PlateLevelController.h"
#include "stations/PlateSpriteController.h"
#include "stations/ServePlateController.h"
#include "tests/stations/KitchenFixture.h"

using namespace jambry;
using stationtest::KitchenTest;

namespace {

// A unit that records the serve requests it got.
class Unit : public Machine {
public:
    // What ServeFood returns. False lets a group go on to its next unit, true ends the tap.
    bool answer = false;
    // Shared by the units of one group, so the indexes in it show the order in which they were
    // asked. It belongs to the test and must outlive the units' use of it; null switches recording
    // off.
    std::vector<int>* log = nullptr;
    int index = 0;
    bool FillIngredent() override { return false; }
    bool ServeFood() override {
        if (log) log->push_back(index);
        return answer;
    }
    void TossFood() override {}
    void BackToWorkingStatus() override {}
};

// Builds the parts that a layout component arranges. Units and objects start out active, so a
// hidden one was hidden by the component under test, and tests that expect something to be shown
// switch it off first.
class Layout : public KitchenTest {
protected:
    static constexpr int kLocked = 170;
    Layout() {
        MachineData m;
        m.id = kLocked;
        // The unlock value lies beyond the progress the fixture gives the player, so station 170
        // stays locked whatever level it is set to.
        m.unlock = 5;
        dc->restaurantDatas[0].machines.push_back(m);
    }
    // The units get one common station id and their position as index. Passing no log gives units
    // that do not record.
    std::vector<engine::Ref<Machine>> Units(int id, int n, std::vector<int>* log = nullptr) {
        std::vector<engine::Ref<Machine>> out;
        for (int i = 0; i < n; ++i) {
            auto* u = engine::GameObject::Create("Unit" + std::to_string(i))->AddComponent<Unit>();
            u->id = id;
            u->index = i;
            u->log = log;
            out.emplace_back(u);
        }
        return out;
    }
    std::vector<engine::Ref<engine::GameObject>> Objects(const std::string& name, int n) {
        std::vector<engine::Ref<engine::GameObject>> out;
        for (int i = 0; i < n; ++i) out.emplace_back(engine::GameObject::Create(name + std::to_string(i)));
        return out;
    }
    static std::vector<bool> Active(const std::vector<engine::Ref<Machine>>& units) {
        std::vector<bool> out;
        // activeSelf is the object's own flag, so the result does not depend on whether a parent
        // is active.
        for (auto& u : units) out.push_back(u->gameObject()->activeSelf());
        return out;
    }
    static std::vector<bool> Active(const std::vector<engine::Ref<engine::GameObject>>& objs) {
        std::vector<bool> out;
        for (auto& o : objs) out.push_back(o->activeSelf());
        return out;
    }
    // A component on an object that wakes only once its fields are set.
    template <class T>
    T* Dormant(const std::string& name) {
        auto* obj = engine::GameObject::Create(name);
        // The object is switched off before the component is added, which holds back its wake-up.
        // The test fills in the fields and then calls SetActive(true); in the opposite order the
        // component would wake with empty lists.
        obj->SetActive(false);
        return obj->AddComponent<T>();
    }
    void SetLevel(int id, int level, bool trial) {
        dc->SetMachineLevel(id, level);
        // The trial flag is kept in the preferences, apart from the level, under a key such as
        // IsTrialMachine100. It is written as 0 too, since a flag left over from an earlier case
        // would otherwise raise the level of the next one.
        engine::PlayerPrefs::SetInt("IsTrialMachine" + std::to_string(id), trial ? 1 : 0);
    }
};

// One station level and the layout expected from it, shared by several tests so that the
// components are held to the same table.
struct LevelCase {
    int level;
    bool trial;
    std::vector<bool> units;  // of three, with counts {1, 2, 3}
    int collider;             // the tap area shown
};
// The tap area is the effective level minus one. In the last row level 2 plus the trial makes 3,
// so three units are in play and area 2 is shown, just as in the row for level 3.
const LevelCase kLevels[] = {
    {1, false, {true, false, false}, 0},
    {2, false, {true, true, false}, 1},
    {3, false, {true, true, true}, 2},
    {2, true, {true, true, true}, 2},  // a trial raises the level, the count and the tap area
};

TEST_F(Layout, UnitGroupKeepsTheUnitsAndTapAreaOfTheLevel) {
    // Groups from earlier rounds stay in the scene, so each round builds its own and checks
    // nothing else.
    for (const auto& c : kLevels) {
        SetLevel(100, c.level, c.trial);
        auto* group = Dormant<MultiMachineController>("Group");
        group->machines = Units(100, 3);
        group->machineColliders = Objects("TapArea", 3);
        // The areas are hidden beforehand, so the one found active was switched on by the group
        // and not merely left on.
        for (auto& area : group->machineColliders) area->SetActive(false);
        group->gameObject()->SetActive(true);
        EXPECT_EQ(Active(group->machines), c.units) << c.level << c.trial;
        std::vector<bool> areas(3, false);
        areas[static_cast<size_t>(c.collider)] = true;
        EXPECT_EQ(Active(group->machineColliders), areas) << c.level << c.trial;
        // The stored level includes the trial: level 2 on trial gives 3.
        EXPECT_EQ(group->machineLevel, c.level + (c.trial ? 1 : 0));
    }
}

TEST_F(Layout, TapOnAGroupTriesTheUnitsOfItsLevelInOrder) {
    SetLevel(100, 2, false);
    std::vector<int> asked;
    auto* group = Dormant<MultiMachineController>("Group");
    group->machines = Units(100, 3, &asked);
    auto* area = engine::GameObject::Create("TapArea1");
    engine::TapArea::Box(area, {1, 1});
    // Two areas are enough, since level 2 uses index 1. Area 0 has no tap box, so it cannot catch
    // the tap.
    group->machineColliders = {engine::GameObject::Create("TapArea0"), area};
    group->gameObject()->SetActive(true);
    ASSERT_TRUE(TapStation(area));
    // Both units answer false, so the tap runs through the units in play to the end.
    EXPECT_EQ(asked, (std::vector<int>{0, 1}));  // unit 2 is beyond the level
    asked.clear();
    // The cast is valid because Units creates nothing but Unit objects. The log was cleared first,
    // as it keeps growing from tap to tap.
    static_cast<Unit*>(group->machines[0].get())->answer = true;
    ASSERT_TRUE(TapStation(area));
    EXPECT_EQ(asked, std::vector<int>{0});  // the first that serves ends the tap

    bus->SendMessage(Message(CookingMessageType::OnGameEnd));
    // Unit 0 would still answer true, so an empty log means the group did not even ask it.
    asked.clear();
    ASSERT_TRUE(TapStation(area));
    EXPECT_TRUE(asked.empty());  // the level is over
}

TEST_F(Layout, ALockedGroupHasNoUnitInPlayAndShowsEveryLockCover) {
    // Level 3 would put three units in play if the station were unlocked, so this shows that the
    // lock outweighs the level.
    SetLevel(kLocked, 3, false);
    auto* group = Dormant<MultiMisoMachine>("Miso");
    group->machines = Units(kLocked, 3);
    group->plates = Objects("Bowl", 3);
    group->gameObject()->SetActive(true);
    EXPECT_EQ(Active(group->machines), std::vector<bool>(3, false));
    EXPECT_EQ(Active(group->plates), std::vector<bool>(3, false));

    // Unlike the group above, this controller sits on an active object, and its lists must be
    // filled before the Frames(1) in which it starts.
    auto* lobster = engine::GameObject::Create("Lobster")->AddComponent<LoMachineController>();
    lobster->lobsterMachine = Units(kLocked, 2);
    lobster->steakLocks = Objects("Lock", 2);
    // The covers start hidden, so they can be found active only if the controller showed them.
    for (auto& l : lobster->steakLocks) l->SetActive(false);
    Frames(1);
    EXPECT_EQ(Active(lobster->steakLocks), std::vector<bool>(2, true));
    EXPECT_EQ(Active(lobster->lobsterMachine), std::vector<bool>(2, true));  // the pots themselves stay
}

TEST_F(Layout, LockCoversShowOverTheUnitsOutOfPlayByLevel) {
    for (const auto& c : kLevels) {
        SetLevel(100, c.level, c.trial);
        // Station 101 stays at level 1 while station 100 changes. The steak covers must therefore
        // read false, true in each round, which proves that the two halves of the grill follow
        // their own units' ids.
        SetLevel(101, 1, false);
        auto* grill = engine::GameObject::Create("Grill")->AddComponent<GrillMachineController>();
        grill->sausageMachines = Units(100, 3);
        grill->sausageLocks = Objects("SausageLock", 3);
        grill->steakMachines = Units(101, 2);
        grill->steakLocks = Objects("SteakLock", 2);
        auto* croissant = engine::GameObject::Create("Croissant")->AddComponent<CroissantMachineSpriteController>();
        croissant->croissantMachines = Units(100, 3);
        croissant->crepeLockSprites = Objects("CroissantLock", 3);
        auto* crepe = engine::GameObject::Create("Crepe")->AddComponent<CrepeMachineSpriteController>();
        crepe->crepeMachines = Units(100, 3);
        for (int i = 0; i < 3; ++i)
            crepe->crepeSprites.emplace_back(
                engine::GameObject::Create("Body" + std::to_string(i))->AddComponent<engine::SpriteRenderer>());
        Frames(1);
        std::vector<bool> locks;
        // A cover is the opposite of its unit: for level 2 the units true, true, false give the
        // covers false, false, true.
        for (bool b : c.units) locks.push_back(!b);
        EXPECT_EQ(Active(grill->sausageLocks), locks) << c.level << c.trial;
        EXPECT_EQ(Active(grill->steakLocks), (std::vector<bool>{false, true}));
        EXPECT_EQ(Active(croissant->croissantMachines), c.units);
        EXPECT_EQ(Active(croissant->crepeLockSprites), locks);
        EXPECT_EQ(Active(crepe->crepeMachines), c.units);
        // The pictures are switched through the renderer's enabled flag, not through the object.
        // The collider column serves as the index here, since it too is the effective level minus
        // one.
        for (int i = 0; i < 3; ++i)  // one body picture, the one for the number of pans
            EXPECT_EQ(crepe->crepeSprites[static_cast<size_t>(i)]->enabled(), i == c.collider) << c.level << i;
    }
}

TEST_F(Layout, PlatesFollowUnlockAndCountOrTheCocktailShakerAlone) {
    // The plates carry id 100 in all three uses below, so the differing results come from the
    // machineId of the controller that holds them.
    auto plates = [&](int n) {
        std::vector<engine::Ref<ServePlateController>> out;
        for (int i = 0; i < n; ++i) {
            auto* p = engine::GameObject::Create("Plate" + std::to_string(i))->AddComponent<ServePlateController>();
            p->id = 100;
            out.emplace_back(p);
        }
        return out;
    };
    for (const auto& c : kLevels) {
        SetLevel(100, c.level, c.trial);
        auto* byCount = engine::GameObject::Create("Plates")->AddComponent<PlateLevelController>();
        byCount->machineId = 100;
        byCount->plates = plates(3);
        auto* locked = engine::GameObject::Create("LockedPlates")->AddComponent<PlateLevelController>();
        // Same level case and same kind of plates, but the controller names the locked station, so
        // none may show.
        locked->machineId = kLocked;
        locked->plates = plates(3);
        Frames(1);
        std::vector<bool> shown;
        for (auto& p : byCount->plates) shown.push_back(p->gameObject()->activeSelf());
        EXPECT_EQ(shown, c.units) << c.level << c.trial;
        for (auto& p : locked->plates) EXPECT_FALSE(p->gameObject()->activeSelf());
    }
    // Cocktail plates: the shaker's (station 120) level alone, unlock and counts ignored.
    struct Cocktail {
        int level;
        bool trial;
        int shown;
    } cocktails[] = {{1, false, 1}, {2, false, 2}, {3, false, 3}, {3, true, 3}};
    for (const auto& c : cocktails) {
        SetLevel(120, c.level, c.trial);
        auto* cocktail = engine::GameObject::Create("CocktailPlates")->AddComponent<PlateLevelController>();
        // This constant stands in the place of a station id and selects the cocktail rule, under
        // which the level is read from station 120.
        cocktail->machineId = PlateLevelController::CocktailPlates;
        cocktail->plates = plates(3);
        Frames(1);
        int shown = 0;
        for (auto& p : cocktail->plates) shown += p->gameObject()->activeSelf() ? 1 : 0;
        EXPECT_EQ(shown, c.trial ? 3 : c.shown) << c.level << c.trial;  // level 4 changes nothing
    }
}

TEST_F(Layout, PlatePictureAndPlacesFollowTheStationLevel) {
    // Where the plates stand before the component runs. A plate expected at one of these places
    // was left alone.
    const engine::Vec3 scene[] = {{-2, 0, 0}, {0, 0, 0}, {2, 0, 0}};
    // Level 1 uses entry 0 for the first plate; level 2 uses entries 1 and 2 for the first and
    // second; level 3 uses none and leaves the plates where the scene put them.
    const std::vector<engine::Vec3> places = {{0, -1, 0}, {-1, -1, 0}, {1, -1, 0}};
    struct Case {
        int level;
        bool trial;
        const char* sprite;
        // Expected places of the first two plates. The third is compared with its scene place in
        // each case, so it needs no column.
        engine::Vec3 at[2];
    } cases[] = {
        {1, false, "plate_lv1", {{0, -1, 0}, {0, 0, 0}}},
        {2, false, "plate_lv2", {{-1, -1, 0}, {1, -1, 0}}},
        {3, false, "plate_lv3", {{-2, 0, 0}, {0, 0, 0}}},
        {1, true, "plate_lv2", {{-1, -1, 0}, {1, -1, 0}}},
    };
    for (const auto& c : cases) {
        // In the last case level 1 on trial counts as level 2, so it expects the same picture and
        // places as the second case.
        SetLevel(100, c.level, c.trial);
        auto* sprite = engine::GameObject::Create("PlatePicture")->AddComponent<PlateSpriteController>();
        sprite->id = 100;
        sprite->PlateSprite = sprite->gameObject()->AddComponent<engine::SpriteRenderer>();
        sprite->sprites = {"plate_lv1", "plate_lv2", "plate_lv3"};
        auto* align = engine::GameObject::Create("Align")->AddComponent<AlignPlatePosition>();
        align->id = 100;
        align->positionList = places;
        for (int i = 0; i < 3; ++i) {
            auto* p = engine::GameObject::Create("Plate" + std::to_string(i))->AddComponent<ServePlateController>();
            // The plates have no parent, so the local position set here equals the world position
            // compared below.
            p->transform().localPosition = scene[i];
            align->servePlates.emplace_back(p);
        }
        Frames(1);
        EXPECT_EQ(sprite->PlateSprite->sprite, c.sprite) << c.level << c.trial;
        EXPECT_EQ(align->servePlates[0]->transform().position(), c.at[0]) << c.level << c.trial;
        EXPECT_EQ(align->servePlates[1]->transform().position(), c.at[1]) << c.level << c.trial;
        EXPECT_EQ(align->servePlates[2]->transform().position(), scene[2]);
    }
}

}  // namespace
