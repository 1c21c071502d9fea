#pragma once
// MessagePack form of Parameter: [name, value]; a nil value reads as empty text.
#include "sdk/wire/Parameter.h"
#include "sdk/wire/WireAdaptor.h"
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

JAMBRY_MSGPACK_FORMATTER(Parameter)
