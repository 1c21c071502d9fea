#pragma once
// JSON records over nlohmann::ordered_json.
//
//   struct ItemState { int id = 0; int quantity = 0; bool hasClaimFree = false; };
//   JAMBRY_JSON_RECORD(ItemState, id, quantity, hasClaimFree)   // at namespace scope, beside the type
//
// Writing puts the keys in field order. Reading keeps the constructor's default for a missing key,
// ignores unknown keys, and for a key whose value has the wrong type keeps the default and logs one
// error naming the key. 64-bit integers are exact; a float is written with its shortest round-trip
// text (0.1f as 0.1) and reads back bit-equal; doubles round-trip exactly. Strings, bools, enums
// (as their numeric value), nested records, std::vector, std::optional (null when empty) and
// std::map<std::string, T> (as an object) are supported as field types.
// A null value reads as empty for strings, lists, maps and optionals; for any other field it is a
// wrong-typed value.
#include <nlohmann/json.hpp>

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

namespace engine {

using Json = nlohmann::ordered_json;

// The deepest nesting a JSON text from outside may have; far above any record of ours.
inline constexpr int kJsonMaxDepth = 256;
// The largest JSON text read unless the reader of a kind of file asks for its own bound.
inline constexpr std::size_t kJsonMaxBytes = std::size_t{16} << 20;

// The one reader of JSON text: nullopt when the text is longer than maxBytes, nested deeper than
// kJsonMaxDepth, or not valid JSON, with the reason in *error when given. Keys keep their order;
// a repeated key keeps its first place and its last value. Costs O(n log n) or better in the
// number of keys, recurses nowhere, never throws, logs nothing.
std::optional<Json> JsonParse(std::string_view text, std::string* error = nullptr,
                              std::size_t maxBytes = kJsonMaxBytes);
// How many wrong-typed keys the record reads of this thread have met so far (compare two counts
// to learn whether a read kept defaults in place of bad values).
std::size_t JsonWrongTypedKeys();
// Compact text (no spaces), UTF-8 kept as is (invalid sequences replaced), numbers in the C locale.
std::string JsonDump(const Json& j);

// Appends a member to an object whose keys the caller knows to be unique (from a std::map, say):
// no lookup, so building an object of n keys costs O(n) rather than the indexed insert's O(n^2).
inline void JsonAppendUnique(Json& object, std::string key, Json value) {
    object.get_ref<Json::object_t&>().emplace_back(std::move(key), std::move(value));
}

namespace json_detail {

// The double whose shortest text equals the float's shortest text (0.1f -> 0.1).
double FloatToJsonDouble(float f);
// One error line for a wrong-typed key; kept out of line so the templates stay small.
void LogWrongType(std::string_view record, std::string_view key, const Json& value);

template <class T> struct IsVector : std::false_type {};
template <class T, class A> struct IsVector<std::vector<T, A>> : std::true_type {};
template <class T> struct IsOptional : std::false_type {};
template <class T> struct IsOptional<std::optional<T>> : std::true_type {};
template <class T> struct IsStringMap : std::false_type {};
template <class T, class C, class A> struct IsStringMap<std::map<std::string, T, C, A>> : std::true_type {};

// Records declared with JAMBRY_JSON_RECORD answer this by argument-dependent lookup.
template <class T>
concept JsonRecord = requires(const T* p) { jambry_json_is_record(p); };

template <class T>
Json WriteValue(const T& v);

template <class T>
bool ReadValue(const Json& j, T& out);

template <class T>
Json WriteValue(const T& v) {
    if constexpr (std::is_same_v<T, bool>) {
        return Json(v);
    } else if constexpr (std::is_same_v<T, float>) {
        if (!std::isfinite(v)) return Json(nullptr);
        return Json(FloatToJsonDouble(v));
    } else if constexpr (std::is_floating_point_v<T>) {
        if (!std::isfinite(v)) return Json(nullptr);
        return Json(static_cast<double>(v));
    } else if constexpr (std::is_enum_v<T>) {
        return Json(static_cast<std::underlying_type_t<T>>(v));
    } else if constexpr (std::is_integral_v<T>) {
        if constexpr (std::is_signed_v<T>) return Json(static_cast<std::int64_t>(v));
        else return Json(static_cast<std::uint64_t>(v));
    } else if constexpr (std::is_convertible_v<const T&, std::string_view>) {
        return Json(std::string(std::string_view(v)));
    } else if constexpr (IsOptional<T>::value) {
        if (!v) return Json(nullptr);
        return WriteValue(*v);
    } else if constexpr (IsVector<T>::value) {
        Json a = Json::array();
        for (const auto& e : v) a.push_back(WriteValue(static_cast<const typename T::value_type&>(e)));
        return a;
    } else if constexpr (IsStringMap<T>::value) {
        // The map's keys are unique already: appended in order, no lookups.
        Json o = Json::object();
        o.get_ref<Json::object_t&>().reserve(v.size());
        for (const auto& [k, e] : v) JsonAppendUnique(o, k, WriteValue(e));
        return o;
    } else {
        // Records (JAMBRY_JSON_RECORD) and any type with its own nlohmann serializer.
        return Json(v);
    }
}

template <class I>
bool ReadInteger(const Json& j, I& out) {
    if (j.is_number_integer() && !j.is_number_unsigned()) {
        auto x = j.get<std::int64_t>();
        if (!std::in_range<I>(x)) return false;
        out = static_cast<I>(x);
        return true;
    }
    if (j.is_number_unsigned()) {
        auto x = j.get<std::uint64_t>();
        if (!std::in_range<I>(x)) return false;
        out = static_cast<I>(x);
        return true;
    }
    if (j.is_number_float()) {
        // An integral value written as a float (3.0) is accepted; 3.5 is not.
        double d = j.get<double>();
        if (!std::isfinite(d) || std::trunc(d) != d) return false;
        if (d < -9.2233720368547758e18 || d >= 1.8446744073709552e19) return false;
        if (d < 0) {
            auto x = static_cast<std::int64_t>(d);
            if (!std::in_range<I>(x)) return false;
            out = static_cast<I>(x);
        } else {
            auto x = static_cast<std::uint64_t>(d);
            if (!std::in_range<I>(x)) return false;
            out = static_cast<I>(x);
        }
        return true;
    }
    return false;
}

template <class T>
bool ReadValue(const Json& j, T& out) {
    if constexpr (std::is_same_v<T, bool>) {
        if (!j.is_boolean()) return false;
        out = j.get<bool>();
        return true;
    } else if constexpr (std::is_floating_point_v<T>) {
        if (!j.is_number()) return false;
        double d = j.get<double>();
        if constexpr (std::is_same_v<T, float>) {
            // From 2^128 - 2^103 on, the nearest float is infinite: beyond float range, keep the default.
            if (std::isfinite(d) && std::fabs(d) >= 0x1.ffffffp127) return false;
        }
        out = static_cast<T>(d);
        return true;
    } else if constexpr (std::is_enum_v<T>) {
        std::underlying_type_t<T> raw{};
        if (!ReadInteger(j, raw)) return false;
        out = static_cast<T>(raw);
        return true;
    } else if constexpr (std::is_integral_v<T>) {
        return ReadInteger(j, out);
    } else if constexpr (std::is_same_v<T, std::string>) {
        if (j.is_null()) {
            out.clear();
            return true;
        }
        if (!j.is_string()) return false;
        out = j.get<std::string>();
        return true;
    } else if constexpr (IsOptional<T>::value) {
        if (j.is_null()) {
            out.reset();
            return true;
        }
        typename T::value_type v{};
        if (!ReadValue(j, v)) return false;
        out = std::move(v);
        return true;
    } else if constexpr (IsVector<T>::value) {
        if (j.is_null()) {
            out.clear();
            return true;
        }
        if (!j.is_array()) return false;
        T result;
        result.reserve(j.size());
        for (const auto& e : j) {
            typename T::value_type v{};
            if (!ReadValue(e, v)) return false;
            result.push_back(std::move(v));
        }
        out = std::move(result);
        return true;
    } else if constexpr (IsStringMap<T>::value) {
        if (j.is_null()) {
            out.clear();
            return true;
        }
        if (!j.is_object()) return false;
        T result;
        for (const auto& [k, e] : j.items()) {
            typename T::mapped_type v{};
            if (!ReadValue(e, v)) return false;
            result[k] = std::move(v);
        }
        out = std::move(result);
        return true;
    } else if constexpr (JsonRecord<T>) {
        if (!j.is_object()) return false;
        from_json(j, out);
        return true;
    } else {
        try {
            T v = j.template get<T>();
            out = std::move(v);
            return true;
        } catch (const std::exception&) {
            return false;
        }
    }
}

// A record's fields are written once each into the object its writer just made, so each is
// appended: no search of the keys before it (which made writing a record of n fields O(n^2)).
template <class T>
void WriteField(Json& j, const char* key, const T& v) {
    j.get_ref<Json::object_t&>().emplace_back(key, WriteValue(v));
}

template <class T>
void ReadField(const Json& j, const char* record, const char* key, T& out) {
    auto it = j.find(key);
    if (it == j.end()) return;
    if (!ReadValue(*it, out)) LogWrongType(record, key, *it);
}

}  // namespace json_detail

// The value of anything a record field can hold, as JSON.
template <class T>
Json ToJson(const T& v) {
    return json_detail::WriteValue(v);
}

// Reads j into out; false (out unchanged for non-records) when j doesn't have the right shape.
// A record reads key by key, so out keeps its defaults for missing or wrong-typed keys.
template <class T>
bool FromJson(const Json& j, T& out) {
    return json_detail::ReadValue(j, out);
}

template <class T>
std::string ToJsonText(const T& v) {
    return JsonDump(ToJson(v));
}

// False when the text does not parse (see JsonParse) or (for a record) is not an object.
template <class T>
bool FromJsonText(std::string_view text, T& out, std::size_t maxBytes = kJsonMaxBytes) {
    auto j = JsonParse(text, nullptr, maxBytes);
    if (!j) return false;
    if constexpr (json_detail::JsonRecord<T>) {
        if (!j->is_object()) return false;
    }
    return FromJson(*j, out);
}

}  // namespace engine

// Field iteration for the record macro (C++20 __VA_OPT__, up to 256 fields).
#define JAMBRY_JSON_PARENS ()
#define JAMBRY_JSON_EXPAND(...) JAMBRY_JSON_EXPAND4(JAMBRY_JSON_EXPAND4(JAMBRY_JSON_EXPAND4(JAMBRY_JSON_EXPAND4(__VA_ARGS__))))
#define JAMBRY_JSON_EXPAND4(...) JAMBRY_JSON_EXPAND3(JAMBRY_JSON_EXPAND3(JAMBRY_JSON_EXPAND3(JAMBRY_JSON_EXPAND3(__VA_ARGS__))))
#define JAMBRY_JSON_EXPAND3(...) JAMBRY_JSON_EXPAND2(JAMBRY_JSON_EXPAND2(JAMBRY_JSON_EXPAND2(JAMBRY_JSON_EXPAND2(__VA_ARGS__))))
#define JAMBRY_JSON_EXPAND2(...) JAMBRY_JSON_EXPAND1(JAMBRY_JSON_EXPAND1(JAMBRY_JSON_EXPAND1(JAMBRY_JSON_EXPAND1(__VA_ARGS__))))
#define JAMBRY_JSON_EXPAND1(...) __VA_ARGS__
#define JAMBRY_JSON_FOR_EACH(m, ctx, ...) __VA_OPT__(JAMBRY_JSON_EXPAND(JAMBRY_JSON_FOR_EACH_HELPER(m, ctx, __VA_ARGS__)))
#define JAMBRY_JSON_FOR_EACH_HELPER(m, ctx, a1, ...) m(ctx, a1) __VA_OPT__(JAMBRY_JSON_FOR_EACH_AGAIN JAMBRY_JSON_PARENS(m, ctx, __VA_ARGS__))
#define JAMBRY_JSON_FOR_EACH_AGAIN() JAMBRY_JSON_FOR_EACH_HELPER

#define JAMBRY_JSON_WRITE_ONE(Type, f) ::engine::json_detail::WriteField(j, #f, r.f);
#define JAMBRY_JSON_COUNT_ONE(Type, f) +1
#define JAMBRY_JSON_READ_ONE(Type, f) ::engine::json_detail::ReadField(j, #Type, #f, r.f);

// Declares Type (a struct with public fields) a JSON record with the listed fields in this order.
// Use at namespace scope in Type's own namespace.
#define JAMBRY_JSON_RECORD(Type, ...)                                                   \
    [[maybe_unused]] inline constexpr bool jambry_json_is_record(const Type*) { return true; } \
    inline void to_json(::engine::Json& j, const Type& r) {                             \
        j = ::engine::Json::object();                                                   \
        j.get_ref<::engine::Json::object_t&>().reserve(0 JAMBRY_JSON_FOR_EACH(JAMBRY_JSON_COUNT_ONE, Type, __VA_ARGS__)); \
        (void)r;                                                                        \
        JAMBRY_JSON_FOR_EACH(JAMBRY_JSON_WRITE_ONE, Type, __VA_ARGS__)                  \
    }                                                                                   \
    inline void from_json(const ::engine::Json& j, Type& r) {                           \
        if (!j.is_object()) return;                                                     \
        (void)r;                                                                        \
        JAMBRY_JSON_FOR_EACH(JAMBRY_JSON_READ_ONE, Type, __VA_ARGS__)                   \
    }
