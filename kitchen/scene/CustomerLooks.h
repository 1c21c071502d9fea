#pragma once
// The customer looks of the game (the definitions of CustomerDefinitions) with the builder of each
// look's customer object (a picture, the skeleton with the customer animations,
// CustomerAnimationController and CustomerController).
#include "core/CustomerScriptable.h"

#include <vector>

namespace jambry {

class DataController;

class CustomerLooks {
public:
    // The definitions of the asset, each with its builder.
    static std::vector<CustomerScriptable> Load();
    // Gives the data controller's looks their builders, loading the looks when it has none yet;
    // true when it loaded them (the customer records are then rebuilt from them).
    static bool Fill(DataController& data);
    // The builder of one look's customer object.
    static engine::Template MakeTemplate(const CustomerScriptable& look);
};

}  // namespace jambry
