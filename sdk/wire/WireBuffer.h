#pragma once
// The byte sink the MessagePack writer packs into.
#include <cstddef>
#include <cstdint>
#include <vector>

namespace jambry {

class WireBuffer {
public:
    void write(const char* data, std::size_t size) {
        bytes.insert(bytes.end(), reinterpret_cast<const std::uint8_t*>(data),
                     reinterpret_cast<const std::uint8_t*>(data) + size);
    }
    std::vector<std::uint8_t> bytes;
};

}  // namespace jambry
