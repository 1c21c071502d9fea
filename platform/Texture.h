#pragma once
// A decoded picture in memory: 8-bit RGBA pixels, rows top to bottom, no padding between rows.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace platform {

struct Texture {
    std::string name;  // how an engine::Image names it as its sprite
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> pixels;  // width * height * 4 bytes: R, G, B, A

    struct Rgba {
        std::uint8_t r = 0, g = 0, b = 0, a = 0;
        bool operator==(const Rgba&) const = default;
    };
    // The pixel at column x, row y (row 0 at the top); all zero outside the picture.
    Rgba At(int x, int y) const;
};

enum class ImageError {
    None,
    Http,        // no body arrived, or the status was not 2xx
    NotAnImage,  // the bytes are not a PNG or JPEG picture that decodes
    TooLarge,    // over the largest accepted picture or body
};

const char* ImageErrorName(ImageError e);

struct ImageResult {
    std::optional<Texture> texture;  // set exactly when error == None
    ImageError error = ImageError::None;
    std::string errorMessage;  // empty when error == None

    bool ok() const { return error == ImageError::None && texture.has_value(); }
    static ImageResult Fail(ImageError e, std::string message);
};

}  // namespace platform
