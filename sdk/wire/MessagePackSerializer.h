#pragma once
// Encoding and decoding of the SDK's MessagePack records (LoginInfo, LoginResponse, EventItem,
// Parameter, MailBoxItem, and lists and optionals of them).
//
// Decoding treats the bytes as untrusted: nesting depth is limited, and no array, map or string may
// claim more elements than the buffer could hold.
#include "sdk/wire/EventItemFormatter.h"
#include "sdk/wire/LoginInfoFormatter.h"
#include "sdk/wire/LoginResponseFormatter.h"
#include "sdk/wire/MailBoxItemFormatter.h"
#include "sdk/wire/ParameterFormatter.h"
#include "sdk/wire/WireBuffer.h"

#include <msgpack.hpp>

#include <cstdint>
#include <exception>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace jambry {

class MessagePackSerializer {
public:
    // Nesting deeper than this fails to decode.
    static constexpr std::size_t kMaxDepth = 64;
    // Room for a typical page, so encoding one rarely reallocates.
    static constexpr std::size_t kInitialCapacity = 2048;

    template <class T>
    static std::vector<std::uint8_t> Serialize(const T& value) {
        WireBuffer buffer;
        buffer.bytes.reserve(kInitialCapacity);
        msgpack::packer<WireBuffer> w(buffer);
        w.pack(value);
        return std::move(buffer.bytes);
    }

    // Appends to out (lets a caller reuse one buffer).
    template <class T>
    static void SerializeInto(WireBuffer& out, const T& value) {
        msgpack::packer<WireBuffer> w(out);
        w.pack(value);
    }

    // nullopt when the bytes are not such a record (the reason goes to *error when given), and when
    // they are nil (no record; *error is left empty).
    template <class T>
    static std::optional<T> Deserialize(std::string_view bytes, std::string* error = nullptr) {
        try {
            msgpack::object_handle handle = Unpack(bytes);
            const msgpack::object& o = handle.get();
            if (o.type == msgpack::type::NIL) return std::nullopt;
            T value{};
            o.convert(value);
            return value;
        } catch (const std::exception& e) {
            if (error) *error = e.what();
            return std::nullopt;
        }
    }
    template <class T>
    static std::optional<T> Deserialize(std::span<const std::uint8_t> bytes, std::string* error = nullptr) {
        return Deserialize<T>(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()), error);
    }

private:
    // Throws on malformed or over-limit input; an empty buffer is malformed.
    static msgpack::object_handle Unpack(std::string_view bytes);
};

}  // namespace jambry
