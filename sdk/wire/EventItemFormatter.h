#pragma once
// MessagePack form of EventItem: [eventName, [[name, value], ...]]; a missing list is nil.
// Lists of events (upload pages) and of parameters use msgpack's own list form over these.
#include "sdk/wire/EventItem.h"
#include "sdk/wire/ParameterFormatter.h"
#include "sdk/wire/WireAdaptor.h"
#include "sdk/wire/WireReader.h"

#include <msgpack.hpp>

namespace jambry {

class EventItemFormatter {
public:
    template <class Stream>
    static void Serialize(msgpack::packer<Stream>& w, const EventItem& v) {
        w.pack_array(2);
        w.pack(v.eventName);
        if (v.parameters) {
            w.pack_array(static_cast<std::uint32_t>(v.parameters->size()));
            for (const auto& p : *v.parameters) ParameterFormatter::Serialize(w, p);
        } else {
            w.pack_nil();
        }
    }
    static EventItem Deserialize(const msgpack::object& o);
};

}  // namespace jambry

JAMBRY_MSGPACK_FORMATTER(EventItem)
