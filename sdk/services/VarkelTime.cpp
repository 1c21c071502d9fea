/*
 * Asks the main service for its time and turns the decimal reply into a UTC DateTime. GetUTCTime
 * leaves the checking to ParseTicks, and both its error text and a request failure end in onFail.
 * Without a client neither callback runs.
 */
#include "sdk/services/VarkelTime.h"

#include "sdk/DomainHelper.h"
#include "sdk/VarkelClientCore.h"

#include <charconv>

namespace jambry {

std::optional<engine::DateTime> VarkelTime::ParseTicks(const std::string& text, std::string& error) {
    std::int64_t ticks = 0;
    const auto* end = text.data() + text.size();
    auto [p, ec] = std::from_chars(text.data(), end, ticks);
    // from_chars stops at the first character it cannot use: "12a" yields 12 with p short of the
    // end, hence the comparison. It skips no leading spaces and takes no plus sign.
    if (text.empty() || ec == std::errc::invalid_argument || (ec == std::errc() && p != end)) {
        error = "The server time \"" + text.substr(0, 40) + "\" is not a decimal integer";
        return std::nullopt;
    }
    // On overflow from_chars leaves ticks at 0, which would pass the range test, so ec must be
    // checked as well. "-5" parses but is refused here.
    if (ec == std::errc::result_out_of_range || ticks < 0 || ticks > engine::DateTime::MaxTicks) {
        error = "The server time " + text.substr(0, 40) + " is outside the date range";
        return std::nullopt;
    }
    return engine::DateTime(ticks, engine::DateTimeKind::Utc);
}

void VarkelTime::GetUTCTime(std::function<void(engine::DateTime)> onSuccess, std::function<void(const std::string&)> onFail) {
    auto* client = VarkelClientCore::GetInstance();
    if (!client) return;
    RequestInfo request(DomainHelper::domainVarkel + "/api/time/utctime", "GET");
    request.SetTimeout(1);
    std::function<void(std::optional<std::string>)> success = [onSuccess, onFail](std::optional<std::string> text) {
        std::string error;
        // A missing reply is parsed as "" and so fails as not being an integer.
        auto t = ParseTicks(text.value_or(""), error);
        if (!t) {
            if (onFail) onFail(error);
            return;
        }
        if (onSuccess) onSuccess(*t);
    };
    VarkelClientCore::ErrorCallback failure = [onFail](std::int64_t, const std::string& message) {
        if (onFail) onFail(message);
    };
    client->StartRoutine(client->SendRequest<std::string>(std::move(request), success, failure, false));
}

}  // namespace jambry
