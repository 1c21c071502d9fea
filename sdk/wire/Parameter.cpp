#include "sdk/wire/Parameter.h"

#include <fmt/format.h>

namespace jambry {

Parameter::Parameter(std::string n, const char* v) : name(std::move(n)), value(v ? v : "") {}

Parameter::Parameter(std::string n, std::string v) : name(std::move(n)), value(std::move(v)) {}

Parameter::Parameter(std::string n, std::int64_t v) : name(std::move(n)), value(fmt::format("{}", v)) {}

// fmt writes the shortest round-trip form and never consults the locale.
Parameter::Parameter(std::string n, double v) : name(std::move(n)), value(fmt::format("{}", v)) {}

Parameter::Parameter(std::string n, float v) : name(std::move(n)), value(fmt::format("{}", v)) {}

}  // namespace jambry
