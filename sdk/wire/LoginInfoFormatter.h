#pragma once
// MessagePack form of LoginInfo: an array of its 18 fields in key order.
#include "sdk/wire/LoginInfo.h"
#include "sdk/wire/WireAdaptor.h"
#include "sdk/wire/WireReader.h"

#include <msgpack.hpp>

namespace jambry {

class LoginInfoFormatter {
public:
    template <class Stream>
    static void Serialize(msgpack::packer<Stream>& w, const LoginInfo& v) {
        w.pack_array(LoginInfo::kKeyCount);
        w.pack(v.appId);
        w.pack(v.deviceId);
        w.pack(v.version);
        w.pack_int32(v.os);
        w.pack(v.pkName);
        w.pack(v.sdkVersion);
        w.pack(v.deviceName);
        w.pack(v.deviceModel);
        w.pack(v.deviceType);
        w.pack(v.operatingSystemFamily);
        w.pack(v.processorType);
        w.pack_int32(v.processorCount);
        w.pack_int32(v.systemMemorySize);
        w.pack(v.userClassify);
        w.pack_int64(v.loginDate);
        w.pack(v.countryCode);
        w.pack(v.installChannel);
        w.pack(v.utcOffset);
    }
    // Keys missing from a short array keep LoginInfo()'s values; extra elements are skipped.
    static LoginInfo Deserialize(const msgpack::object& o);
};

}  // namespace jambry

JAMBRY_MSGPACK_FORMATTER(LoginInfo)
