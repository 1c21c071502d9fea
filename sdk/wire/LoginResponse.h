#pragma once
// The login reply (always MessagePack, 10 keys).
#include "engine/Json.h"

#include <cstdint>
#include <string>

namespace jambry {

struct LoginResponse {
    std::string accessToken;
    std::int64_t utcTime = 0;  // server UTC ticks
    std::string userId;
    std::int32_t logBatchSize;
    std::int32_t delayTimeSendScore;
    std::int32_t delaySendTimePlay;
    bool isTest = false;
    bool isNew = false;
    bool allowTracking = false;
    std::int64_t createdAt = 0;  // ticks, 0 when unknown

    static constexpr int kKeyCount = 10;

    // The three tuning values start at the SDK constants' current values.
    LoginResponse();

    bool operator==(const LoginResponse&) const = default;
};

JAMBRY_JSON_RECORD(LoginResponse, accessToken, utcTime, userId, logBatchSize, delayTimeSendScore,
                   delaySendTimePlay, isTest, isNew, allowTracking, createdAt)

}  // namespace jambry
