/*
 * Keeps typed key-value settings in memory behind one mutex and stores them as a JSON file. Open
 * comes before any save: it sets the path and replaces the values with the file's contents.
 * Getters and setters touch only memory; a change goes to disk through Save, which writes at once,
 * or SaveLater, which queues a snapshot. A key holds one value of one type.
 */
#include "engine/Preferences.h"

#include <map>
#include <mutex>
#include <variant>

#include "engine/Files.h"
#include "engine/Json.h"
#include "engine/Log.h"

namespace fs = std::filesystem;

namespace engine {
namespace {

constexpr const char* kFileName = "prefs.json";
// Far above the few hundred keys the game keeps.
constexpr std::size_t kMaxFileBytes = std::size_t{4} << 20;

using Value = std::variant<int, float, std::string>;

struct Store {
    std::mutex mutex;
    fs::path file;
    // std::less<> lets a string_view be looked up without building a std::string.
    std::map<std::string, Value, std::less<>> values;
};

Store& Prefs() {
    static Store s;
    return s;
}

template <class T>
T GetAs(std::string_view key, T def) {
    auto& s = Prefs();
    std::lock_guard lock(s.mutex);
    auto it = s.values.find(key);
    if (it == s.values.end()) return def;
    // No conversion between types is made: after SetInt("a", 1), GetFloat("a", 2.5f) returns 2.5.
    if (auto* v = std::get_if<T>(&it->second)) return *v;
    return def;
}

void Set(std::string_view key, Value v) {
    auto& s = Prefs();
    std::lock_guard lock(s.mutex);
    auto it = s.values.find(key);
    if (it == s.values.end()) s.values.emplace(std::string(key), std::move(v));
    else it->second = std::move(v);
}

// The sections of the file, one per type: {"ints":{...},"floats":{...},"strings":{...}}.
template <class T>
bool ReadSection(const Json& root, const char* name, std::map<std::string, Value, std::less<>>& out) {
    auto it = root.find(name);
    // A missing section is accepted as empty, while one that is not an object fails the whole
    // file.
    if (it == root.end()) return true;
    if (!it->is_object()) return false;
    for (const auto& [key, j] : it->items()) {
        T v{};
        if (!FromJson(j, v)) {
            Log::Warning("Preference \"{}\" in {} is not a valid {} value, dropped", key, kFileName, name);
            continue;
        }
        // The sections share one map, so a key found in several ends up with the value read last:
        // strings over floats over ints.
        out[key] = std::move(v);
    }
    return true;
}

}  // namespace

bool PlayerPrefs::Open(const fs::path& folder) {
    auto& s = Prefs();
    std::lock_guard lock(s.mutex);
    // Set before anything can fail, so Save has a path even after an unreadable file.
    s.file = folder / kFileName;
    s.values.clear();
    std::error_code ec;
    fs::create_directories(folder, ec);
    if (!Files::Exists(s.file)) return true;
    // A file that can't be read is kept aside too, so the next Save doesn't overwrite it.
    auto text = Files::ReadAll(s.file, kMaxFileBytes);
    std::optional<Json> root;
    if (text) root = JsonParse(*text, nullptr, kMaxFileBytes);
    // Filled apart from s.values, so a failure in a later section does not leave half the
    // preferences loaded.
    std::map<std::string, Value, std::less<>> loaded;
    bool ok = root && root->is_object() && ReadSection<int>(*root, "ints", loaded) &&
              ReadSection<float>(*root, "floats", loaded) && ReadSection<std::string>(*root, "strings", loaded);
    if (!ok) {
        Log::Error("Preferences file {} is unreadable; kept as {}.bad, starting with empty preferences",
                   s.file.string(), kFileName);
        Files::MoveAside(s.file, ".bad");
        return false;
    }
    s.values = std::move(loaded);
    return true;
}

fs::path PlayerPrefs::FilePath() {
    auto& s = Prefs();
    std::lock_guard lock(s.mutex);
    return s.file;
}

int PlayerPrefs::GetInt(std::string_view key, int defaultValue) { return GetAs<int>(key, defaultValue); }
void PlayerPrefs::SetInt(std::string_view key, int value) { Set(key, value); }
float PlayerPrefs::GetFloat(std::string_view key, float defaultValue) { return GetAs<float>(key, defaultValue); }
void PlayerPrefs::SetFloat(std::string_view key, float value) { Set(key, value); }
std::string PlayerPrefs::GetString(std::string_view key, std::string_view defaultValue) {
    // The default becomes a std::string because GetAs returns the stored type, which must own its
    // text.
    return GetAs<std::string>(key, std::string(defaultValue));
}
void PlayerPrefs::SetString(std::string_view key, std::string_view value) { Set(key, std::string(value)); }

bool PlayerPrefs::HasKey(std::string_view key) {
    auto& s = Prefs();
    std::lock_guard lock(s.mutex);
    return s.values.find(key) != s.values.end();
}

// Changes memory only, so the key stays in the file until a save. An unknown key is ignored.
void PlayerPrefs::DeleteKey(std::string_view key) {
    auto& s = Prefs();
    std::lock_guard lock(s.mutex);
    if (auto it = s.values.find(key); it != s.values.end()) s.values.erase(it);
}

void PlayerPrefs::DeleteAll() {
    auto& s = Prefs();
    std::lock_guard lock(s.mutex);
    s.values.clear();
}

namespace {
// Splits the map by stored type into the three sections, which are present even when empty. The
// map walks its keys in sorted order, so equal contents are appended in the same order, which lets
// Save compare texts.
std::string Encode(const std::map<std::string, Value, std::less<>>& values) {
    Json ints = Json::object(), floats = Json::object(), strings = Json::object();
    for (const auto& [key, v] : values) {
        if (auto* i = std::get_if<int>(&v)) JsonAppendUnique(ints, key, ToJson(*i));
        else if (auto* f = std::get_if<float>(&v)) JsonAppendUnique(floats, key, ToJson(*f));
        else JsonAppendUnique(strings, key, ToJson(std::get<std::string>(v)));
    }
    Json root = Json::object();
    root["ints"] = std::move(ints);
    root["floats"] = std::move(floats);
    root["strings"] = std::move(strings);
    return JsonDump(root);
}
}  // namespace

bool PlayerPrefs::Save() {
    auto& s = Prefs();
    // The lock is held through the write, so saves land in the order they were asked for.
    std::lock_guard lock(s.mutex);
    if (s.file.empty()) {
        Log::Error("Preferences not saved: no data folder opened");
        return false;
    }
    const std::string text = Encode(s.values);
    if (Files::Holds(s.file, text)) return true;  // nothing changed since it was last written
    return Files::WriteAtomic(s.file, text);
}

// The values are copied under the lock, so later changes do not reach this write. True means only
// that it was queued, not that the file has been written.
bool PlayerPrefs::SaveLater() {
    auto& s = Prefs();
    std::lock_guard lock(s.mutex);  // queued in the order asked for
    if (s.file.empty()) {
        Log::Error("Preferences not saved: no data folder opened");
        return false;
    }
    // A copy of the values is encoded by the writer thread, off the frame.
    Files::WriteAtomicLater(s.file, [values = s.values] { return Encode(values); });
    return true;
}

}  // namespace engine
