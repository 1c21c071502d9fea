/*
 * Decodes a mailbox item's seven wire fields by array position, leaving the local ones at their
 * defaults.
 */
#include "sdk/wire/MailBoxItemFormatter.h"

namespace jambry {

MailBoxItem MailBoxItemFormatter::Deserialize(const msgpack::object& o) {
    const auto& a = WireReader::Array(o);
    MailBoxItem v;
    for (std::uint32_t i = 0; i < a.size; ++i) {
        const auto& e = a.ptr[i];
        switch (i) {
            case 0: v.id = WireReader::Text(e); break;
            case 1: v.title = WireReader::Text(e); break;
            case 2: v.body = WireReader::Text(e); break;
            // A number outside 1 to 4 is kept as an unnamed enum value, so code switching on type
            // has to expect one.
            case 3: v.type = static_cast<MailContentType>(WireReader::Int32(e)); break;
            case 4: v.reward = WireReader::Text(e); break;
            case 5: v.link = WireReader::Text(e); break;
            case 6: v.createdAt = WireReader::Int64(e); break;
            default: break;
        }
    }
    return v;
}

}  // namespace jambry
