/*
 * Looks up texts in the current language's table, then in the English one, and hands back the key
 * when both lack it. The two tables and the language code form one shared state behind a mutex;
 * tables load on first lookup, and switching or reloading drops them and loads again. Reading a
 * language's own name stays outside that state: it parses the asset on each call and keeps just
 * one value.
 */
#include "engine/Localization.h"

#include <map>
#include <mutex>
#include <optional>

#include "engine/Assets.h"
#include "engine/Json.h"
#include "engine/Log.h"

namespace engine {
namespace {

constexpr const char* kFallback = "en";

using Table = std::map<std::string, std::string, std::less<>>;

struct State {
    std::mutex mutex;
    std::string language = kFallback;
    std::optional<Table> current;
    std::optional<Table> english;
};

State& S() {
    static State s;
    return s;
}

// A missing asset, bad JSON or a non-object yields an empty table rather than a failure, so
// lookups in it fall through to English or the key.
Table LoadTable(const std::string& code) {
    Table table;
    auto text = Assets::Text("Localization/" + code);
    if (!text) return table;
    auto j = JsonParse(*text);
    if (!j || !j->is_object()) {
        Log::Error("Localisation table \"{}\" is not a JSON object", code);
        return table;
    }
    for (const auto& [key, value] : j->items()) {
        if (!value.is_string()) {
            Log::Warning("Localisation \"{}\": the text of \"{}\" is not a string", code, key);
            continue;
        }
        table.emplace(key, value.get<std::string>());
    }
    return table;
}

// Call with the mutex held. English goes first because the current table may be a copy of it. A
// table that failed to load is still set, though empty, so it isn't tried again on every lookup.
void EnsureLoaded(State& s) {
    if (!s.english) s.english = LoadTable(kFallback);
    if (!s.current) s.current = s.language == kFallback ? *s.english : LoadTable(s.language);
}

}  // namespace

// Returns a copy, since another thread may drop the table once the lock is released. An empty text
// counts as found and doesn't fall back to English.
std::string Localization::Get(std::string_view key) {
    auto& s = S();
    std::lock_guard lock(s.mutex);
    EnsureLoaded(s);
    if (auto it = s.current->find(key); it != s.current->end()) return it->second;
    if (auto it = s.english->find(key); it != s.english->end()) return it->second;
    return std::string(key);
}

// Takes no lock of its own: Get locks the mutex, which isn't recursive. A miss shows as the key
// coming back.
std::string Localization::GetOr(std::string_view key, std::string_view fallback) {
    if (key.empty()) return std::string(fallback);
    std::string text = Get(key);
    return text.empty() || text == key ? std::string(fallback) : text;
}

void Localization::SetLanguage(std::string_view code) {
    auto& s = S();
    std::lock_guard lock(s.mutex);
    // The code names an asset file: keep it to a plain name.
    bool plain = !code.empty() && code.size() <= 16 &&
                 code.find_first_not_of("abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789-_") ==
                     std::string_view::npos;
    if (!plain) {
        Log::Warning("Unknown language code \"{}\", keeping \"{}\"", code, s.language);
        return;
    }
    s.language = std::string(code);
    // Only the current table depends on the language, so English stays loaded.
    s.current.reset();
    EnsureLoaded(s);
}

std::string Localization::CurrentLanguage() {
    auto& s = S();
    std::lock_guard lock(s.mutex);
    return s.language;
}

void Localization::Reload() {
    auto& s = S();
    std::lock_guard lock(s.mutex);
    s.current.reset();
    s.english.reset();
    EnsureLoaded(s);
}

std::vector<std::string> Localization::Languages() { return Assets::List("Localization"); }

namespace {

// The text of one key of a JSON object's top level, read while the whole text is checked as
// JsonParse checks it, but without building the object: the language list reads one key of every
// table. As in a loaded table, the last of repeated keys counts and a value that is not a string
// is no text.
class TopLevelText {
public:
    using String = Json::string_t;
    explicit TopLevelText(std::string_view key) : key_(key) {}

    std::string text;
    bool object = false;

    bool null() { return Value(nullptr); }
    bool boolean(bool) { return Value(nullptr); }
    bool number_integer(Json::number_integer_t) { return Value(nullptr); }
    bool number_unsigned(Json::number_unsigned_t) { return Value(nullptr); }
    bool number_float(Json::number_float_t, const String&) { return Value(nullptr); }
    bool string(String& v) { return Value(&v); }
    bool binary(Json::binary_t&) { return false; }
    bool start_object(std::size_t) {
        if (depth_ == 0) object = true;
        return Open();
    }
    bool start_array(std::size_t) { return Open(); }
    bool end_object() { return Close(); }
    bool end_array() { return Close(); }
    bool key(String& k) {
        // Depth 1 is inside the outermost container, so a key of the same name in a nested object
        // doesn't match.
        wanted_ = depth_ == 1 && k == key_;
        return true;
    }
    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception&) { return false; }

private:
    // Each value uses up the pending key. With the wanted key given first as "A" and then as 3,
    // the second call clears "A" and the result is empty.
    bool Value(String* v) {
        if (wanted_) text = v ? std::move(*v) : std::string();
        wanted_ = false;
        return true;
    }
    // A container is itself the value of a pending key, so it clears the text before the depth
    // grows. The 256th level is accepted and the 257th stops the parse, as in JsonParse.
    bool Open() {
        Value(nullptr);
        return ++depth_ <= kJsonMaxDepth;
    }
    bool Close() {
        --depth_;
        return true;
    }
    std::string_view key_;
    int depth_ = 0;
    bool wanted_ = false;
};

}  // namespace

std::string Localization::LanguageName(std::string_view code) {
    auto text = Assets::Text("Localization/" + std::string(code));
    if (!text) return {};
    TopLevelText reader("language_name");
    // The size bound is checked here because the parser is called directly, not through JsonParse.
    bool ok = text->size() <= kJsonMaxBytes;
    try {
        ok = ok && Json::sax_parse(text->begin(), text->end(), &reader);
    } catch (const std::exception&) {
        ok = false;
    }
    if (!ok || !reader.object) {
        Log::Error("Localisation table \"{}\" is not a JSON object", code);
        return {};
    }
    return reader.text;
}

}  // namespace engine
