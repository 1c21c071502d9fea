/*
 * Packs an event page or a login record as MessagePack into the request's body, both through one
 * template.
 */
#include "sdk/net/VarkelRequestResolver.h"

#include "sdk/wire/MessagePackSerializer.h"

namespace jambry {

namespace {
template <class T>
void PackInto(RequestInfo& requestInfo, const T& value) {
    auto bytes = MessagePackSerializer::Serialize(value);
    requestInfo.SetBodyRaw(std::string(bytes.begin(), bytes.end()));
    // A new request is labelled JSON, so the type must change along with the body.
    requestInfo.SetMessagePackContentType();
}
}  // namespace

void VarkelRequestResolver::Resolve(RequestInfo& requestInfo, const std::vector<EventItem>& page) { PackInto(requestInfo, page); }

void VarkelRequestResolver::Resolve(RequestInfo& requestInfo, const LoginInfo& loginInfo) { PackInto(requestInfo, loginInfo); }

}  // namespace jambry
