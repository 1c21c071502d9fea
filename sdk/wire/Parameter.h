#pragma once
// One event parameter: a name and a text value.
#include "engine/Json.h"

#include <concepts>
#include <cstdint>
#include <string>
#include <string_view>

namespace jambry {

struct Parameter {
    std::string name;
    std::string value;

    Parameter() = default;
    // A null value is kept as empty text.
    Parameter(std::string name, const char* value);
    Parameter(std::string name, std::string value);
    Parameter(std::string name, std::string_view value) : Parameter(std::move(name), std::string(value)) {}
    // Decimal text of the integer.
    Parameter(std::string name, std::int64_t value);
    template <std::integral I>
        requires(!std::same_as<I, bool> && !std::same_as<I, char>)
    Parameter(std::string name, I value) : Parameter(std::move(name), static_cast<std::int64_t>(value)) {}
    // Shortest text that reads back to the same number, with "." as the decimal mark whatever the
    // locale.
    Parameter(std::string name, double value);
    Parameter(std::string name, float value);

    bool operator==(const Parameter&) const = default;
};

JAMBRY_JSON_RECORD(Parameter, name, value)

}  // namespace jambry
