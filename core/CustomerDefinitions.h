#pragma once
// The customer definitions of the game, read from the built-in "Customers/customers": each look's
// id, name, shop icon, skeleton, price, height and scale. Game configuration: loaded with the other
// built-in records before the save, whose customer records are rebuilt from them. The builder of a
// look's customer object is level play's to add.
#include "core/CustomerScriptable.h"

#include <vector>

namespace jambry {

class CustomerDefinitions {
public:
    // The definitions of the asset, without builders; entries with an id of 0 or less, or a
    // repeated id, are skipped with a warning. Empty (with an error) when the asset is missing or
    // unreadable.
    static std::vector<CustomerScriptable> Load();
};

}  // namespace jambry
