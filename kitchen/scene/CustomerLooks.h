#pragma once
// The customer looks of the game, read from "Customers/customers": each look's id, name, shop
// icon, skeleton and price, with the builder of its customer object (a picture, the skeleton with
// the customer animations, CustomerAnimationController and CustomerController).
#include "core/CustomerScriptable.h"

#include <vector>

namespace jambry {

class DataController;

class CustomerLooks {
public:
    // The looks of the asset; entries with an id of 0 or less, or a repeated id, are skipped with
    // a warning. Empty (with an error) when the asset is missing or unreadable.
    static std::vector<CustomerScriptable> Load();
    // Gives the data controller the looks when it has none yet (before it loads the save, which
    // builds the customer records from them).
    static void Fill(DataController& data);
    // The builder of one look's customer object.
    static engine::Template MakeTemplate(const CustomerScriptable& look);
};

}  // namespace jambry
