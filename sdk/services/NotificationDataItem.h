#pragma once
// A claimed server notification: a record with no members, confirmed by its presence.
#include "engine/Json.h"

namespace jambry {

struct NotificationDataItem {
    bool operator==(const NotificationDataItem&) const = default;
};

JAMBRY_JSON_RECORD(NotificationDataItem)

}  // namespace jambry
