#pragma once
// Pictures made while the game runs (downloaded or decoded from a file), by sprite name, for the
// window back end: an image whose sprite names one of them is drawn from its pixels when no
// assets/Sprites picture has that name. 8-bit RGBA, rows top to bottom. Main thread only.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class RuntimePictures {
public:
    struct Picture {
        int width = 0;
        int height = 0;
        std::shared_ptr<const std::vector<std::uint8_t>> pixels;  // width * height * 4 bytes
        std::uint64_t version = 0;  // changes whenever the name gets new pixels
    };

    // Replaces the picture of that name; refused (false) when the pixels do not match the size.
    static bool Set(std::string name, int width, int height, std::shared_ptr<const std::vector<std::uint8_t>> pixels);
    static void Remove(std::string_view name);
    static const Picture* Find(std::string_view name);
    static void Clear();
};

}  // namespace engine
