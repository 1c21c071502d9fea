/*
 * Decodes a login record by array position, mirroring the order in which Serialize packs the
 * fields. Each case number is thus a wire key, and moving a field means changing both sides
 * together.
 */
#include "sdk/wire/LoginInfoFormatter.h"

namespace jambry {

LoginInfo LoginInfoFormatter::Deserialize(const msgpack::object& o) {
    const auto& a = WireReader::Array(o);
    // The default constructor stamps sdkVersion, loginDate and utcOffset, so an array of 3
    // elements yields the local decoding time and offset, not zero and blank.
    LoginInfo v;
    for (std::uint32_t i = 0; i < a.size; ++i) {
        const auto& e = a.ptr[i];
        switch (i) {
            case 0: v.appId = WireReader::Text(e); break;
            case 1: v.deviceId = WireReader::Text(e); break;
            case 2: v.version = WireReader::Text(e); break;
            // Kept as read, without the mapping to 1, 2 or 3 that GetOS applies.
            case 3: v.os = WireReader::Int32(e); break;
            case 4: v.pkName = WireReader::Text(e); break;
            case 5: v.sdkVersion = WireReader::Text(e); break;
            case 6: v.deviceName = WireReader::Text(e); break;
            case 7: v.deviceModel = WireReader::Text(e); break;
            case 8: v.deviceType = WireReader::Text(e); break;
            case 9: v.operatingSystemFamily = WireReader::Text(e); break;
            case 10: v.processorType = WireReader::Text(e); break;
            case 11: v.processorCount = WireReader::Int32(e); break;
            case 12: v.systemMemorySize = WireReader::Int32(e); break;
            case 13: v.userClassify = WireReader::Text(e); break;
            // Read as 64 bits to match pack_int64 in Serialize.
            case 14: v.loginDate = WireReader::Int64(e); break;
            case 15: v.countryCode = WireReader::Text(e); break;
            case 16: v.installChannel = WireReader::Text(e); break;
            case 17: v.utcOffset = WireReader::Text(e); break;
            default: break;
        }
    }
    return v;
}

}  // namespace jambry
