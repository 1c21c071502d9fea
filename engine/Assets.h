#pragma once
// Built-in text assets, addressed like a resources folder: a path without extension.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Assets {
public:
    // An empty path goes back to the default root.
    static void SetRoot(const std::filesystem::path& path);
    // The root: as set, else $JAMBRY_ASSETS, else "assets" beside the executable, else the source tree's.
    static std::filesystem::path Root();

    // "LevelsData/level_1_1": tries .json, .txt, then the exact name. A missing asset is nullopt with
    // one warning; a present empty one is "". Paths with "..", absolute or empty parts are missing.
    static std::optional<std::string> Text(std::string_view path);
    // Names (without extension) of the files in folder, sorted, each once.
    static std::vector<std::string> List(std::string_view folder);
    static bool Exists(std::string_view path);
};

}  // namespace engine
