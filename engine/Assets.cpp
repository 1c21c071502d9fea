/*
 * Finds asset files under one root folder and reads, lists or checks them by names that may leave
 * out .json or .txt. Text and Exists share Resolve, so they agree on which file a name means. The
 * root is worked out on first use and kept behind a mutex until SetRoot changes it.
 */
#include "engine/Assets.h"

#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <mutex>

#include "engine/Files.h"
#include "engine/Log.h"

namespace fs = std::filesystem;

namespace engine {
namespace {

constexpr const char* kExtensions[] = {".json", ".txt"};

std::mutex& RootMutex() {
    static std::mutex m;
    return m;
}
std::optional<fs::path>& RootValue() {
    static std::optional<fs::path> p;
    return p;
}

fs::path DefaultRoot() {
    // A variable that is set and not empty wins without a check that the folder exists; next comes
    // an assets folder beside the executable, then the path built in.
    if (const char* env = std::getenv("JAMBRY_ASSETS"); env && *env) return fs::path(env);
    std::error_code ec;
    fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    if (!ec) {
        fs::path beside = exe.parent_path() / "assets";
        if (fs::is_directory(beside, ec)) return beside;
    }
    return fs::path(JAMBRY_SOURCE_ASSETS);
}

// The file an asset path names: path.json, path.txt, then path itself.
std::optional<fs::path> Resolve(std::string_view path) {
    auto base = Files::SafeJoin(Assets::Root(), path);
    if (!base) return std::nullopt;
    std::error_code ec;
    for (const char* ext : kExtensions) {
        fs::path p = *base;
        // Appends to the name rather than replacing an extension, so "a.b" is tried as "a.b.json".
        p += ext;
        if (fs::is_regular_file(p, ec)) return p;
    }
    if (fs::is_regular_file(*base, ec)) return *base;
    return std::nullopt;
}

}  // namespace

void Assets::SetRoot(const fs::path& path) {
    std::lock_guard lock(RootMutex());
    // An empty path forgets the root, and the next Root call works out the default again.
    if (path.empty()) RootValue().reset();
    else RootValue() = path;
}

fs::path Assets::Root() {
    std::lock_guard lock(RootMutex());
    // Runs with the mutex held, so DefaultRoot must not call Root or SetRoot.
    if (!RootValue()) RootValue() = DefaultRoot();
    return *RootValue();
}

std::optional<std::string> Assets::Text(std::string_view path) {
    auto file = Resolve(path);
    std::optional<std::string> text;
    if (file) text = Files::ReadAll(*file);
    if (!text) Log::Warning("Asset \"{}\" not found under {}", path, Root().string());
    return text;
}

std::vector<std::string> Assets::List(std::string_view folder) {
    std::vector<std::string> names;
    auto dir = folder.empty() ? std::optional<fs::path>(Root()) : Files::SafeJoin(Root(), folder);
    if (!dir) return names;
    for (const auto& file : Files::ListFiles(*dir, "")) {
        if (file.filename().string().front() == '.') continue;  // hidden files are no assets
        names.push_back(file.stem().string());
    }
    std::sort(names.begin(), names.end());
    // Drops neighbours that are equal, which needs the sort above: hero.json and hero.txt give one
    // "hero".
    names.erase(std::unique(names.begin(), names.end()), names.end());
    return names;
}

bool Assets::Exists(std::string_view path) { return Resolve(path).has_value(); }

}  // namespace engine
