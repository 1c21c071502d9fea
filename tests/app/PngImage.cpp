/*
 * Decodes an image through SDL_image into one packed RGBA array, which At and DistinctColours
 * index directly.
 */
#include "tests/app/PngImage.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cstring>
#include <set>

namespace apptest {

std::optional<PngImage> PngImage::Load(const std::filesystem::path& file, std::string* error) {
    SDL_Surface* loaded = IMG_Load(file.c_str());
    if (!loaded) {
        if (error) *error = IMG_GetError();
        return std::nullopt;
    }
    SDL_Surface* s = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    if (!s) {
        if (error) *error = SDL_GetError();
        return std::nullopt;
    }
    PngImage img;
    img.width = s->w;
    img.height = s->h;
    img.rgba.resize(static_cast<size_t>(s->w) * s->h * 4);
    // SDL may pad rows to pitch bytes, so each row is copied separately to leave no gaps.
    for (int y = 0; y < s->h; ++y)
        std::memcpy(&img.rgba[static_cast<size_t>(y) * s->w * 4], static_cast<const Uint8*>(s->pixels) + y * s->pitch,
                    static_cast<size_t>(s->w) * 4);
    SDL_FreeSurface(s);
    return img;
}

engine::Color PngImage::At(int x, int y) const {
    // x and y must lie inside the image; at width 4, pixel (1, 2) starts at byte (2 * 4 + 1) * 4 =
    // 36.
    const std::uint8_t* p = &rgba[(static_cast<size_t>(y) * width + x) * 4];
    return {p[0] / 255.f, p[1] / 255.f, p[2] / 255.f, 1};
}

size_t PngImage::DistinctColours(size_t limit) const {
    std::set<std::uint32_t> seen;
    // Stops once limit colours are found; pixels that differ only in alpha count as different.
    for (size_t i = 0; i + 3 < rgba.size() && seen.size() < limit; i += 4)
        seen.insert(rgba[i] | rgba[i + 1] << 8 | rgba[i + 2] << 16 | static_cast<std::uint32_t>(rgba[i + 3]) << 24);
    return seen.size();
}

}  // namespace apptest
