#pragma once
// Ids of stations and ingredients upgraded or newly available since the last level.
#include "engine/Json.h"

#include <vector>

namespace jambry {

struct DataUpgrade {
    std::vector<int> listUpgrade;

    void AddListUpgrade(int id) { listUpgrade.push_back(id); }
    void ResetData() { listUpgrade.clear(); }
};
JAMBRY_JSON_RECORD(DataUpgrade, listUpgrade)

}  // namespace jambry
