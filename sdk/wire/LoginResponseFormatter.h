#pragma once
// MessagePack form of LoginResponse: an array of its 10 fields in key order.
#include "sdk/wire/LoginResponse.h"
#include "sdk/wire/WireReader.h"

#include <msgpack.hpp>

namespace jambry {

class LoginResponseFormatter {
public:
    template <class Stream>
    static void Serialize(msgpack::packer<Stream>& w, const LoginResponse& v) {
        w.pack_array(LoginResponse::kKeyCount);
        w.pack(v.accessToken);
        w.pack_int64(v.utcTime);
        w.pack(v.userId);
        w.pack_int32(v.logBatchSize);
        w.pack_int32(v.delayTimeSendScore);
        w.pack_int32(v.delaySendTimePlay);
        w.pack(v.isTest);
        w.pack(v.isNew);
        w.pack(v.allowTracking);
        w.pack_int64(v.createdAt);
    }
    // Keys missing from a short array keep LoginResponse()'s values.
    static LoginResponse Deserialize(const msgpack::object& o);
};

}  // namespace jambry

namespace msgpack {
MSGPACK_API_VERSION_NAMESPACE(MSGPACK_DEFAULT_API_NS) {
namespace adaptor {
template <>
struct pack<jambry::LoginResponse> {
    template <class Stream>
    packer<Stream>& operator()(packer<Stream>& o, const jambry::LoginResponse& v) const {
        jambry::LoginResponseFormatter::Serialize(o, v);
        return o;
    }
};
template <>
struct convert<jambry::LoginResponse> {
    const msgpack::object& operator()(const msgpack::object& o, jambry::LoginResponse& v) const {
        v = jambry::LoginResponseFormatter::Deserialize(o);
        return o;
    }
};
}  // namespace adaptor
}
}  // namespace msgpack
