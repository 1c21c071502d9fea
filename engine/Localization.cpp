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

void EnsureLoaded(State& s) {
    if (!s.english) s.english = LoadTable(kFallback);
    if (!s.current) s.current = s.language == kFallback ? *s.english : LoadTable(s.language);
}

}  // namespace

std::string Localization::Get(std::string_view key) {
    auto& s = S();
    std::lock_guard lock(s.mutex);
    EnsureLoaded(s);
    if (auto it = s.current->find(key); it != s.current->end()) return it->second;
    if (auto it = s.english->find(key); it != s.english->end()) return it->second;
    return std::string(key);
}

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

std::string Localization::LanguageName(std::string_view code) {
    Table table = LoadTable(std::string(code));
    auto it = table.find("language_name");
    return it == table.end() ? std::string() : it->second;
}

}  // namespace engine
