#pragma once
// The orders of one wave: from the wave string (customers separated by "_", one digit per dish,
// the digit the dish's size 1 to 4, one to three dishes per customer) and the spawn-percentage
// string ("id_percent" entries separated by "-", shares within a size), a bag of dishes in the
// planned proportions, handed out at random to one array of dish ids per customer.
//
// Level texts come from the remote configuration, so they are checked here: characters other
// than the digits 1 to 4 are dropped, an order longer than three dishes is cut to three, an empty
// order is skipped, an entry that does not parse is ignored and a percentage is bounded to 0..100,
// each with a warning; a dish that no orderable dish can fill is left out of its order.
#include <cstddef>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace jambry {

class OrderFactory {
public:
    static constexpr int MaxDishesPerOrder = 3;
    // The orderable dish ids of a size, in template order.
    using ProductsByType = std::function<std::vector<int>(int type)>;

    // From the scene's ProductFactory and the current level.
    OrderFactory(const std::string& wave, const std::string& spawnPercent, bool isTut);
    // With an explicit dish source; firstTutorialLevel: the tutorial of chapter 1, level 13.
    OrderFactory(const std::string& wave, const std::string& spawnPercent, bool isTut, ProductsByType products,
                 bool firstTutorialLevel);

    std::vector<int> dishs;
    std::vector<bool> dishsState;
    std::vector<std::vector<int>> orders;

    // Draws a dish of this size from the bag, uniformly among the ids that still have an entry;
    // none when no entry of the size is left.
    std::optional<int> GetFoodIdByType(int type);
    bool IsThisIdAvailable(int foodId) const;

    // Warnings about one wave's orders beyond this many are summed up in one line.
    static constexpr int kMaxOrderWarnings = 10;

private:
    void Build(const std::string& wave, const std::string& spawnPercent, bool isTut, bool firstTutorialLevel);
    // GetFoodIdByType over ids, the orderable dishes of that size.
    std::optional<int> Draw(int type, const std::vector<int>& ids);
    // The unused entries of each dish id, lowest position last; rebuilt when the bag changes size.
    void Index() const;
    ProductsByType products_;
    mutable std::map<int, std::vector<std::size_t>> free_;
    mutable std::size_t indexedSize_ = 0;
    mutable bool indexed_ = false;
};

}  // namespace jambry
