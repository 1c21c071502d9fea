#pragma once
// Writes request bodies: MessagePack for event pages and the login record, JSON for other records.
#include "engine/Json.h"
#include "sdk/net/RequestInfo.h"
#include "sdk/wire/EventItem.h"
#include "sdk/wire/LoginInfo.h"

#include <vector>

namespace jambry {

class VarkelRequestResolver {
public:
    static void Resolve(RequestInfo& requestInfo, const std::vector<EventItem>& page);
    static void Resolve(RequestInfo& requestInfo, const LoginInfo& loginInfo);
    // A record sent as JSON (member names = field names); the content type stays JSON.
    template <class T>
    static void ResolveJson(RequestInfo& requestInfo, const T& record) {
        requestInfo.SetBodyRaw(engine::ToJsonText(record));
    }
};

}  // namespace jambry
