#pragma once
// MessagePack form of Parameter: [name, value]; a nil value reads as empty text.
#include "sdk/wire/Parameter.h"
#include "sdk/wire/WireReader.h"

#include <msgpack.hpp>

namespace jambry {

class ParameterFormatter {
public:
    template <class Stream>
    static void Serialize(msgpack::packer<Stream>& w, const Parameter& v) {
        w.pack_array(2);
        w.pack(v.name);
        w.pack(v.value);
    }
    static Parameter Deserialize(const msgpack::object& o);
};

}  // namespace jambry

namespace msgpack {
MSGPACK_API_VERSION_NAMESPACE(MSGPACK_DEFAULT_API_NS) {
namespace adaptor {
template <>
struct pack<jambry::Parameter> {
    template <class Stream>
    packer<Stream>& operator()(packer<Stream>& o, const jambry::Parameter& v) const {
        jambry::ParameterFormatter::Serialize(o, v);
        return o;
    }
};
template <>
struct convert<jambry::Parameter> {
    const msgpack::object& operator()(const msgpack::object& o, jambry::Parameter& v) const {
        v = jambry::ParameterFormatter::Deserialize(o);
        return o;
    }
};
}  // namespace adaptor
}
}  // namespace msgpack
