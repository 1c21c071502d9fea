/*
 * Claims one notification by GET or several by POST and passes the parsed reply to the caller.
 * Both methods report a lacking client through the error callback, then send a request and sort
 * the reply three ways: no text, text that does not parse, and records. The first still counts as
 * success, with std::nullopt in place of the data.
 */
#include "sdk/services/VarkelNotificationData.h"

#include "sdk/DomainHelper.h"
#include "sdk/net/JsonHelper.h"
#include "platform/UriEscape.h"

namespace jambry {

void VarkelNotificationData::ClaimNotificationData(const std::string& notificationId,
                                                   std::function<void(std::optional<NotificationDataItem>)> onSuccess,
                                                   ErrorCallback errorCallBack) {
    auto* client = VarkelClientCore::GetInstance();
    if (!client) {
        if (errorCallBack) errorCallBack(200, "Varkel is not Init");
        return;
    }
    // The id becomes part of the path, so it is escaped first.
    RequestInfo request(DomainHelper::domainVarkel + "/api/user/notification/claim/" + platform::UriEscape::Escape(notificationId),
                        "GET");
    std::function<void(std::optional<std::string>)> success = [onSuccess, errorCallBack](std::optional<std::string> text) {
        if (!text || text->empty()) {
            if (onSuccess) onSuccess(std::nullopt);
            return;
        }
        // The record has no members, so a successful parse is all the information it carries.
        NotificationDataItem item;
        if (!engine::FromJsonText(*text, item)) {
            if (errorCallBack) errorCallBack(200, "The reply is not a JSON notification record");
            return;
        }
        if (onSuccess) onSuccess(item);
    };
    // The move is the last use of errorCallBack; the success handler already holds a copy.
    client->StartRoutine(client->SendRequest<std::string>(std::move(request), success, std::move(errorCallBack), true));
}

void VarkelNotificationData::ClaimNotificationDatas(
    const std::vector<std::string>& notificationIds,
    std::function<void(std::optional<std::vector<NotificationDataItem>>)> onSuccess, ErrorCallback errorCallBack) {
    auto* client = VarkelClientCore::GetInstance();
    if (!client) {
        if (errorCallBack) errorCallBack(200, "Varkel is not Init");
        return;
    }
    RequestInfo request(DomainHelper::domainVarkel + "/api/user/notification/claims", "POST");
    // The ids are sent as given, without removing duplicates; an empty list still makes a request,
    // with [] as its body.
    request.SetBodyRaw(engine::JsonDump(engine::ToJson(notificationIds)));
    std::function<void(std::optional<std::string>)> success = [onSuccess, errorCallBack](std::optional<std::string> text) {
        if (!text || text->empty()) {
            if (onSuccess) onSuccess(std::nullopt);
            return;
        }
        // The whole array is parsed before onSuccess runs, so the caller gets either the full list
        // or an error, not part of a list.
        auto items = JsonHelper::ArrayFromJson<NotificationDataItem>(*text);
        if (!items) {
            if (errorCallBack) errorCallBack(200, "The reply is not a JSON array of notification records");
            return;
        }
        if (onSuccess) onSuccess(std::move(*items));
    };
    client->StartRoutine(client->SendRequest<std::string>(std::move(request), success, std::move(errorCallBack), true));
}

}  // namespace jambry
