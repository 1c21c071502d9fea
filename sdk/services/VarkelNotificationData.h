#pragma once
// Claiming server notifications on the main service, one or several at a time. Main thread.
#include "sdk/VarkelClientCore.h"
#include "sdk/services/NotificationDataItem.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace jambry {

class VarkelNotificationData {
public:
    using ErrorCallback = VarkelClientCore::ErrorCallback;

    // An empty reply gives onSuccess no record.
    static void ClaimNotificationData(const std::string& notificationId,
                                      std::function<void(std::optional<NotificationDataItem>)> onSuccess,
                                      ErrorCallback errorCallBack);
    // The ids as a JSON array, in order; an empty reply gives onSuccess no list.
    static void ClaimNotificationDatas(const std::vector<std::string>& notificationIds,
                                       std::function<void(std::optional<std::vector<NotificationDataItem>>)> onSuccess,
                                       ErrorCallback errorCallBack);
};

}  // namespace jambry
