#include "engine/Json.h"

#include <fmt/format.h>

#include <charconv>
#include <iterator>
#include <unordered_map>
#include <utility>

#include "engine/Log.h"

namespace engine {

namespace {

// Builds the value from the parser's events with an explicit stack of open containers. Members of
// an object are gathered in a plain list and moved into the object once it closes, so nothing is
// copied as it grows; keys are found through a hash index once an object has more than a few.
class JsonBuilder {
public:
    using String = Json::string_t;

    std::optional<Json> root;
    std::string error;

    bool null() { return Put(Json(nullptr)); }
    bool boolean(bool v) { return Put(Json(v)); }
    bool number_integer(Json::number_integer_t v) { return Put(Json(v)); }
    bool number_unsigned(Json::number_unsigned_t v) { return Put(Json(v)); }
    bool number_float(Json::number_float_t v, const String&) { return Put(Json(v)); }
    bool string(String& v) { return Put(Json(std::move(v))); }
    bool binary(Json::binary_t&) { return false; }  // JSON text has none
    bool start_object(std::size_t) { return Open(true); }
    bool start_array(std::size_t) { return Open(false); }
    bool key(String& k) {
        stack_.back().key = std::move(k);
        return true;
    }
    bool end_object() {
        Frame f = std::move(stack_.back());
        stack_.pop_back();
        Json j(Json::value_t::object);
        j.get_ref<Json::object_t&>() =
            Json::object_t(std::make_move_iterator(f.members.begin()), std::make_move_iterator(f.members.end()));
        return Put(std::move(j));
    }
    bool end_array() {
        Frame f = std::move(stack_.back());
        stack_.pop_back();
        Json j(Json::value_t::array);
        j.get_ref<Json::array_t&>() = std::move(f.items);
        return Put(std::move(j));
    }
    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception& e) {
        error = e.what();
        return false;
    }

private:
    static constexpr std::size_t kLinearKeys = 8;

    struct Frame {
        bool object = false;
        std::vector<Json> items;
        std::vector<std::pair<String, Json>> members;
        std::unordered_map<std::string_view, std::size_t> index;  // views into members' keys
        String key;
    };

    bool Open(bool object) {
        if (stack_.size() >= static_cast<std::size_t>(kJsonMaxDepth)) {
            error = fmt::format("nested deeper than {} levels", kJsonMaxDepth);
            return false;
        }
        stack_.emplace_back().object = object;
        return true;
    }

    bool Put(Json v) {
        if (stack_.empty()) {
            root = std::move(v);
            return true;
        }
        Frame& f = stack_.back();
        if (!f.object) {
            f.items.push_back(std::move(v));
            return true;
        }
        if (auto at = Find(f)) {
            f.members[*at].second = std::move(v);
            return true;
        }
        if (f.members.size() == kLinearKeys) {
            // The list stops moving its keys once it is indexed: room for the rest is made now
            // and again (reindexing) whenever it has to grow.
            f.members.reserve(kLinearKeys * 8);
            Reindex(f);
        }
        if (f.members.size() == f.members.capacity() && f.members.size() > kLinearKeys) {
            f.members.reserve(f.members.capacity() * 2);
            Reindex(f);
        }
        f.members.emplace_back(std::move(f.key), std::move(v));
        if (f.members.size() > kLinearKeys) f.index.emplace(f.members.back().first, f.members.size() - 1);
        return true;
    }

    static std::optional<std::size_t> Find(const Frame& f) {
        if (f.members.size() <= kLinearKeys) {
            for (std::size_t i = 0; i < f.members.size(); ++i)
                if (f.members[i].first == f.key) return i;
            return std::nullopt;
        }
        auto it = f.index.find(f.key);
        if (it == f.index.end()) return std::nullopt;
        return it->second;
    }

    static void Reindex(Frame& f) {
        f.index.clear();
        f.index.reserve(f.members.capacity());
        for (std::size_t i = 0; i < f.members.size(); ++i) f.index.emplace(f.members[i].first, i);
    }

    std::vector<Frame> stack_;
};

}  // namespace

std::optional<Json> JsonParse(std::string_view text, std::string* error, std::size_t maxBytes) {
    auto fail = [&](std::string why) -> std::optional<Json> {
        if (error) *error = std::move(why);
        return std::nullopt;
    };
    if (text.size() > maxBytes)
        return fail(fmt::format("{} bytes, more than the {} bytes allowed", text.size(), maxBytes));
    JsonBuilder builder;
    bool ok = false;
    try {
        ok = Json::sax_parse(text.begin(), text.end(), &builder);
    } catch (const std::exception& e) {
        builder.error = e.what();
    }
    if (!ok || !builder.root) return fail(builder.error.empty() ? "not valid JSON" : builder.error);
    return std::move(builder.root);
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

namespace {
thread_local std::size_t wrongTypedKeys = 0;
}

void LogWrongType(std::string_view record, std::string_view key, const Json& value) {
    ++wrongTypedKeys;
    Log::Error("JSON record {}: key \"{}\" has a value of the wrong type ({}), keeping the default",
               record, key, value.type_name());
}

}  // namespace json_detail

std::size_t JsonWrongTypedKeys() { return json_detail::wrongTypedKeys; }

}  // namespace engine
