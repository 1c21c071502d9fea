#pragma once
// Reading the elements of a MessagePack record array. Each call throws msgpack::type_error when the
// element has the wrong type or is out of range.
#include <msgpack.hpp>

#include <cstdint>
#include <string>

namespace jambry {

class WireReader {
public:
    // nil reads as empty text.
    static std::string Text(const msgpack::object& o);
    static std::int32_t Int32(const msgpack::object& o);
    static std::int64_t Int64(const msgpack::object& o);
    static bool Bool(const msgpack::object& o);
    // The record's array (nil is handled by the caller); throws when o is not an array.
    static const msgpack::object_array& Array(const msgpack::object& o);
};

}  // namespace jambry
