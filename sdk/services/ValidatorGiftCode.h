#pragma once
// Redeeming a gift code on the main service. Main thread.
#include "engine/Json.h"

#include <cstdint>
#include <functional>
#include <string>

namespace jambry {

class ValidatorGiftCode {
public:
    struct GiftCodeData {
        std::string gift;
        std::int32_t giftType = 1;
        std::string message = "This giftcode out of quota";
    };
    struct GiftCodeResult {
        std::int32_t code = 0;
        GiftCodeData result;
    };

    // Code 1: errorCallback(message); any other code: successCallback(gift), the text unread. A
    // blank code never reaches the network ("giftCode is blank!!"); no client: "Varkel is not Init".
    static void RedeemGiftCode(const std::string& giftCode, std::function<void(const std::string&)> successCallback,
                               std::function<void(const std::string&)> errorCallback);
    static std::string CheckUrl(const std::string& giftCode);
};

JAMBRY_JSON_RECORD(ValidatorGiftCode::GiftCodeData, gift, giftType, message)
JAMBRY_JSON_RECORD(ValidatorGiftCode::GiftCodeResult, code, result)

}  // namespace jambry
