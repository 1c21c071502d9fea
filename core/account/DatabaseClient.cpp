/*
 * Packs a save into a record with its owner's id and time, reads such a record back, and measures
 * how far two saves have got. Both comparisons reduce each save to the same totals, so saves that
 * differ in other fields count as equal.
 */
#include "core/account/DatabaseClient.h"

#include <array>
#include <numeric>

namespace jambry {

namespace {

std::array<long long, 7> Measures(const GameData& g) {
    auto sum = [](const auto& v, auto field) {
        // The 0LL start value makes the running total a long long; a plain 0 would add up in int.
        return std::accumulate(v.begin(), v.end(), 0LL, [field](long long a, const auto& s) { return a + s.*field; });
    };
    return {g.xp,
            g.gold,
            g.ruby,
            sum(g.itemStates, &ItemState::quantity),
            sum(g.levelStates, &LevelState::level),
            sum(g.ingredientStates, &IngredientState::level),
            sum(g.machineStates, &MachineState::level)};
}

}  // namespace

int DatabaseClient::CompareData(const GameData& other) const {
    const auto cloud = Measures(gameData), local = Measures(other);
    bool localAhead = true, cloudAhead = true;
    for (std::size_t i = 0; i < cloud.size(); ++i) {
        localAhead = localAhead && local[i] >= cloud[i];
        cloudAhead = cloudAhead && cloud[i] >= local[i];
    }
    // Equal copies leave both flags true, so this test must come first to give -1. With local at
    // 500 xp and 20 gold against 400 and 90, both flags fall and the result is 0.
    if (localAhead) return -1;
    return cloudAhead ? 1 : 0;
}

bool DatabaseClient::SameProgress(const GameData& other) const { return Measures(gameData) == Measures(other); }

void to_json(engine::Json& j, const DatabaseClient& c) {
    j = engine::Json::object();
    j["ClientID"] = c.ClientID;
    j["DateTime"] = c.DateTime;
    j["GameData"] = engine::ToJson(c.gameData);
}

bool ReadDatabaseClient(const engine::Json& j, DatabaseClient& c) {
    if (!j.is_object() || !j.contains("ClientID") || !j["ClientID"].is_string() ||
        j["ClientID"].get<std::string>().empty() || !j.contains("DateTime") || !j["DateTime"].is_number_integer() ||
        !j.contains("GameData") || !j["GameData"].is_object())
        return false;
    // Filled apart from c, so a GameData that fails to parse leaves the caller's record as it was.
    DatabaseClient read;
    read.ClientID = j["ClientID"].get<std::string>();
    read.DateTime = j["DateTime"].get<std::int64_t>();
    if (!engine::FromJson(j["GameData"], read.gameData)) return false;
    c = std::move(read);
    return true;
}

}  // namespace jambry
