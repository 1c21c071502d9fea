#pragma once
// MessagePack form of LoginResponse: an array of its 10 fields in key order.
#include "sdk/wire/LoginResponse.h"
#include "sdk/wire/WireAdaptor.h"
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

JAMBRY_MSGPACK_FORMATTER(LoginResponse)
