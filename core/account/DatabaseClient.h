#pragma once
// The cloud copy of the save: the account's user id, the save time of the copy (ticks of the local
// clock, as GameData.SaveTime) and the whole player record, as one JSON record at the path of the
// user id.
#include "core/GameData.h"
#include "engine/Json.h"

#include <cstdint>
#include <string>

namespace jambry {

struct DatabaseClient {
    std::string ClientID = "null";
    std::int64_t DateTime = 0;
    GameData gameData;

    // This copy ("cloud") against another ("local") over seven measures: experience, gold, rubies,
    // the items' quantities, and the levels of the level, ingredient and station states.
    // -1 when local is at least as far in all seven (all equal included), else 1 when cloud is at
    // least as far in all seven, else 0 (mixed).
    int CompareData(const GameData& other) const;
    // True when the two copies are equal in all seven measures.
    bool SameProgress(const GameData& other) const;
};

// Written with the keys ClientID, DateTime, GameData in that order.
void to_json(engine::Json& j, const DatabaseClient& c);
// False (and c unchanged) when j is not a record: no object, a ClientID that is no non-empty text,
// a DateTime that is no integer, or a GameData that is no object.
bool ReadDatabaseClient(const engine::Json& j, DatabaseClient& c);

}  // namespace jambry
