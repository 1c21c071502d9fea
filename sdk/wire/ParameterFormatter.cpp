/*
 * Decodes a parameter from its positional name and value pair.
 */
#include "sdk/wire/ParameterFormatter.h"

namespace jambry {

Parameter ParameterFormatter::Deserialize(const msgpack::object& o) {
    const auto& a = WireReader::Array(o);
    // Both texts start empty, so a one-element array gives a named parameter with an empty value.
    std::string name;
    std::string value;
    for (std::uint32_t i = 0; i < a.size; ++i) {
        switch (i) {
            case 0: name = WireReader::Text(a.ptr[i]); break;
            case 1: value = WireReader::Text(a.ptr[i]); break;
            default: break;  // keys beyond the record's are skipped
        }
    }
    return Parameter(std::move(name), std::move(value));
}

}  // namespace jambry
