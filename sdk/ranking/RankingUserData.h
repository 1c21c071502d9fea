#pragma once
// Records shared by the two kinds of ranking event: a reward range and a player of an event.
#include "engine/Json.h"

#include <cstdint>
#include <string>

namespace jambry {

struct RewardTopRawData {
    std::string topRange;  // "from|to"
    std::string reward;
};

struct RewardTopData {
    std::int32_t fromTop = 0;
    std::int32_t toTop = 0;
    std::string reward;
};

struct UserData {
    std::string userId;
    std::string userName;
    std::string avatar;
    std::int32_t score = 0;
    bool isSelf = false;
};

JAMBRY_JSON_RECORD(RewardTopRawData, topRange, reward)

}  // namespace jambry
