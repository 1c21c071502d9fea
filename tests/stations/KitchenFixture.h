/*
 * Sets up a kitchen in which one station at a time can be tapped, and keeps lists of what came of
 * it. A dish comes from the pool; tapped, it goes to a customer who wants it, or into the trash
 * bin on a quick second tap, and either way returns to the pool to be handed out again by id. The
 * fixture's constructor fills the chapter and level data first and then builds the level objects,
 * so a test adds its stations to a finished scene. Tests steer the fakes through their public
 * fields and read the results from the same place.
 */
#pragma once
// A level scene of the kitchen with small stand-ins for level play: a dish pool whose dishes merge
// by id sum and serve or throw themselves like the real ones, customers that want a list of dish
// ids, and a level loop that records what the kitchen reports. The core services are real.
#include "core/AudioController.h"
#include "core/DataController.h"
#include "core/ItemType.h"
#include "core/LevelDataController.h"
#include "core/MessageManager.h"
#include "engine/Audio.h"
#include "engine/Files.h"
#include "engine/GameObject.h"
#include "engine/Preferences.h"
#include "engine/SkeletonAnimation.h"
#include "engine/TapArea.h"
#include "engine/Time.h"
#include "engine/World.h"
#include "stations/LevelPlayServices.h"
#include "stations/MachineAnimationController.h"
#include "stations/MachineClockController.h"
#include "stations/TrashBinController.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/Taps.h"

#include <algorithm>
#include <set>
#include <string>
#include <vector>

namespace stationtest {

class FakeCustomers : public engine::Component, public jambry::ICustomerService {
public:
    std::vector<int> wanted;  // open orders, one entry per dish
    std::vector<int> served;
    bool CheckFood(int id) override { return std::find(wanted.begin(), wanted.end(), id) != wanted.end(); }
    // Fills one order per dish: with wanted {3, 3}, serving 3 leaves {3}. A dish nobody wants
    // changes nothing. The dish itself is not put away here; that is left to the caller.
    void ServeFood(jambry::Food* dish) override {
        auto it = std::find(wanted.begin(), wanted.end(), dish->FoodId());
        if (it == wanted.end()) return;
        wanted.erase(it);
        served.push_back(dish->FoodId());
    }
};

class FakeLevel : public engine::Component, public jambry::ILevelHooks {
public:
    bool playing = true;
    // Kept in order and with repeats, so a test can check how often something was reported as well
    // as what.
    std::vector<int> burned, thrown;
    std::vector<engine::Vec3> violations;
    bool IsPlaying() const override { return playing; }
    void OnFoodBurned(int id) override { burned.push_back(id); }
    void OnPlayerThrowFood(int id) override { thrown.push_back(id); }
    void SendMessageBurnedViolate(engine::Vec3 p) override { violations.push_back(p); }
};

// Declared early because the dish and the pool need each other: the dish methods that use the pool
// are defined below it.
class FakePool;

class FakeFood : public jambry::Food {
public:
    // Set by the pool when it creates the dish; merging and disposal use it without a check.
    FakePool* pool = nullptr;
    std::vector<std::string> played;
    jambry::Food* MergeFood(int id) override;
    bool OnClick() override;
    void DisposeFood() override;
    void PlayAnimation(const char* s) override { played.emplace_back(s); }
    int GetFoodValue(bool) const override { return 10; }
};

// Every id is a dish unless listed in missing; a merge is known when its id sum is in merges.
class FakePool : public engine::Component, public jambry::IFoodPool {
public:
    std::set<int> missing;
    std::set<int> merges;
    std::vector<FakeFood*> pooled;
    // Counts new objects only. Spawning, disposing and spawning the same id again leaves it at 1,
    // which shows that the dish was reused.
    int made = 0;

    // Prefers a disposed dish of the same id, moved to the new parent, and creates one only when
    // there is none. Returns null for an id in missing.
    jambry::Food* SpawnFoodById(int id, engine::GameObject* parent) override {
        if (missing.count(id)) return nullptr;
        FakeFood* food = nullptr;
        auto it = std::find_if(pooled.begin(), pooled.end(), [&](FakeFood* f) { return f->FoodId() == id; });
        if (it != pooled.end()) {
            food = *it;
            pooled.erase(it);
            food->gameObject()->SetParent(parent);
        } else {
            auto* obj = engine::GameObject::Create("Food" + std::to_string(id), parent);
            food = obj->AddComponent<FakeFood>();
            food->pool = this;
            food->foodBase.foodId = id;
            food->foodBase.ingredientIds = {id};
            ++made;
        }
        // Done for new and reused dishes alike, since a reused one still has the place, last tap
        // and inactive state it was disposed with.
        food->transform().localPosition = {};
        food->clickTimeStamp = -1000;  // a dish handed out has not been tapped
        food->gameObject()->SetActive(true);
        return food;
    }
    // The cast holds because the pool's dishes are all made as FakeFood. Dispose of a dish once
    // only: repeats are not filtered, and an entry listed twice could be handed out twice.
    void DisposeFood(jambry::Food* f) override { pooled.push_back(static_cast<FakeFood*>(f)); }
    // With 7 in merges, the ids {1, 2, 4} give 7; a sum that is not listed gives 0, so 0 cannot
    // serve as a dish id.
    int GetMergeFoodId(const std::vector<int>& ids) const override {
        int sum = 0;
        for (int i : ids) sum += i;
        return merges.count(sum) ? sum : 0;
    }
};

// Adds id to the ingredients and asks for the dish of that sum: {1, 2} with 4 becomes dish 7. An
// unknown merge returns null and leaves this dish as it was. Otherwise the new dish is spawned
// under the same parent before this one is disposed of. An id in merges must stay out of missing,
// as the new dish is used unchecked.
inline jambry::Food* FakeFood::MergeFood(int id) {
    auto ids = IngredientIds();
    ids.push_back(id);
    int merged = pool->GetMergeFoodId(ids);
    if (!merged) return nullptr;
    auto* next = static_cast<FakeFood*>(pool->SpawnFoodById(merged, gameObject()->parent()));
    next->foodBase.ingredientIds = ids;
    DisposeFood();
    return next;
}

// Returns true when the dish has left the station, served or thrown, and false when it stays. An
// order is tried first, so a wanted dish goes on a single tap.
inline bool FakeFood::OnClick() {
    auto* customers = jambry::FindLevelService<jambry::ICustomerService>();
    if (customers && customers->CheckFood(FoodId())) {
        customers->ServeFood(this);
        DisposeFood();
        return true;
    }
    const float now = static_cast<float>(engine::Time::time());
    // Taps at 10.0 and 10.3 s are 0.3 s apart and throw the dish; a second tap at 10.6 s counts as
    // a first one again.
    if (now - clickTimeStamp < 0.5f) {
        clickTimeStamp = now;
        if (auto* bin = engine::FindObjectOfType<jambry::TrashBinController>()) bin->TossTrash(FoodId());
        DisposeFood();
        return true;
    }
    clickTimeStamp = now;
    PlayAnimation("FoodAppear");
    return false;
}

// Hides the dish but does not destroy it, so pointers to it stay valid and the pool can show it
// again.
inline void FakeFood::DisposeFood() {
    gameObject()->SetActive(false);
    pool->DisposeFood(this);
}

// A message-bus listener that keeps what it heard.
class Recorder : public jambry::IMessageHandle {
public:
    // Copies, so they can still be read after the sender is done with the message.
    std::vector<jambry::Message> heard;
    void Handle(const jambry::Message& m) override { heard.push_back(m); }
};

class KitchenTest : public testsupport::EngineTest {
protected:
    static constexpr int kChapter = 1;

    KitchenTest() {
        // The data path and preferences are set before the services are created, and stored keys
        // are wiped so nothing from another test is read.
        engine::Files::SetDataPath(data.str());
        engine::PlayerPrefs::Open(data.str());
        engine::PlayerPrefs::DeleteAll();
        auto* services = engine::GameObject::Create("Services");
        bus = services->AddComponent<jambry::MessageManager>();
        levels = services->AddComponent<jambry::LevelDataController>();
        dc = services->AddComponent<jambry::DataController>();
        audio = services->AddComponent<jambry::AudioController>();
        jambry::RestaurantData r;
        r.id = kChapter;
        r.levelProgressLock = {10};
        // The three values differ from place to place, so a result shows which entry was used: a
        // work time of 4 can only be the second.
        for (int id : {100, 101, 102, 200, 300}) {
            jambry::MachineData m;
            m.id = id;
            m.workTimes = {5, 4, 3};
            m.machineCounts = {1, 2, 3};
            r.machines.push_back(m);
        }
        // Ids are powers of two, so each set of different ingredients has its own sum (1+2 is 3,
        // 1+4 is 5) and the pool can tell merges apart. Ingredient 16 has unlock 9, above the
        // current level's id of 1.
        for (auto [id, unlock] : std::vector<std::pair<int, int>>{{1, 1}, {2, 1}, {4, 1}, {8, 1}, {16, 9}}) {
            jambry::IngredientData i;
            i.id = id;
            i.unlock = unlock;
            i.golds = {5, 6, 7};
            r.ingredients.push_back(i);
        }
        dc->restaurantDatas = {r};
        dc->currentChapter = kChapter;
        jambry::LevelData level;
        level.chapter = kChapter;
        level.id = 1;
        level.conditionType = {0, 0, 0};
        levels->currentLevel = level;

        auto* level1 = engine::GameObject::Create("Level");
        pool = level1->AddComponent<FakePool>();
        customers = level1->AddComponent<FakeCustomers>();
        hooks = level1->AddComponent<FakeLevel>();
        auto* binObj = engine::GameObject::Create("TrashBin");
        // Away from the origin, where MakeStation puts a station by default, so the two do not
        // overlap.
        binObj->transform().localPosition = {5, -3, 0};
        bin = binObj->AddComponent<jambry::TrashBinController>();
        engine::GameObject::Create("CanvasWorld");
    }

    // Fills all three slots with one type. It needs a current level, which the constructor sets.
    void SetCondition(int type) { levels->currentLevel->conditionType = {type, type, type}; }
    void Activate(jambry::ItemType t) { levels->AddItem(jambry::ItemId(t)); }

    // A clock template: three dials, each with a fill image.
    static engine::Template ClockTemplate() {
        // Both lists grow together, so one index means the same dial in each. The dials start
        // hidden; one seen active was switched on by the machine.
        return [](engine::GameObject* parent) {
            auto* root = engine::GameObject::Create("Clock", parent);
            auto* clock = root->AddComponent<jambry::MachineClockController>();
            for (int i = 0; i < 3; ++i) {
                auto* dial = engine::GameObject::Create("Dial" + std::to_string(i), root);
                auto* fill = engine::GameObject::Create("Fill", dial);
                clock->clocks.emplace_back(dial);
                clock->clockFillLayers.emplace_back(fill->AddComponent<engine::Image>());
                dial->SetActive(false);
            }
            return root;
        };
    }

    // A station object with a tap area, a skeleton and its wrapper.
    template <class T>
    T* MakeStation(const std::string& name, int foodId, engine::Vec3 at = {}) {
        auto* obj = engine::GameObject::Create(name);
        obj->transform().localPosition = at;
        engine::TapArea::Box(obj, {1, 1});
        obj->AddComponent<engine::SkeletonAnimation>();
        obj->AddComponent<jambry::MachineAnimationController>();
        // Added last, so the tap area, skeleton and wrapper are there for it to find. The food id
        // follows only after this, though still before a frame runs.
        auto* m = obj->AddComponent<T>();
        m->foodId = foodId;
        // Compiled only for stations that have a clockTemplate member, so the helper serves those
        // without a clock too.
        if constexpr (requires { m->clockTemplate; }) m->clockTemplate = ClockTemplate();
        return m;
    }

    // A person's tap on what c shows, through the hit test, delivered by the next frame.
    ::testing::AssertionResult TapStation(const engine::GameObject* obj) {
        // The frame runs even if the tap missed. The result says whether the tap could be made,
        // not what the station did with it.
        auto tapped = testsupport::TapOn(obj);
        Frames(1);
        return tapped;
    }
    ::testing::AssertionResult TapStation(const engine::Component* c) { return TapStation(c->gameObject()); }

    // Gives an empty name when there is no skeleton, so a comparison fails with a message instead
    // of crashing. Dishes are different: they list their animations in played.
    static std::string Anim(const engine::Component* c) {
        auto* s = c->GetComponent<engine::SkeletonAnimation>();
        return s ? s->CurrentAnimationName() : "";
    }

    // These belong to the game objects made in the constructor; the fixture only points at them
    // and must not delete them.
    jambry::MessageManager* bus = nullptr;
    jambry::LevelDataController* levels = nullptr;
    jambry::DataController* dc = nullptr;
    jambry::AudioController* audio = nullptr;
    FakePool* pool = nullptr;
    FakeCustomers* customers = nullptr;
    FakeLevel* hooks = nullptr;
    jambry::TrashBinController* bin = nullptr;
};

}  // namespace stationtest
