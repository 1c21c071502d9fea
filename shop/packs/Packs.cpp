/*
 * Turns the JSON pack table into Pack records and answers questions about one product by its id.
 * Parse checks the document's shape once, then reads each record through Field and IntArray, whose
 * nullopt makes Parse drop that record and go on with the next. The getters all go through
 * GetPackById and give zero or an empty list for an id it does not find.
 */
#include "shop/packs/Packs.h"

#include "engine/Json.h"
#include "engine/Log.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace jambry {

namespace {

// A number field as a value in [0, limit]; nullopt when present but not such a number.
template <class T>
std::optional<T> Field(const engine::Json& j, const char* key) {
    auto it = j.find(key);
    // A missing or null field counts as zero, so a record need only list what it grants.
    if (it == j.end() || it->is_null()) return T{};
    if (!it->is_number()) return std::nullopt;
    double v = it->get<double>();
    // The range is tested on the double, before the cast, because casting a value that does not
    // fit an int is undefined. An int field drops its fraction: 2.9 becomes 2.
    if (!std::isfinite(v) || v < 0 || v > static_cast<double>(std::numeric_limits<int>::max())) return std::nullopt;
    return static_cast<T>(v);
}

// One bad element rejects the whole array. Skipping it would shift the later entries against the
// parallel array and pair items with the wrong amounts.
std::optional<std::vector<int>> IntArray(const engine::Json& j, const char* key) {
    std::vector<int> out;
    auto it = j.find(key);
    if (it == j.end() || it->is_null()) return out;
    if (!it->is_array()) return std::nullopt;
    for (const auto& v : *it) {
        if (!v.is_number_integer()) return std::nullopt;
        auto n = v.get<long long>();
        if (n < 0 || n > std::numeric_limits<int>::max()) return std::nullopt;
        out.push_back(static_cast<int>(n));
    }
    return out;
}

}  // namespace

std::optional<Packs> Packs::Parse(const std::string& json) {
    auto parsed = engine::JsonParse(json);
    if (!parsed || !parsed->is_object() || !parsed->contains("packs") || !(*parsed)["packs"].is_array()) {
        engine::Log::Error("Pack table: not an object with the array \"packs\"");
        return std::nullopt;
    }
    Packs out;
    for (const auto& j : (*parsed)["packs"]) {
        Pack p;
        auto id = j.is_object() ? j.find("id") : j.end();
        if (!j.is_object() || id == j.end() || !id->is_string() || id->get<std::string>().empty()) {
            engine::Log::Warning("Pack table: a record without an id is left out");
            continue;
        }
        p.id = id->get<std::string>();
        auto price = Field<float>(j, "price");
        auto life = Field<float>(j, "lifeTime");
        auto ruby = Field<int>(j, "rubyAmount");
        auto energy = Field<int>(j, "unlimitedEnergyTime");
        auto ids = IntArray(j, "itemIds");
        auto amounts = IntArray(j, "itemAmounts");
        if (!price || !life || !ruby || !energy || !ids || !amounts) {
            engine::Log::Warning("Pack table: record \"{}\" left out (a negative, too large or non-number field)", p.id);
            continue;
        }
        p.price = *price;
        p.lifeTime = *life;
        p.rubyAmount = *ruby;
        p.unlimitedEnergyTime = *energy;
        p.itemIds = std::move(*ids);
        p.itemAmounts = std::move(*amounts);
        // Items and amounts pair up by index, so the longer list loses its tail: three ids with
        // two amounts keep two pairs.
        std::size_t n = std::min(p.itemIds.size(), p.itemAmounts.size());
        p.itemIds.resize(n);
        p.itemAmounts.resize(n);
        out.packs.push_back(std::move(p));
    }
    return out;
}

// The pointer leads into the packs vector, so it is good only until that vector is changed or
// destroyed.
const Pack* Packs::GetPackById(const std::string& id) const {
    for (const auto& p : packs)
        if (p.id == id) return &p;
    return nullptr;
}

float Packs::GetPackPrice(const std::string& id) const {
    auto* p = GetPackById(id);
    return p ? p->price : 0.f;
}
float Packs::GetPackLifeTime(const std::string& id) const {
    auto* p = GetPackById(id);
    return p ? p->lifeTime : 0.f;
}
int Packs::GetPackRubyAmount(const std::string& id) const {
    auto* p = GetPackById(id);
    return p ? p->rubyAmount : 0;
}
int Packs::GetPackUnlimitedEnergyTime(const std::string& id) const {
    auto* p = GetPackById(id);
    return p ? p->unlimitedEnergyTime : 0;
}
std::vector<int> Packs::GetPackItemIds(const std::string& id) const {
    auto* p = GetPackById(id);
    return p ? p->itemIds : std::vector<int>{};
}
std::vector<int> Packs::GetPackItemAmounts(const std::string& id) const {
    auto* p = GetPackById(id);
    return p ? p->itemAmounts : std::vector<int>{};
}

}  // namespace jambry
