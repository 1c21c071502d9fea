#pragma once
// The short videos the house ads play: pictures of one size shown in turn at a fixed frame time,
// kept in a small container of our own: "JVF1", the frame time in milliseconds and the frame count
// (both 16-bit little-endian), then each frame as its byte count (32-bit little-endian) followed by
// a PNG or JPEG picture. Decoding is bounded (frame count, frame time, picture size, file size) and
// never throws.
#include "platform/Texture.h"

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

struct VideoClip {
    int frameMs = 0;
    std::vector<Texture> frames;  // named name + "#" + index

    double seconds() const { return static_cast<double>(frameMs) * static_cast<double>(frames.size()) / 1000.0; }
};

inline constexpr std::size_t kMaxClipFrames = 600;
inline constexpr std::size_t kMaxClipBytes = std::size_t{32} << 20;
inline constexpr int kMinClipFrameMs = 10;
inline constexpr int kMaxClipFrameMs = 2000;

// True when the bytes start as a clip does (the decoder may still refuse them).
bool IsVideoClip(std::string_view bytes);
// The clip's frames, or nullopt with the reason in *error when given: not a clip, a frame count or
// frame time out of bounds, a frame that is cut short or is no picture, frames of different sizes.
std::optional<VideoClip> DecodeVideoClip(std::string_view bytes, const std::string& name, std::string* error = nullptr);
// A clip of these pictures (PNG or JPEG bytes each); empty when the frame count or time is out of
// bounds.
std::string EncodeVideoClip(const std::vector<std::string>& pictures, int frameMs);

}  // namespace platform
