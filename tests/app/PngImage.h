#pragma once
// A PNG read back as 8-bit RGBA pixels (SDL_image), for checking screenshots.
#include "engine/Math.h"

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace apptest {

struct PngImage {
    int width = 0, height = 0;
    std::vector<std::uint8_t> rgba;  // row by row, top first

    // nullopt (with the reason in error) when the file can't be read as an image.
    static std::optional<PngImage> Load(const std::filesystem::path& file, std::string* error = nullptr);
    engine::Color At(int x, int y) const;  // alpha 1
    // Distinct colours, counting up to limit.
    size_t DistinctColours(size_t limit) const;
};

}  // namespace apptest
