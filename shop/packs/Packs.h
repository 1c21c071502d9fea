#pragma once
// The pack table document {"packs":[Pack...]}; lookups take the first record with the exact id.
#include "shop/packs/Pack.h"

#include <optional>
#include <string>
#include <vector>

namespace jambry {

struct Packs {
    std::vector<Pack> packs;

    // nullopt (one log line) for a document that is not a pack table; records with negative
    // amounts, a bad price or no id are left out with one log line each.
    static std::optional<Packs> Parse(const std::string& json);

    const Pack* GetPackById(const std::string& id) const;
    float GetPackPrice(const std::string& id) const;
    float GetPackLifeTime(const std::string& id) const;
    int GetPackRubyAmount(const std::string& id) const;
    int GetPackUnlimitedEnergyTime(const std::string& id) const;
    // The item arrays cut to their common length; empty when the id is absent.
    std::vector<int> GetPackItemIds(const std::string& id) const;
    std::vector<int> GetPackItemAmounts(const std::string& id) const;
};

}  // namespace jambry
