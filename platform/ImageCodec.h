#pragma once
// PNG and JPEG pictures to and from Texture, with SDL_image (no window or renderer needed).
//
// Decoding reads the picture's size from its header first and refuses anything over
// kMaxImageSide on either side before any pixel is unpacked, so a small file that claims a huge
// picture costs nothing. Both calls are thread-safe (worker threads decode downloads).
#include "platform/Texture.h"

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace platform {

inline constexpr int kMaxImageSide = 4096;
inline constexpr std::size_t kMaxImageBytes = 16u << 20;  // 16 MiB of file

// A PNG or JPEG picture as RGBA pixels named name. Anything else is ImageError::NotAnImage; a
// picture wider or taller than kMaxImageSide, or a file over kMaxImageBytes, is ImageError::TooLarge.
ImageResult DecodeImage(std::string_view bytes, std::string name = {});

// The texture as a PNG file's bytes with its alpha channel; nullopt (and a logged error) when the
// texture is empty or its pixel buffer does not match its size.
std::optional<std::string> EncodePng(const Texture& texture);

}  // namespace platform
