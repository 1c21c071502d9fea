#pragma once
// MessagePack form of MailBoxItem: its 7 wire fields in key order; the local flags stay off the wire.
#include "sdk/wire/MailBoxItem.h"
#include "sdk/wire/WireAdaptor.h"
#include "sdk/wire/WireReader.h"

#include <msgpack.hpp>

namespace jambry {

class MailBoxItemFormatter {
public:
    template <class Stream>
    static void Serialize(msgpack::packer<Stream>& w, const MailBoxItem& v) {
        w.pack_array(MailBoxItem::kKeyCount);
        w.pack(v.id);
        w.pack(v.title);
        w.pack(v.body);
        w.pack_int32(static_cast<std::int32_t>(v.type));
        w.pack(v.reward);
        w.pack(v.link);
        w.pack_int64(v.createdAt);
    }
    // read and used false, metaData empty.
    static MailBoxItem Deserialize(const msgpack::object& o);
};

}  // namespace jambry

JAMBRY_MSGPACK_FORMATTER(MailBoxItem)
