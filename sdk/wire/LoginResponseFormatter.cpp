/*
 * Decodes a login reply by array position, in the order Serialize packs it, so each case number is
 * a wire key.
 */
#include "sdk/wire/LoginResponseFormatter.h"

namespace jambry {

LoginResponse LoginResponseFormatter::Deserialize(const msgpack::object& o) {
    const auto& a = WireReader::Array(o);
    // The constructor seeds keys 3 to 5 from Constants, so a reply of 3 elements sets token, time
    // and user id and keeps those tuning values.
    LoginResponse v;
    for (std::uint32_t i = 0; i < a.size; ++i) {
        const auto& e = a.ptr[i];
        switch (i) {
            case 0: v.accessToken = WireReader::Text(e); break;
            case 1: v.utcTime = WireReader::Int64(e); break;
            case 2: v.userId = WireReader::Text(e); break;
            case 3: v.logBatchSize = WireReader::Int32(e); break;
            case 4: v.delayTimeSendScore = WireReader::Int32(e); break;
            case 5: v.delaySendTimePlay = WireReader::Int32(e); break;
            case 6: v.isTest = WireReader::Bool(e); break;
            case 7: v.isNew = WireReader::Bool(e); break;
            case 8: v.allowTracking = WireReader::Bool(e); break;
            case 9: v.createdAt = WireReader::Int64(e); break;
            // Keys from 10 up are skipped, so a longer reply still decodes.
            default: break;
        }
    }
    return v;
}

}  // namespace jambry
