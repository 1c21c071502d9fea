// A person tells things apart by their pictures: on no screen do two different things look the
// same. A thing is what a picture's name stands for, its level and cooking-state variants
// included ("topping_11_lv1" is "topping_11", "food_103_ready" is "food_103"), so one thing shown
// many times (a coin in every row) or in two states is fine; two things are faulted when their
// picture files are byte for byte the same. Lists whose rows stand for a thing of their own (the
// shop's boosters, the upgrade tiles, the level's booster slots, the event-restaurant buttons) are
// checked by the row's thing: two rows of different things with the same picture file are a fault,
// whatever the pictures are called (a shared "locked" plate included). Each kitchen is checked from
// its layout and its restaurant's record: its dishes, ingredient trays, toppings, stations and the
// upgrade tiles of its ingredients and stations.
#include "core/RestaurantData.h"
#include "engine/Json.h"
#include "engine/Assets.h"
#include "engine/GameObject.h"
#include "engine/RenderList.h"
#include "engine/World.h"
#include "engine/ui/Image.h"
#include "hub/MainMenuController.h"
#include "hub/boosters/ItemBtnController.h"
#include "hub/upgrades/UpgradeItemBtn.h"
#include "hub/upgrades/UpgradePanelsBuilder.h"
#include "kitchen/boosters/GamePlayItemBtn.h"
#include "kitchen/scene/RestaurantLayout.h"
#include "shop/panel/ShopBuilder.h"
#include "shop/panel/ShopItemBtnController.h"
#include "tests/support/Sanitizer.h"
#include "tests/support/app/ScreenStates.h"

#include <gtest/gtest.h>

#include <cctype>
#include <filesystem>
#include <map>
#include <optional>
#include <regex>
#include <set>
#include <string>
#include <vector>

namespace {

using testsupport::ScreenState;
using testsupport::ScreenStates;

// The picture file's text, nullopt when the name has no picture (the sprite coverage tests see to those).
std::optional<std::string> PictureFile(const std::string& sprite) {
    auto text = engine::Assets::Text("Sprites/" + sprite + ".svg");
    if (!text) return std::nullopt;
    return *text;
}

// The thing a picture's name stands for: the name without its level and cooking-state suffixes.
std::string Thing(const std::string& sprite) {
    static const std::regex suffix(R"((_lv\d+|_(raw|cooking|ready|warning|burned))+$)");
    return std::regex_replace(sprite, suffix, "");
}

// Things (a name for each) drawn with pictures (sprite names); lists each pair of different things
// whose picture files are the same.
class Pictures {
public:
    void Add(const std::string& thing, const std::string& sprite) {
        if (sprite.empty()) return;
        auto file = PictureFile(sprite);
        if (!file) return;
        auto& seen = byFile_[*file];
        seen.insert(thing + " (" + sprite + ")");
        things_[*file].insert(thing);
    }
    std::vector<std::string> Faults() const {
        std::vector<std::string> out;
        for (const auto& [file, things] : things_)
            if (things.size() > 1) {
                std::string line = "the same picture for different things:";
                for (const auto& s : byFile_.at(file)) line += " " + s;
                out.push_back(line);
            }
        return out;
    }

private:
    std::map<std::string, std::set<std::string>> byFile_, things_;
};

std::string SpriteOf(const engine::Image* image) { return image ? image->sprite : std::string(); }
std::string SpriteOf(const engine::GameObject* obj) {
    return obj ? SpriteOf(obj->GetComponent<engine::Image>()) : std::string();
}

// The rows of the lists on the screen that stand for things of their own, by thing.
Pictures ListRows(engine::World& world) {
    Pictures rows;
    for (auto* b : world.FindObjectsOfType<jambry::ShopItemBtnController>())
        rows.Add("shop booster " + std::to_string(b->itemId), SpriteOf(b->itemIcon.get()));
    for (auto* b : world.FindObjectsOfType<jambry::UpgradeItemBtn>())
        rows.Add("upgrade tile " + std::to_string(b->itemId), SpriteOf(b->itemImage.get()));
    for (auto* b : world.FindObjectsOfType<jambry::ItemBtnController>())
        rows.Add("booster slot " + std::to_string(b->itemId), SpriteOf(b->gameObject()->Find("Icon")));
    for (auto* b : world.FindObjectsOfType<jambry::GamePlayItemBtn>())
        rows.Add("level booster " + std::to_string(b->itemId), SpriteOf(b->boosterImage.get()));
    for (auto* menu : world.FindObjectsOfType<jambry::MainMenuController>())
        for (const auto& btn : menu->eventBtns)
            if (auto* obj = btn.get(); obj && obj->activeInHierarchy()) rows.Add(obj->name(), SpriteOf(obj));
    return rows;
}

// Every picture the screen draws, by the thing its name stands for.
Pictures Drawn(engine::World& world) {
    Pictures drawn;
    for (const auto& d : engine::RenderList::Current(world))
        if (!d.sprite.empty() && engine::RenderList::Visible(d)) drawn.Add(Thing(d.sprite), d.sprite);
    return drawn;
}

class DistinctPicturesScreens : public ::testing::TestWithParam<ScreenState> {};

TEST_P(DistinctPicturesScreens, NoTwoThingsShareAPicture) {
    const ScreenState& s = GetParam();
    std::vector<std::string> faults;
    const std::string why = ScreenStates::Visit(s, [&] {
        auto& world = engine::World::Current();
        for (const auto& f : Drawn(world).Faults()) faults.push_back(f);
        for (const auto& f : ListRows(world).Faults()) faults.push_back(f);
    });
    ASSERT_EQ(why, "");
    for (const auto& f : faults) ADD_FAILURE() << s.name << ": " << f;
}

// Under the sanitizer, a quarter of the states: the tap audit reaches and looks through every one there.
INSTANTIATE_TEST_SUITE_P(Screens, DistinctPicturesScreens, ::testing::ValuesIn(testsupport::SanitizerShare(ScreenStates::All(), 0, 4)),
                         testsupport::ScreenStateTestName());

// The shop's booster list, each booster both as it is for sale and while it is still locked.
TEST(DistinctPictures, EveryShopBoosterLooksItsOwnLockedOrNot) {
    Pictures forSale, locked;
    for (int id : {100000, 100100, 100200, 100300, 101000, 102000, 110000, 120000, 130000}) {
        const std::string sprite = jambry::ShopBuilder::ItemSprite(id);
        EXPECT_TRUE(PictureFile(sprite)) << id << ": " << sprite << " has no picture";
        forSale.Add(std::to_string(id), sprite);
        locked.Add(std::to_string(id), jambry::ShopBuilder::LockedItemSprite(id));
    }
    for (const auto& f : forSale.Faults()) ADD_FAILURE() << "for sale: " << f;
    for (const auto& f : locked.Faults()) ADD_FAILURE() << "locked: " << f;
}

// The kitchens: every restaurant scene's layout with its restaurant's record.
std::vector<std::string> KitchenScenes() {
    std::vector<std::string> out;
    for (const auto& name : engine::Assets::List("Scenes"))
        if (name.rfind("Restaurant", 0) == 0) out.push_back(name);
    return out;
}

class DistinctPicturesKitchens : public ::testing::TestWithParam<std::string> {};

TEST_P(DistinctPicturesKitchens, DishesIngredientsAndStationsEachLookTheirOwn) {
    std::string error;
    const auto layout = jambry::RestaurantLayout::Load(GetParam(), &error);
    ASSERT_TRUE(layout) << error;
    Pictures kitchen;  // what the kitchen shows at once
    for (const auto& d : layout->dishes)
        if (d.orderable) kitchen.Add("dish " + std::to_string(d.foodId), d.sprite.empty() ? "dish_" + std::to_string(d.foodId) : d.sprite);
    for (const auto& h : layout->holders) kitchen.Add("ingredient " + std::to_string(h.id), "ingredient_" + std::to_string(h.id));
    for (const auto& t : layout->toppings) kitchen.Add("topping " + std::to_string(t.foodId), "topping_" + std::to_string(t.foodId));
    // Units of one station share its picture: the picture's name is the station.
    for (const auto& st : layout->stations)
        if (!st.sprite.empty()) kitchen.Add("station " + st.sprite, st.sprite + "_lv1");
    for (const auto& f : kitchen.Faults()) ADD_FAILURE() << GetParam() << " kitchen: " << f;

    // The restaurant's upgrade tiles, one tab at a time, at each level.
    const auto text = engine::Assets::Text("RestaurantsData/res_config_" + std::to_string(layout->restaurant));
    ASSERT_TRUE(text) << "no record of restaurant " << layout->restaurant;
    jambry::RestaurantData parsed;
    ASSERT_TRUE(engine::FromJsonText(*text, parsed));
    const auto* record = &parsed;
    Pictures ingredients;
    for (const auto& i : record->ingredients)
        ingredients.Add(i.ingredientName, jambry::UpgradePanelsBuilder::IngredientSprites(i.ingredientName, i.id).front());
    for (const auto& f : ingredients.Faults()) ADD_FAILURE() << GetParam() << " ingredient tab: " << f;
    for (int level = 0; level < 3; ++level) {
        Pictures machines;
        for (const auto& m : record->machines)
            machines.Add(m.machineName, jambry::UpgradePanelsBuilder::MachineSprites(m.machineName)[static_cast<size_t>(level)]);
        for (const auto& f : machines.Faults()) ADD_FAILURE() << GetParam() << " station tab, level " << level + 1 << ": " << f;
    }
}

INSTANTIATE_TEST_SUITE_P(Kitchens, DistinctPicturesKitchens, ::testing::ValuesIn(KitchenScenes()),
                         [](const ::testing::TestParamInfo<std::string>& info) { return info.param; });

}  // namespace
