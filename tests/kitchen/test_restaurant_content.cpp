// The built-in restaurants as a whole: every configured restaurant has its kitchen and every level
// of its numbering, each dish is the sum of its ingredients, and every dish a level can order can be
// made in that kitchen with what is open at that level.
#include "core/AchivementController.h"
#include "core/DataController.h"
#include "core/LevelData.h"
#include "core/LevelDataController.h"
#include "core/TextParse.h"
#include "engine/Localization.h"
#include "engine/ui/Image.h"
#include "kitchen/GameController.h"
#include "kitchen/GoalsTarget.h"
#include "engine/Assets.h"
#include "engine/Json.h"
#include "kitchen/LevelSeams.h"
#include "kitchen/scene/RestaurantLayout.h"
#include "kitchen/scene/StationKinds.h"
#include "tests/kitchen/SceneFixture.h"
#include "tests/support/kitchen/AutoPlayer.h"

#include <cmath>
#include <map>
#include <set>
#include <sstream>

using namespace jambry;

namespace {

using RestaurantContent = scenetest::SceneTest;

std::vector<int> Digits(const std::string& wave) {
    std::vector<int> out;
    for (char c : wave)
        if (c >= '1' && c <= '9') out.push_back(c - '0');
    return out;
}

// What the kitchen offers at a level of a player who has played nothing further.
struct Kitchen {
    const RestaurantData& record;
    const RestaurantLayout& layout;

    bool IngredientOpen(int id, int level) const {
        auto* i = record.GetIngredient(id);
        return i && i->IsUnlocked(level);
    }
    bool StationOpen(int id, int level) const {
        auto* m = record.GetMachine(id);
        return m && m->IsUnlocked(level);
    }
    // A station of the kitchen makes the ingredient, or a topping tray adds it.
    bool Provided(int ingredient, int level) const {
        for (const auto& s : layout.stations)
            if (s.foodId == ingredient && StationOpen(s.id, level)) return true;
        for (const auto& t : layout.toppings)
            if (t.foodId == ingredient) return true;
        return false;
    }
    // The dishes customers can order at the level, by type (the number of ingredients).
    std::map<int, std::vector<const LayoutDish*>> Orderable(int level) const {
        std::map<int, std::vector<const LayoutDish*>> out;
        for (const auto& d : layout.dishes) {
            if (!d.orderable) continue;
            bool open = true;
            for (int i : d.ingredientIds) open = open && IngredientOpen(i, level);
            if (open) out[static_cast<int>(d.ingredientIds.size())].push_back(&d);
        }
        return out;
    }
};

}  // namespace

TEST_F(RestaurantContent, EveryRestaurantHasItsKitchenAndEveryLevelOfItsNumbering) {
    ASSERT_EQ(dc->restaurantDatas.size(), 14u);
    EXPECT_FALSE(dc->GetRestaurantById(15));  // further restaurants are still to come
    std::map<int, int> ingredientOwner;        // ingredient ids are kept in the save across restaurants
    std::set<std::string> kinds, layoutKinds, plateKinds;
    std::map<int, std::string> stationById;
    bool saucers = false;
    // The start-up reads the keys from the key table: it must say every level's own key
    // (tools/gen_levels.py --keys-only rebuilds it).
    const auto keyTable = LevelDataController::ReadKeyTable();
    std::set<int> tabled;
    for (size_t c = 0; c < keyTable.size(); ++c)
        if (!keyTable[c].empty()) tabled.insert(static_cast<int>(c));
    for (const auto& r : dc->restaurantDatas) {
        SCOPED_TRACE("restaurant " + std::to_string(r.id));
        const int levels = DataController::countLevelChap[static_cast<size_t>(r.id)];
        EXPECT_EQ(dc->GetTotalLevelsPerRestaurant(r.id), levels);
        EXPECT_EQ(r.sceneName, "Restaurant" + std::to_string(r.id));
        for (const auto& i : r.ingredients) {
            auto [it, fresh] = ingredientOwner.emplace(i.id, r.id);
            EXPECT_TRUE(fresh) << "ingredient " << i.id << " also in restaurant " << it->second;
        }
        std::string error;
        auto layout = RestaurantLayout::Load(r.sceneName, &error);
        ASSERT_TRUE(layout) << error;  // the dish-id rule and the references are checked by Load
        EXPECT_EQ(layout->CheckAgainst(r), "");
        for (const auto& s : layout->stations) {
            kinds.insert(s.kind);
            stationById[s.id] = s.kind;
        }
        for (const auto& p : layout->plates) plateKinds.insert(p.kind);
        for (const auto& l : layout->layouts) {
            layoutKinds.insert(l.kind);
            saucers = saucers || (l.kind == "PlateLevelController" && l.id == 1000 && r.GetMachine(120));
        }
        Kitchen kitchen{r, *layout};

        for (int id = 1; id <= levels; ++id) {
            auto text = engine::Assets::Text("LevelsData/level_" + std::to_string(r.id) + "_" + std::to_string(id));
            ASSERT_TRUE(text) << "level " << id;
            LevelData level;
            ASSERT_TRUE(engine::FromJsonText(*text, level)) << "level " << id;
            EXPECT_EQ(level.chapter, r.id);
            EXPECT_EQ(level.id, id);
            if (static_cast<size_t>(r.id) < keyTable.size() && static_cast<size_t>(id) <= keyTable[r.id].size()) {
                EXPECT_EQ(keyTable[r.id][static_cast<size_t>(id) - 1], level.key) << "level " << id << " in the key table";
            }
            const auto orderable = kitchen.Orderable(id);
            ASSERT_GE(level.waves.size(), 3u) << "level " << id;
            for (size_t tier = 0; tier < 3; ++tier) {
                for (int type : Digits(level.waves[tier]))
                    EXPECT_TRUE(orderable.count(type)) << "level " << id << " tier " << tier << " orders a dish of "
                                                       << type << " ingredients that is not open";
                // The percentages name dishes of the kitchen.
                std::stringstream entries(level.foodSpawnPercents[tier]);
                for (std::string entry; std::getline(entries, entry, '-');) {
                    if (auto cut = entry.find('_'); cut != std::string::npos) {
                        EXPECT_TRUE(layout->Dish(std::stoi(entry.substr(0, cut)))) << "level " << id << ": " << entry;
                    }
                }
            }
            for (const auto& [type, dishes] : orderable)
                for (const auto* d : dishes)
                    for (int i : d->ingredientIds)
                        EXPECT_TRUE(kitchen.Provided(i, id))
                            << "level " << id << ": dish " << d->foodId << " needs " << i << ", which nothing makes";
        }
        EXPECT_FALSE(engine::Assets::Exists("LevelsData/level_" + std::to_string(r.id) + "_" + std::to_string(levels + 1)));
        EXPECT_EQ(static_cast<size_t>(r.id) < keyTable.size() ? keyTable[r.id].size() : 0u, static_cast<size_t>(levels))
            << "the key table's row";
        tabled.erase(r.id);
    }
    EXPECT_TRUE(tabled.empty()) << "the key table has a row for chapter " << (tabled.empty() ? 0 : *tabled.begin())
                                << ", which no restaurant has";
    // Every station kind is cooked with somewhere, every plate kind and every layout component is
    // used, and the stations that behave by their id are there: the lobster pot with its extra pan
    // (410) and the coffee machine (120) whose saucers (plates of machine 1000) follow its level.
    for (const auto& kind : StationKinds::Names()) EXPECT_TRUE(kinds.count(kind)) << kind;
    for (const char* kind : {"ServePlateController", "YakitoriServePlateController", "PizzaPlate", "OrangePlate",
                             "AsparagusIngredientPlate"})
        EXPECT_TRUE(plateKinds.count(kind)) << kind;
    EXPECT_EQ(stationById[410], "LobsterMachine");
    EXPECT_EQ(stationById[120], "WaterMachine");
    EXPECT_TRUE(saucers) << "no plates follow station 120";
    for (const char* kind : {"MultiMisoMachine", "PlateLevelController", "PlateSpriteController", "AlignPlatePosition",
                             "LoMachineController", "GrillMachineController", "CrepeMachineSpriteController",
                             "CroissantMachineSpriteController", "OrangeJuiceMachine"})
        EXPECT_TRUE(layoutKinds.count(kind)) << kind;
}

// Everything a player taps in a kitchen lies on the 1080-unit-wide screen (5.4 world units either
// side of the camera), whole: a plate or station past the edge is cut off and half its tap area gone.
TEST_F(RestaurantContent, EveryStationPlateAndTrayLiesWithinTheScreen) {
    constexpr float kHalfWidth = 5.4f;
    for (const auto& r : dc->restaurantDatas) {
        std::string error;
        auto layout = RestaurantLayout::Load(r.sceneName, &error);
        ASSERT_TRUE(layout) << r.sceneName << ": " << error;
        auto check = [&](const std::string& name, const std::vector<float>& position, float width, float originX) {
            ASSERT_FALSE(position.empty()) << r.sceneName << "/" << name;
            const float x = position[0] + originX;
            EXPECT_LE(std::abs(x) + width / 2, kHalfWidth + 0.01f)
                << r.sceneName << "/" << name << " at x " << x << ", " << width << " wide";
        };
        for (const auto& s : layout->stations)
            check(s.name, s.position, s.size.empty() ? 0.f : s.size[0], s.origin.empty() ? 0.f : s.origin[0]);
        for (const auto& g : layout->groups) check(g.name, g.position, g.size.empty() ? 0.f : g.size[0], 0);
        for (const auto& p : layout->plates) check(p.name, p.position, 0.9f, 0);
        for (const auto& h : layout->holders) check(h.name, h.position, h.size.empty() ? 0.f : h.size[0], 0);
        for (const auto& t : layout->toppings) check(t.name, t.position, t.size.empty() ? 0.f : t.size[0], 0);
    }
}

TEST_F(RestaurantContent, EveryKitchenBuildsAtItsFirstLevel) {
    for (const auto& r : dc->restaurantDatas) {
        auto* scene = Open(r.id, 1);
        ASSERT_TRUE(scene) << r.id;
        Frames(2);
        EXPECT_FALSE(scene->Find("Canvas/Error")) << r.id;
        EXPECT_TRUE(scene->Find("Kitchen")) << r.id;
    }
}

// The goals card of a level says the level's own rules: for each kind of limit and condition (at the
// first level that has it) the card's text is the one of the icon it shows, the limit's with its
// number, and the top bar shows the same icons.
TEST_F(RestaurantContent, TheGoalsCardSaysEachLevelsOwnLimitAndCondition) {
    std::map<std::pair<char, int>, std::pair<int, int>> firstLevel;  // ('l' or 'c', code) -> chapter, level
    for (const auto& r : dc->restaurantDatas)
        for (int id = 1; id <= DataController::countLevelChap[static_cast<size_t>(r.id)]; ++id) {
            auto text = engine::Assets::Text("LevelsData/level_" + std::to_string(r.id) + "_" + std::to_string(id));
            LevelData level;
            if (!text || !engine::FromJsonText(*text, level)) continue;
            firstLevel.emplace(std::make_pair('l', level.LimitType()), std::make_pair(r.id, id));
            firstLevel.emplace(std::make_pair('c', level.ConditionType()), std::make_pair(r.id, id));
        }
    for (auto key : {std::make_pair('l', 1), std::make_pair('l', 2), std::make_pair('c', 1), std::make_pair('c', 2),
                     std::make_pair('c', 3)}) {
        const auto at = firstLevel.find(key);
        ASSERT_NE(at, firstLevel.end()) << "no level has " << (key.first == 'l' ? "limit " : "condition ") << key.second;
        const auto [chapter, id] = at->second;
        SCOPED_TRACE("level " + std::to_string(chapter) + "-" + std::to_string(id));
        ASSERT_TRUE(Open(chapter, id));
        Frames(2);
        auto* card = engine::FindObjectOfType<GoalsTarget>();
        auto* game = engine::FindObjectOfType<GameController>();
        ASSERT_TRUE(card && game);
        const LevelData& level = card->levelData;
        ASSERT_EQ(key.first == 'l' ? level.LimitType() : level.ConditionType(), key.second);
        const std::string limit = card->limitIcon->sprite;
        EXPECT_EQ(card->limitText->text, TextParse::FormatIndexed(engine::Localization::Get(limit), {std::to_string(level.Limit())}));
        EXPECT_NE(card->limitText->text.find(std::to_string(level.Limit())), std::string::npos) << card->limitText->text;
        EXPECT_EQ(game->limitIcon->GetComponentInChildren<engine::Image>()->sprite, limit);
        if (level.ConditionType() > 0) {
            const std::string condition = card->conditionIcon->sprite;
            EXPECT_EQ(card->conditionText->text, engine::Localization::Get(condition)) << condition;
            EXPECT_NE(card->conditionText->text, condition) << "a condition without a text";
        }
    }
}

// The dishes the achievements count: each is made and ordered in the restaurant of its thousands
// (restaurant 3's ice creams, brownies and drinks among them), and every dish of the first three
// kitchens counts for an achievement of its own restaurant.
TEST_F(RestaurantContent, EveryAchievementDishIsServedInItsRestaurant) {
    std::map<int, AchivementID> counted;
    for (int food = 0; food < 100000; ++food)
        if (auto a = AchivementController::DishAchivement(food)) counted[food] = *a;
    ASSERT_FALSE(counted.empty());
    const std::map<int, std::set<AchivementID>> ofRestaurant{
        {1, {AchivementID::Achivement_1, AchivementID::Achivement_3}},
        {2, {AchivementID::Achivement_4, AchivementID::Achivement_5, AchivementID::Achivement_6, AchivementID::Achivement_7}},
        {3, {AchivementID::Achivement_8, AchivementID::Achivement_9, AchivementID::Achivement_10}},
    };
    for (const auto& [chapter, achievements] : ofRestaurant) {
        SCOPED_TRACE("restaurant " + std::to_string(chapter));
        const auto* r = dc->GetRestaurantById(chapter);
        ASSERT_TRUE(r);
        auto layout = RestaurantLayout::Load(r->sceneName);
        ASSERT_TRUE(layout);
        Kitchen kitchen{*r, *layout};
        const int levels = r->levelProgressLock.back();
        std::set<int> orderable;
        for (const auto& [type, dishes] : kitchen.Orderable(levels))
            for (const auto* d : dishes) orderable.insert(d->foodId);
        for (const auto& [food, a] : counted)
            if (food / 1000 == chapter) {
                EXPECT_TRUE(orderable.count(food)) << "dish " << food << " is not ordered in its kitchen";
            }
        for (int food : orderable) {
            auto it = counted.find(food);
            EXPECT_TRUE(it != counted.end() && achievements.count(it->second)) << "dish " << food << " counts for nothing";
        }
    }
}

// Restaurant 3's three achievement lines count as a level there is played (the served dishes go
// to the achievements as the rewards module links them).
TEST_F(RestaurantContent, RestaurantThreeCountsItsAchievementsWhenPlayed) {
    LevelSeams::Get().onServeFood = [](int foodId) {
        if (auto* a = AchivementController::Instance.get()) a->OnServeFood(foodId);
    };
    for (int id = 1; id <= 30; ++id) dc->SetLevelState(3, id, 1);
    for (int item : {100100, 100200, 100300}) dc->ClaimFree(item);
    ASSERT_TRUE(Open(3, 31));
    testsupport::AutoPlayer player;
    ASSERT_TRUE(player.PlayLevel(world(), 900));
    auto* achievements = AchivementController::Instance.get();
    ASSERT_TRUE(achievements);
    for (auto a : {AchivementID::Achivement_8, AchivementID::Achivement_9, AchivementID::Achivement_10})
        EXPECT_GT(achievements->GetCurrentAchivementValue(a), 0) << static_cast<int>(a);
    LevelSeams::Get().onServeFood = nullptr;
}
