/*
 * Reads and writes the clip container: an 8-byte header, then pictures that each follow their byte
 * count. Decoding walks the bytes with one offset, checks what remains before each read and stops
 * at the first fault, so the caller gets a whole clip or none. Encoding writes the same layout and
 * leaves checking the pictures themselves to the decoder.
 */
#include "platform/VideoClip.h"

#include "platform/ImageCodec.h"

#include <cstdint>

namespace platform {

namespace {

constexpr std::string_view kMagic = "JVF1";

// Builds the value from the highest byte down: 2C 01 with width 2 gives 0x01, then 0x012C = 300.
// The caller must have checked that at + width lies inside bytes. The unsigned cast keeps bytes
// from 0x80 up from spreading their sign into the higher bits.
std::uint32_t ReadLe(std::string_view bytes, std::size_t at, int width) {
    std::uint32_t v = 0;
    for (int i = width - 1; i >= 0; --i) v = (v << 8) | static_cast<unsigned char>(bytes[at + static_cast<std::size_t>(i)]);
    return v;
}

void WriteLe(std::string& out, std::uint32_t v, int width) {
    for (int i = 0; i < width; ++i) out += static_cast<char>((v >> (8 * i)) & 0xff);
}

std::optional<VideoClip> Refuse(std::string* error, std::string why) {
    if (error) *error = std::move(why);
    return std::nullopt;
}

}  // namespace

bool IsVideoClip(std::string_view bytes) { return bytes.substr(0, kMagic.size()) == kMagic; }

std::optional<VideoClip> DecodeVideoClip(std::string_view bytes, const std::string& name, std::string* error) {
    // Eight bytes cover the magic and both 16-bit fields, so the two header reads below stay in
    // range.
    if (!IsVideoClip(bytes) || bytes.size() < 8) return Refuse(error, "not a video clip");
    if (bytes.size() > kMaxClipBytes) return Refuse(error, "the clip is over " + std::to_string(kMaxClipBytes) + " bytes");
    VideoClip clip;
    clip.frameMs = static_cast<int>(ReadLe(bytes, 4, 2));
    const std::size_t count = ReadLe(bytes, 6, 2);
    if (clip.frameMs < kMinClipFrameMs || clip.frameMs > kMaxClipFrameMs)
        return Refuse(error, "a frame time of " + std::to_string(clip.frameMs) + " ms");
    if (count == 0 || count > kMaxClipFrames) return Refuse(error, std::to_string(count) + " frames");
    std::size_t at = 8;
    for (std::size_t i = 0; i < count; ++i) {
        // at starts within the size and advances only after a check, so this subtraction cannot
        // wrap below zero.
        if (bytes.size() - at < 4) return Refuse(error, "frame " + std::to_string(i) + " is cut short");
        const std::size_t length = ReadLe(bytes, at, 4);
        at += 4;
        if (bytes.size() - at < length) return Refuse(error, "frame " + std::to_string(i) + " is cut short");
        auto picture = DecodeImage(bytes.substr(at, length), name + "#" + std::to_string(i));
        at += length;
        if (!picture.ok()) return Refuse(error, "frame " + std::to_string(i) + ": " + picture.errorMessage);
        if (!clip.frames.empty() &&
            (picture.texture->width != clip.frames[0].width || picture.texture->height != clip.frames[0].height))
            return Refuse(error, "frame " + std::to_string(i) + " is not the size of the first");
        clip.frames.push_back(std::move(*picture.texture));
    }
    if (at != bytes.size()) return Refuse(error, "bytes after the last frame");
    return clip;
}

std::string EncodeVideoClip(const std::vector<std::string>& pictures, int frameMs) {
    // Both upper bounds fit in 16 bits, so the header fields lose nothing. Three pictures at 100
    // ms give 64 00 03 00 after the magic.
    if (pictures.empty() || pictures.size() > kMaxClipFrames || frameMs < kMinClipFrameMs || frameMs > kMaxClipFrameMs) return {};
    std::string out(kMagic);
    WriteLe(out, static_cast<std::uint32_t>(frameMs), 2);
    WriteLe(out, static_cast<std::uint32_t>(pictures.size()), 2);
    for (const auto& p : pictures) {
        WriteLe(out, static_cast<std::uint32_t>(p.size()), 4);
        out += p;
    }
    return out;
}

}  // namespace platform
