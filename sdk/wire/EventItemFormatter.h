#pragma once
// MessagePack form of EventItem: [eventName, [[name, value], ...]]; a missing list is nil.
// Lists of events (upload pages) and of parameters use msgpack's own list form over these.
#include "sdk/wire/EventItem.h"
#include "sdk/wire/ParameterFormatter.h"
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

namespace msgpack {
MSGPACK_API_VERSION_NAMESPACE(MSGPACK_DEFAULT_API_NS) {
namespace adaptor {
template <>
struct pack<jambry::EventItem> {
    template <class Stream>
    packer<Stream>& operator()(packer<Stream>& o, const jambry::EventItem& v) const {
        jambry::EventItemFormatter::Serialize(o, v);
        return o;
    }
};
template <>
struct convert<jambry::EventItem> {
    const msgpack::object& operator()(const msgpack::object& o, jambry::EventItem& v) const {
        v = jambry::EventItemFormatter::Deserialize(o);
        return o;
    }
};
}  // namespace adaptor
}
}  // namespace msgpack
