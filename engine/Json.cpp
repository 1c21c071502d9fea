#include "engine/Json.h"

#include <fmt/format.h>

#include <charconv>

#include "engine/Log.h"

namespace engine {

std::optional<Json> JsonParse(std::string_view text) {
    Json j = Json::parse(text.begin(), text.end(), nullptr, /*allow_exceptions=*/false);
    if (j.is_discarded()) return std::nullopt;
    return j;
}

std::string JsonDump(const Json& j) {
    return j.dump(-1, ' ', false, Json::error_handler_t::replace);
}

namespace json_detail {

double FloatToJsonDouble(float f) {
    // fmt's "{}" is the float's shortest round-trip text; reading that text as a double gives the
    // double whose own shortest text is the same, so the JSON shows 0.1 for 0.1f.
    auto text = fmt::format("{}", f);
    double d = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), d);
    if (ec != std::errc() || end != text.data() + text.size()) return static_cast<double>(f);
    return d;
}

void LogWrongType(std::string_view record, std::string_view key, const Json& value) {
    Log::Error("JSON record {}: key \"{}\" has a value of the wrong type ({}), keeping the default",
               record, key, value.type_name());
}

}  // namespace json_detail
}  // namespace engine
