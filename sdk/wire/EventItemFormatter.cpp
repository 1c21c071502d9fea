/*
 * Decodes an event from its positional array, handing each list element to ParameterFormatter, and
 * keeps an absent list distinct from an empty one.
 */
#include "sdk/wire/EventItemFormatter.h"

namespace jambry {

EventItem EventItemFormatter::Deserialize(const msgpack::object& o) {
    const auto& a = WireReader::Array(o);
    std::string name;
    std::optional<std::vector<Parameter>> params;  // a missing key 1 gives no list
    for (std::uint32_t i = 0; i < a.size; ++i) {
        switch (i) {
            case 0: name = WireReader::Text(a.ptr[i]); break;
            case 1: {
                const auto& e = a.ptr[i];
                // Nil is tested before the element is read as an array, so it ends as no list,
                // while a zero-length array gives an empty list.
                if (e.type == msgpack::type::NIL) {
                    params.reset();
                    break;
                }
                const auto& list = WireReader::Array(e);
                std::vector<Parameter> out;
                out.reserve(list.size);
                for (std::uint32_t k = 0; k < list.size; ++k) out.push_back(ParameterFormatter::Deserialize(list.ptr[k]));
                params = std::move(out);
                break;
            }
            default: break;
        }
    }
    // Passing params explicitly overrides the member's default, which is an empty list.
    return EventItem(std::move(name), std::move(params));
}

}  // namespace jambry
