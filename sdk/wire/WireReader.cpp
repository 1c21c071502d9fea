/*
 * Turns msgpack objects into plain values, checking the type tag before the matching union member
 * is read.
 */
#include "sdk/wire/WireReader.h"

namespace jambry {

std::string WireReader::Text(const msgpack::object& o) {
    if (o.type == msgpack::type::NIL) return {};
    if (o.type != msgpack::type::STR) throw msgpack::type_error();
    // Built from pointer and length, because a msgpack string has no terminating zero and may hold
    // zero bytes.
    return std::string(o.via.str.ptr, o.via.str.size);
}

std::int32_t WireReader::Int32(const msgpack::object& o) { return o.as<std::int32_t>(); }

std::int64_t WireReader::Int64(const msgpack::object& o) { return o.as<std::int64_t>(); }

bool WireReader::Bool(const msgpack::object& o) {
    if (o.type != msgpack::type::BOOLEAN) throw msgpack::type_error();
    return o.via.boolean;
}

// The result refers into o, so it must not be used after o is gone.
const msgpack::object_array& WireReader::Array(const msgpack::object& o) {
    if (o.type != msgpack::type::ARRAY) throw msgpack::type_error();
    return o.via.array;
}

}  // namespace jambry
