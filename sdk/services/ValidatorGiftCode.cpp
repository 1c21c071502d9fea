/*
 * Checks a gift code on the main service and reduces the outcomes to two text callbacks.
 * RedeemGiftCode first tests for a client and then for a blank code, and only then sends a GET to
 * the CheckUrl address. The reply is parsed into a GiftCodeResult, whose code picks the callback.
 */
#include "sdk/services/ValidatorGiftCode.h"

#include "engine/Log.h"
#include "sdk/DomainHelper.h"
#include "sdk/VarkelClientCore.h"
#include "platform/UriEscape.h"

#include <cctype>

namespace jambry {

std::string ValidatorGiftCode::CheckUrl(const std::string& giftCode) {
    return DomainHelper::domainVarkel + "/api/giftcode/sdk/check/" + platform::UriEscape::Escape(giftCode);
}

void ValidatorGiftCode::RedeemGiftCode(const std::string& giftCode, std::function<void(const std::string&)> successCallback,
                                       std::function<void(const std::string&)> errorCallback) {
    auto* client = VarkelClientCore::GetInstance();
    if (!client) {
        // Like the notification claims: the caller hears why nothing happens.
        if (errorCallback) errorCallback("Varkel is not Init");
        return;
    }
    // Starts true so that an empty code counts as blank; one non-space character clears it. The
    // code is not trimmed: " A1 " is sent with its spaces.
    bool blank = true;
    // The unsigned type matters: std::isspace is undefined for the negative values a plain char
    // may hold.
    for (unsigned char c : giftCode)
        if (!std::isspace(c)) blank = false;
    if (blank) {
        engine::Log::Error("giftCode is null or empty!!");
        if (errorCallback) errorCallback("giftCode is blank!!");
        return;
    }
    RequestInfo request(CheckUrl(giftCode), "GET");
    std::function<void(std::optional<std::string>)> success = [successCallback, errorCallback](std::optional<std::string> text) {
        // The try also covers the callbacks, so an exception thrown by successCallback is reported
        // as "Server error!" too.
        try {
            GiftCodeResult result;
            if (!text || text->empty() || !engine::FromJsonText(*text, result)) {
                if (errorCallback) errorCallback("Server error!");
                return;
            }
            if (result.code == 1) {
                if (errorCallback) errorCallback(result.result.message);
            } else if (successCallback) {
                successCallback(result.result.gift);
            }
        } catch (const std::exception&) {
            if (errorCallback) errorCallback("Server error!");
        }
    };
    VarkelClientCore::ErrorCallback failure = [errorCallback](std::int64_t, const std::string& message) {
        if (errorCallback) errorCallback(message);
    };
    client->StartRoutine(client->SendRequest<std::string>(std::move(request), success, failure, true));
}

}  // namespace jambry
