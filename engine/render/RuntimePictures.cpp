/*
 * Keeps one process-wide map from sprite name to picture, where each accepted Set stamps a new
 * version that tells readers their copy is stale.
 */
#include "engine/render/RuntimePictures.h"

#include <map>

namespace engine {

namespace {

std::map<std::string, RuntimePictures::Picture, std::less<>>& All() {
    static std::map<std::string, RuntimePictures::Picture, std::less<>> all;
    return all;
}

// Clear and Remove leave it alone, so a name set again gets a new version.
std::uint64_t g_version = 0;

}  // namespace

bool RuntimePictures::Set(std::string name, int width, int height,
                          std::shared_ptr<const std::vector<std::uint8_t>> pixels) {
    // Widened before multiplying, so int can't overflow; 2 x 3 pixels need exactly 24 bytes.
    if (name.empty() || width <= 0 || height <= 0 || !pixels ||
        pixels->size() != static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4)
        return false;
    All()[std::move(name)] = Picture{width, height, std::move(pixels), ++g_version};
    return true;
}

void RuntimePictures::Remove(std::string_view name) {
    auto& all = All();
    if (auto it = all.find(name); it != all.end()) all.erase(it);
}

// The pointer lasts until Remove or Clear drops the entry; Set on that name overwrites the picture
// in place.
const RuntimePictures::Picture* RuntimePictures::Find(std::string_view name) {
    const auto& all = All();
    auto it = all.find(name);
    return it == all.end() ? nullptr : &it->second;
}

void RuntimePictures::Clear() { All().clear(); }

}  // namespace engine
