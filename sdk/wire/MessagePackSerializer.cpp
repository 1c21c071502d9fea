#include "sdk/wire/MessagePackSerializer.h"

#include <stdexcept>

namespace jambry {

msgpack::object_handle MessagePackSerializer::Unpack(std::string_view bytes) {
    if (bytes.empty()) throw std::runtime_error("empty MessagePack buffer");
    // Every element takes at least one byte, so no honest count exceeds the buffer's size.
    const std::size_t n = bytes.size();
    msgpack::unpack_limit limit(n, n, n, n, n, kMaxDepth);
    std::size_t offset = 0;
    return msgpack::unpack(bytes.data(), bytes.size(), offset, nullptr, nullptr, limit);
}

}  // namespace jambry
