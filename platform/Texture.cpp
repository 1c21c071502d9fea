/*
 * Bounds-checked pixel reads on a decoded picture, and the failure form of an image result: a code
 * and a message with no texture.
 */
#include "platform/Texture.h"

#include <cstddef>
#include <utility>

namespace platform {

Texture::Rgba Texture::At(int x, int y) const {
    if (x < 0 || y < 0 || x >= width || y >= height) return {};
    std::size_t i = (static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)) * 4;
    // width and height are plain fields set apart from the buffer, so a buffer too short for them
    // gives zeros here instead of a read past its end.
    if (i + 3 >= pixels.size()) return {};
    return {pixels[i], pixels[i + 1], pixels[i + 2], pixels[i + 3]};
}

const char* ImageErrorName(ImageError e) {
    switch (e) {
        case ImageError::None: return "none";
        case ImageError::Http: return "download failed";
        case ImageError::NotAnImage: return "not an image";
        case ImageError::TooLarge: return "too large";
    }
    return "not an image";
}

ImageResult ImageResult::Fail(ImageError e, std::string message) {
    ImageResult r;
    r.error = e;
    r.errorMessage = std::move(message);
    return r;
}

}  // namespace platform
