#pragma once
// Player preferences: integers, floats and strings by key, kept in "prefs.json" in a folder.
// Set* changes the values at once; the file is written only by Save() (atomically), so a crash
// keeps the last saved state. Thread-safe.
#include <filesystem>
#include <string>
#include <string_view>

namespace engine {

class PlayerPrefs {
public:
    // Replaces the values with those of "<folder>/prefs.json" (none when it is missing). An unreadable
    // file is logged, moved aside as "prefs.json.bad" and the values start empty. Returns false then.
    static bool Open(const std::filesystem::path& folder);
    // The file Save() writes; empty before Open.
    static std::filesystem::path FilePath();

    // A Get of a missing key, or of a key holding another type, gives the default.
    static int GetInt(std::string_view key, int defaultValue = 0);
    static void SetInt(std::string_view key, int value);
    static float GetFloat(std::string_view key, float defaultValue = 0.0f);
    static void SetFloat(std::string_view key, float value);
    static std::string GetString(std::string_view key, std::string_view defaultValue = "");
    static void SetString(std::string_view key, std::string_view value);
    static bool HasKey(std::string_view key);
    static void DeleteKey(std::string_view key);
    static void DeleteAll();
    // Writes the values to the file atomically; false (logged) when it fails or Open wasn't called.
    static bool Save();
    // The same write done by the file writer thread (Files::WriteAtomicLater): the values as they
    // are now, encoded and written there, so the frame waits neither for the encoding nor for the
    // disk; false when Open wasn't called.
    static bool SaveLater();
};

}  // namespace engine
