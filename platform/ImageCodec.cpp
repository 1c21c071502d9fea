/*
 * Turns PNG or JPEG bytes into tightly packed RGBA pixels, and such pixels back into PNG bytes.
 * Decoding first reads format and size straight from the raw header, so the limits are applied
 * before SDL_image unpacks anything; the surface is then converted to RGBA and copied row by row.
 * Encoding wraps the texture's buffer in a surface and saves it through a small SDL stream that
 * appends to a string. Both directions hold one mutex while they are inside SDL_image.
 */
#include "platform/ImageCodec.h"

#include "engine/Log.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cstdint>
#include <cstring>
#include <memory>
#include <mutex>

namespace platform {

namespace {

// SDL_image keeps its loader state in globals; one picture at a time is plenty for the game.
std::mutex& CodecMutex() {
    static std::mutex m;
    return m;
}

struct SurfaceDeleter {
    void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
};
using SurfacePtr = std::unique_ptr<SDL_Surface, SurfaceDeleter>;

enum class Format { Unknown, Png, Jpeg };

// What the raw bytes say about the picture. A known format with a size of 0 means the size could
// not be found, which DecodeImage refuses.
struct Header {
    Format format = Format::Unknown;
    long long width = 0, height = 0;
};

// Big-endian, as both formats store numbers: the bytes 0x01 0x02 give 258.
unsigned ReadBe16(const unsigned char* p) { return (unsigned(p[0]) << 8) | p[1]; }
unsigned long ReadBe32(const unsigned char* p) {
    // The casts come before the shifts because a byte promotes to signed int, where a top byte of
    // 0x80 or more shifted by 24 would overflow.
    return (static_cast<unsigned long>(p[0]) << 24) | (static_cast<unsigned long>(p[1]) << 16) |
           (static_cast<unsigned long>(p[2]) << 8) | p[3];
}

// PNG: the signature, then the IHDR chunk with width and height.
bool ReadPngHeader(const unsigned char* p, size_t n, Header& h) {
    static const unsigned char kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    if (n < 8 || std::memcmp(p, kSignature, 8) != 0) return false;
    h.format = Format::Png;
    // 24 bytes are the signature (8), the chunk's length (4) and type (4), then width (4) and
    // height (4). A shorter file is still a PNG, but its size stays 0.
    if (n >= 24 && std::memcmp(p + 12, "IHDR", 4) == 0) {
        h.width = static_cast<long long>(ReadBe32(p + 16));
        h.height = static_cast<long long>(ReadBe32(p + 20));
    }
    return true;
}

// JPEG: walks the marker segments up to the first start-of-frame, which holds the size.
bool ReadJpegHeader(const unsigned char* p, size_t n, Header& h) {
    if (n < 3 || p[0] != 0xFF || p[1] != 0xD8) return false;
    h.format = Format::Jpeg;
    // Starts behind the two-byte start-of-image marker. From here on a return of true means "a
    // JPEG", whether or not a size was found.
    size_t i = 2;
    while (i + 1 < n) {
        if (p[i] != 0xFF) return true;  // not a marker where one must be: size unknown
        while (i < n && p[i] == 0xFF) ++i;  // fill bytes
        if (i >= n) return true;
        unsigned char m = p[i++];
        if (m == 0x01 || (m >= 0xD0 && m <= 0xD8)) continue;  // markers without a segment
        if (m == 0xD9 || m == 0xDA) return true;               // image data before any frame header
        if (i + 2 > n) return true;
        // The length counts its own two bytes but not the marker, so a value below 2 can't be
        // right and ends the walk.
        unsigned len = ReadBe16(p + i);
        if (len < 2) return true;
        // 0xC0 to 0xCF are frame headers except 0xC4 (Huffman tables), 0xC8 (reserved) and 0xCC
        // (arithmetic coding conditioning), whose contents would be misread as a size.
        bool frame = m >= 0xC0 && m <= 0xCF && m != 0xC4 && m != 0xC8 && m != 0xCC;
        if (frame) {
            // Seven bytes are needed: length (2), sample precision (1), height (2), width (2).
            // With 00 11 08 02 58 03 20 the height is 0x0258 = 600 and the width 0x0320 = 800.
            if (i + 7 > n) return true;
            h.height = ReadBe16(p + i + 3);
            h.width = ReadBe16(p + i + 5);
            return true;
        }
        // Moves to the next marker: a first segment of length 16 has its length at offset 4, so
        // the walk goes on at 20. A length past the end of the data just ends the loop.
        i += len;
    }
    return true;
}

Header ReadHeader(std::string_view bytes) {
    Header h;
    const auto* p = reinterpret_cast<const unsigned char*>(bytes.data());
    // The JPEG reader's result can be ignored: when neither signature matches, h.format is still
    // Unknown.
    if (!ReadPngHeader(p, bytes.size(), h)) ReadJpegHeader(p, bytes.size(), h);
    return h;
}

// Writes into a growing string: SDL has no growable memory stream of its own.
size_t WriteToString(SDL_RWops* rw, const void* data, size_t size, size_t count) {
    auto* out = static_cast<std::string*>(rw->hidden.unknown.data1);
    out->append(static_cast<const char*>(data), size * count);
    // SDL expects the number of items written, not bytes; fewer than count would signal an error.
    return count;
}
Sint64 SizeOfString(SDL_RWops* rw) { return static_cast<Sint64>(static_cast<std::string*>(rw->hidden.unknown.data1)->size()); }
Sint64 SeekInString(SDL_RWops* rw, Sint64 offset, int whence) {
    // Only the position queries an encoder makes are answered; the stream is append-only.
    Sint64 end = SizeOfString(rw);
    // Since the stream only grows at its end, the write position equals the size. After 100 bytes,
    // "where am I" and "how long is it" both give 100; a seek back to 0 is an error.
    if ((whence == RW_SEEK_CUR || whence == RW_SEEK_END) && offset == 0) return end;
    if (whence == RW_SEEK_SET && offset == end) return end;
    return SDL_SetError("seeking is not supported");
}
size_t ReadNothing(SDL_RWops*, void*, size_t, size_t) { return 0; }
// There is nothing to release: the string belongs to EncodePng and the SDL_RWops has its own
// deleter there.
int CloseNothing(SDL_RWops*) { return 0; }

}  // namespace

ImageResult DecodeImage(std::string_view bytes, std::string name) {
    // Checked first because it is the cheapest test, and because it guarantees that the size fits
    // the int that SDL_RWFromConstMem takes.
    if (bytes.size() > kMaxImageBytes)
        return ImageResult::Fail(ImageError::TooLarge, fmt::format("the image file is {} bytes; at most {} are accepted",
                                                                   bytes.size(), kMaxImageBytes));
    Header h = ReadHeader(bytes);
    if (h.format == Format::Unknown) return ImageResult::Fail(ImageError::NotAnImage, "the data is not a PNG or JPEG image");
    const char* kind = h.format == Format::Png ? "PNG" : "JPEG";
    // The sizes are long long, so a PNG that claims a width of 0xFFFFFFFF is seen as 4294967295
    // and refused here instead of turning negative.
    if (h.width > kMaxImageSide || h.height > kMaxImageSide)
        return ImageResult::Fail(ImageError::TooLarge,
                                 fmt::format("the {} image is {}x{} pixels; at most {}x{} are accepted", kind, h.width,
                                             h.height, kMaxImageSide, kMaxImageSide));
    if (h.width <= 0 || h.height <= 0)
        return ImageResult::Fail(ImageError::NotAnImage, fmt::format("the {} image has no readable size", kind));

    SurfacePtr rgba;
    {
        // The lock covers loading and conversion; the pixel copy further down works on a surface
        // that belongs to this call, so other threads need not wait for it.
        std::lock_guard lock(CodecMutex());
        SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
        if (!rw) return ImageResult::Fail(ImageError::NotAnImage, fmt::format("the {} image could not be read", kind));
        SurfacePtr loaded(h.format == Format::Png ? IMG_LoadPNG_RW(rw) : IMG_LoadJPG_RW(rw));
        // The loaders leave the stream open, so it is closed here, before the result is tested,
        // and no return path leaks it. The memory behind it is the caller's.
        SDL_RWclose(rw);
        if (!loaded)
            return ImageResult::Fail(ImageError::NotAnImage,
                                     fmt::format("the {} image could not be decoded: {}", kind, IMG_GetError()));
        // RGBA32 means the bytes lie as R, G, B, A in memory on any byte order, which is the
        // layout copied into the texture.
        rgba.reset(SDL_ConvertSurfaceFormat(loaded.get(), SDL_PIXELFORMAT_RGBA32, 0));
        if (!rgba)
            return ImageResult::Fail(ImageError::NotAnImage,
                                     fmt::format("the {} image could not be converted: {}", kind, SDL_GetError()));
    }
    // The decoder has the last word on the size.
    if (rgba->w > kMaxImageSide || rgba->h > kMaxImageSide || rgba->w <= 0 || rgba->h <= 0)
        return ImageResult::Fail(ImageError::TooLarge, fmt::format("the {} image decoded to {}x{} pixels", kind, rgba->w, rgba->h));

    Texture t;
    t.name = std::move(name);
    t.width = rgba->w;
    t.height = rgba->h;
    // Rows are packed in the texture, while the surface's pitch may include padding. With a width
    // of 3 and a pitch of 16, row 1 is read at byte 16 and written at byte 12, so one big copy
    // would shift the picture.
    const size_t row = static_cast<size_t>(t.width) * 4;
    t.pixels.resize(row * static_cast<size_t>(t.height));
    if (SDL_MUSTLOCK(rgba.get())) SDL_LockSurface(rgba.get());
    for (int y = 0; y < t.height; ++y)
        std::memcpy(t.pixels.data() + row * static_cast<size_t>(y),
                    static_cast<const unsigned char*>(rgba->pixels) + static_cast<size_t>(rgba->pitch) * static_cast<size_t>(y), row);
    if (SDL_MUSTLOCK(rgba.get())) SDL_UnlockSurface(rgba.get());

    ImageResult r;
    r.texture = std::move(t);
    return r;
}

std::optional<std::string> EncodePng(const Texture& texture) {
    // Widened before multiplying, since the sides have not been checked yet and their product
    // could overflow an int. A 2x2 texture must hold 16 bytes.
    const long long expected = static_cast<long long>(texture.width) * texture.height * 4;
    // The side limit keeps the row length (width * 4) well inside SDL's int pitch.
    if (texture.width <= 0 || texture.height <= 0 || texture.width > 16384 || texture.height > 16384 ||
        static_cast<long long>(texture.pixels.size()) != expected) {
        engine::Log::Error("Can't encode the texture \"{}\" as PNG: {}x{} pixels with {} bytes", texture.name,
                           texture.width, texture.height, texture.pixels.size());
        return std::nullopt;
    }
    // Declared before the stream that points at it, so the string outlives the stream.
    std::string out;
    std::lock_guard lock(CodecMutex());
    // SDL only reads the pixels here; the surface borrows the texture's buffer.
    SurfacePtr s(SDL_CreateRGBSurfaceWithFormatFrom(const_cast<std::uint8_t*>(texture.pixels.data()), texture.width,
                                                    texture.height, 32, texture.width * 4, SDL_PIXELFORMAT_RGBA32));
    if (!s) {
        engine::Log::Error("Can't encode the texture \"{}\" as PNG: {}", texture.name, SDL_GetError());
        return std::nullopt;
    }
    // SDL_FreeRW releases just the structure and does not call close, so it is right for a stream
    // with nothing behind it.
    std::unique_ptr<SDL_RWops, void (*)(SDL_RWops*)> rw(SDL_AllocRW(), SDL_FreeRW);
    if (!rw) {
        engine::Log::Error("Can't encode the texture \"{}\" as PNG: {}", texture.name, SDL_GetError());
        return std::nullopt;
    }
    rw->type = SDL_RWOPS_UNKNOWN;
    rw->hidden.unknown.data1 = &out;
    rw->size = SizeOfString;
    rw->seek = SeekInString;
    rw->read = ReadNothing;
    rw->write = WriteToString;
    rw->close = CloseNothing;
    // The 0 keeps SDL_image from closing the stream, which its unique_ptr still owns. A save that
    // reports success but wrote no bytes counts as a failure too.
    if (IMG_SavePNG_RW(s.get(), rw.get(), 0) != 0 || out.empty()) {
        engine::Log::Error("Can't encode the texture \"{}\" as PNG: {}", texture.name, IMG_GetError());
        return std::nullopt;
    }
    return out;
}

}  // namespace platform
