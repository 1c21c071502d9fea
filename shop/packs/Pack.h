#pragma once
// One record of the pack table: what a store product grants.
#include <string>
#include <vector>

namespace jambry {

struct Pack {
    std::string id;                 // store product id
    float price = 0;                // in the store's price unit; added to the purchase value
    float lifeTime = 0;             // seconds a timed offer of this product stays on sale
    int rubyAmount = 0;
    int unlimitedEnergyTime = 0;    // minutes
    std::vector<int> itemIds;       // ItemType values
    std::vector<int> itemAmounts;   // parallel to itemIds; read over the common length
};

}  // namespace jambry
