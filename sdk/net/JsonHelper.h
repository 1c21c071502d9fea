#pragma once
// Bare JSON arrays of records, read and written through a one-member wrapper object {"Items": [...]}.
#include "engine/Json.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace jambry {

template <class T>
struct Wrapper {
    std::vector<T> Items;
};

class JsonHelper {
public:
    // nullopt when the text is not a JSON array of such records.
    template <class T>
    static std::optional<std::vector<T>> ArrayFromJson(std::string_view json) {
        std::string text = "{ \"Items\": ";
        text.append(json);
        text += "}";
        auto parsed = engine::JsonParse(text);
        if (!parsed || !parsed->is_object()) return std::nullopt;
        auto it = parsed->find("Items");
        if (it == parsed->end() || !it->is_array()) return std::nullopt;
        std::vector<T> items;
        if (!engine::json_detail::ReadValue(*it, items)) return std::nullopt;
        return items;
    }

    template <class T>
    static std::string ArrayToJsonString(const std::vector<T>& array) {
        engine::Json j = engine::Json::object();
        j["Items"] = engine::json_detail::WriteValue(array);
        return engine::JsonDump(j);
    }
};

}  // namespace jambry
