#include "engine/render/PixelBlend.h"

#include <cstdint>
#include <cstring>
#include <string_view>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace engine::PixelBlend {
namespace {

// Asks for the cache lines of a row a few rows ahead of the one being drawn: rows of a picture or
// of the window lie apart in memory, and a short row is over before the processor's own
// prefetching has seen where it goes, so each would otherwise wait for memory. A wide row's lines
// past the first few are fetched by the processor itself.
constexpr int kRowsAhead = 3;
constexpr ptrdiff_t kLine = 64, kLinesAhead = 8;
inline void Prefetch(const void* row, ptrdiff_t bytes) {
    const char* p = static_cast<const char*>(row);
    const ptrdiff_t n = bytes < kLine * kLinesAhead ? bytes : kLine * kLinesAhead;
    for (ptrdiff_t b = 0; b < n; b += kLine) __builtin_prefetch(p + b, 0, 3);
    __builtin_prefetch(p + n - 1, 0, 3);
}

// x / 255 for x <= 255 * 255, without a division.
inline unsigned Div255(unsigned x) { return (x + 1 + (x >> 8)) >> 8; }

// One layer: each byte b of a pixel becomes b * keep / 255 + add[its place in the pixel].
struct Layer {
    unsigned keep = 255;
    uint8_t add[4] = {0, 0, 0, 0};
    uint8_t zero[4] = {0, 0, 0, 0};  // 0xff where the byte is padding (written as 0)
};

void BlendRow(uint8_t* row, int n, const Layer& l) {
    int i = 0;
#if defined(__SSE2__)
    const __m128i none = _mm_setzero_si128(), one = _mm_set1_epi16(1);
    const __m128i keep = _mm_set1_epi16(static_cast<short>(l.keep));
    int add32 = 0, zero32 = 0;
    std::memcpy(&add32, l.add, 4);
    std::memcpy(&zero32, l.zero, 4);
    const __m128i add = _mm_unpacklo_epi8(_mm_set1_epi32(add32), none);
    const __m128i pass = _mm_set1_epi32(~zero32);
    for (; i + 4 <= n; i += 4) {
        __m128i* at = reinterpret_cast<__m128i*>(row + static_cast<ptrdiff_t>(i) * 4);
        const __m128i p = _mm_loadu_si128(at);
        __m128i lo = _mm_mullo_epi16(_mm_unpacklo_epi8(p, none), keep);
        __m128i hi = _mm_mullo_epi16(_mm_unpackhi_epi8(p, none), keep);
        lo = _mm_add_epi16(_mm_srli_epi16(_mm_add_epi16(_mm_add_epi16(lo, one), _mm_srli_epi16(lo, 8)), 8), add);
        hi = _mm_add_epi16(_mm_srli_epi16(_mm_add_epi16(_mm_add_epi16(hi, one), _mm_srli_epi16(hi, 8)), 8), add);
        _mm_storeu_si128(at, _mm_and_si128(_mm_packus_epi16(lo, hi), pass));
    }
#endif
    for (; i < n; ++i) {
        uint8_t* p = row + static_cast<ptrdiff_t>(i) * 4;
        for (int b = 0; b < 4; ++b)
            p[b] = l.zero[b] ? 0 : static_cast<uint8_t>(Div255(p[b] * l.keep) + l.add[b]);
    }
}

// The masks of a layout of four bytes a pixel whose channels are each a byte; false for others.
struct Masks {
    Uint32 r = 0, g = 0, b = 0, a = 0;
};
bool MasksOf(Uint32 format, Masks& m) {
    int bpp = 0;
    if (SDL_ISPIXELFORMAT_INDEXED(format) || SDL_ISPIXELFORMAT_FOURCC(format) || SDL_BYTESPERPIXEL(format) != 4 ||
        !SDL_PixelFormatEnumToMasks(format, &bpp, &m.r, &m.g, &m.b, &m.a) || bpp != 32)
        return false;
    auto byte = [](Uint32 mask) {
        for (int shift = 0; shift < 32; shift += 8)
            if (mask == 0xffu << shift) return true;
        return false;
    };
    return byte(m.r) && byte(m.g) && byte(m.b) && (m.a == 0 || byte(m.a));
}

// The first set bit of a mask (a channel's shift).
int ShiftOf(Uint32 mask) {
    int shift = 0;
    while (shift < 32 && !(mask & (1u << shift))) ++shift;
    return shift;
}

// SDL's blit with blending, from a layout with alpha into one with the same colour channels (its
// MMX routine on x86-64): a pixel of alpha 0 leaves the one under it, one of alpha 255 replaces it
// whole; any other sets each byte to (s * a >> 8) + (d * (255 - a) >> 8), the alpha byte's s
// multiplied by 255 instead of a.
void BlendRow(const Uint32* src, Uint32* dst, int n, int ashift) {
    const Uint32 amask = 0xffu << ashift;
    int i = 0;
#if defined(__SSE2__)
    const __m128i none = _mm_setzero_si128(), alphas = _mm_set1_epi32(static_cast<int>(amask));
    const __m128i full = _mm_set1_epi16(0xff);
    // 0xff in the 16-bit lane of each pixel's alpha byte.
    const __m128i alphaLane = _mm_set1_epi64x(static_cast<long long>(0xffull << (ashift * 2)));
    for (; i + 4 <= n; i += 4) {
        const __m128i s = _mm_loadu_si128(reinterpret_cast<const __m128i*>(src + i));
        const __m128i a = _mm_and_si128(s, alphas);
        const __m128i opaque = _mm_cmpeq_epi32(a, alphas), clear = _mm_cmpeq_epi32(a, none);
        const int whole = _mm_movemask_epi8(opaque), empty = _mm_movemask_epi8(clear);
        __m128i* at = reinterpret_cast<__m128i*>(dst + i);
        if (whole == 0xffff) {
            _mm_storeu_si128(at, s);
            continue;
        }
        if (empty == 0xffff) continue;
        const __m128i d = _mm_loadu_si128(at);
        // Each pixel's alpha in all four of its 16-bit lanes.
        const __m128i a32 = _mm_srli_epi32(a, ashift);
        const __m128i a16 = _mm_or_si128(a32, _mm_slli_epi32(a32, 16));
        const __m128i aLo = _mm_unpacklo_epi32(a16, a16), aHi = _mm_unpackhi_epi32(a16, a16);
        auto half = [&](__m128i sx, __m128i dx, __m128i ax) {
            const __m128i sm = _mm_srli_epi16(_mm_mullo_epi16(sx, _mm_or_si128(ax, alphaLane)), 8);
            const __m128i dm = _mm_srli_epi16(_mm_mullo_epi16(dx, _mm_xor_si128(ax, full)), 8);
            return _mm_add_epi16(sm, dm);
        };
        __m128i out = _mm_packus_epi16(half(_mm_unpacklo_epi8(s, none), _mm_unpacklo_epi8(d, none), aLo),
                                       half(_mm_unpackhi_epi8(s, none), _mm_unpackhi_epi8(d, none), aHi));
        out = _mm_or_si128(_mm_and_si128(opaque, s), _mm_andnot_si128(opaque, out));
        out = _mm_or_si128(_mm_and_si128(clear, d), _mm_andnot_si128(clear, out));
        _mm_storeu_si128(at, out);
    }
#endif
    for (; i < n; ++i) {
        const Uint32 s = src[i], a = (s & amask) >> ashift;
        if (a == 0) continue;
        if (a == 255) {
            dst[i] = s;
            continue;
        }
        const Uint32 d = dst[i];
        Uint32 out = 0;
        for (int shift = 0; shift < 32; shift += 8) {
            const Uint32 sb = (s >> shift) & 0xff, db = (d >> shift) & 0xff;
            const Uint32 m = shift == ashift ? 255 : a;
            out |= (((sb * m) >> 8) + ((db * (255 - a)) >> 8)) << shift;
        }
        dst[i] = out;
    }
}

// Each pixel with its bits outside keep cleared and set in set (SDL's copy between layouts that
// differ only in an alpha byte).
void MaskRow(const Uint32* src, Uint32* dst, int n, Uint32 keep, Uint32 set) {
    int i = 0;
#if defined(__SSE2__)
    const __m128i k = _mm_set1_epi32(static_cast<int>(keep)), on = _mm_set1_epi32(static_cast<int>(set));
    for (; i + 4 <= n; i += 4) {
        const __m128i s = _mm_loadu_si128(reinterpret_cast<const __m128i*>(src + i));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(dst + i), _mm_or_si128(_mm_and_si128(s, k), on));
    }
#endif
    for (; i < n; ++i) dst[i] = (src[i] & keep) | set;
}

}  // namespace

bool Fits(const SDL_Surface* s) {
    if (!s || !s->pixels || !s->format || s->format->BytesPerPixel != 4) return false;
    const SDL_PixelFormat& f = *s->format;
    auto byte = [](Uint32 mask, Uint8 shift, Uint8 loss) { return loss == 0 && shift % 8 == 0 && mask == 0xffu << shift; };
    return byte(f.Rmask, f.Rshift, f.Rloss) && byte(f.Gmask, f.Gshift, f.Gloss) && byte(f.Bmask, f.Bshift, f.Bloss) &&
           (f.Amask == 0 || byte(f.Amask, f.Ashift, f.Aloss));
}

void Fill(SDL_Surface* s, const SDL_Rect& r, const SDL_Color* colours, size_t count) {
    if (!Fits(s) || count == 0) return;
    SDL_Rect area;
    const SDL_Rect all{0, 0, s->w, s->h};
    if (!SDL_IntersectRect(&r, &all, &area)) return;
    const SDL_PixelFormat& f = *s->format;
    // The byte of a pixel (in memory) a mask's channel lies in.
    auto place = [](Uint8 shift) {
        const Uint32 probe = 0xffu << shift;
        uint8_t bytes[4];
        std::memcpy(bytes, &probe, 4);
        for (int b = 0; b < 4; ++b)
            if (bytes[b]) return b;
        return 0;
    };
    Layer layers[8];
    const size_t n = count < 8 ? count : 8;
    for (size_t i = 0; i < n; ++i) {
        const SDL_Color& c = colours[i];
        Layer& l = layers[i];
        l.keep = 255u - c.a;
        l.add[place(f.Rshift)] = static_cast<uint8_t>(c.r * c.a / 255u);
        l.add[place(f.Gshift)] = static_cast<uint8_t>(c.g * c.a / 255u);
        l.add[place(f.Bshift)] = static_cast<uint8_t>(c.b * c.a / 255u);
        if (f.Amask) {
            l.add[place(f.Ashift)] = c.a;
        } else {
            const Uint32 pad = ~(f.Rmask | f.Gmask | f.Bmask);
            uint8_t bytes[4];
            std::memcpy(bytes, &pad, 4);
            for (int b = 0; b < 4; ++b) l.zero[b] = bytes[b] ? 0xff : 0;
        }
    }
    const bool locked = SDL_MUSTLOCK(s) && SDL_LockSurface(s) == 0;
    if (SDL_MUSTLOCK(s) && !locked) return;
    // Row by row, every layer while the row is at hand.
    uint8_t* first = static_cast<uint8_t*>(s->pixels) + static_cast<ptrdiff_t>(area.y) * s->pitch + static_cast<ptrdiff_t>(area.x) * 4;
    for (int y = 0; y < kRowsAhead && y < area.h; ++y) Prefetch(first + static_cast<ptrdiff_t>(y) * s->pitch, area.w * 4);
    for (int y = 0; y < area.h; ++y) {
        uint8_t* row = first + static_cast<ptrdiff_t>(y) * s->pitch;
        if (y + kRowsAhead < area.h) Prefetch(row + kRowsAhead * static_cast<ptrdiff_t>(s->pitch), area.w * 4);
        for (size_t i = 0; i < n; ++i) BlendRow(row, area.w, layers[i]);
    }
    if (locked) SDL_UnlockSurface(s);
    if (count > n) Fill(s, r, colours + n, count - n);
}

}  // namespace engine::PixelBlend

namespace engine::PixelBlend {

bool CanCopy(Uint32 format, const SDL_Surface* s, bool blend) {
    Masks from, to;
    if (!s || !s->pixels || !s->format || !MasksOf(format, from) || !MasksOf(s->format->format, to) ||
        from.r != to.r || from.g != to.g || from.b != to.b)
        return false;
    if (!blend) return true;  // the same layout, or one less or more an alpha byte
#if defined(__x86_64__)
    return from.a != 0;
#else
    return false;  // SDL blends with other arithmetic elsewhere
#endif
}

namespace {

// How Copy writes a row of pixels of one layout into another.
struct RowCopy {
    bool blend = false, same = false;
    int ashift = 0;
    Uint32 keep = 0, set = 0;
    RowCopy(Uint32 from, const SDL_PixelFormat& to, bool blending) : blend(blending) {
        Masks src, dst;
        MasksOf(from, src);
        MasksOf(to.format, dst);
        ashift = ShiftOf(src.a);
        same = src.a == dst.a;
        keep = src.a ? src.r | src.g | src.b : 0xffffffffu;
        set = src.a ? 0 : dst.a;
    }
    void operator()(const Uint32* in, Uint32* out, int n) const {
        if (blend) BlendRow(in, out, n, ashift);
        else if (same) std::memcpy(out, in, static_cast<size_t>(n) * 4);
        else MaskRow(in, out, n, keep, set);
    }
};

// The part of r in s (nothing when none), and s locked for writing when it must be.
struct Target {
    SDL_Surface* s;
    SDL_Rect area{0, 0, 0, 0};
    bool locked = false, ok = false;
    Target(SDL_Surface* surface, const SDL_Rect& r) : s(surface) {
        const SDL_Rect all{0, 0, s->w, s->h};
        if (!SDL_IntersectRect(&r, &all, &area)) return;
        locked = SDL_MUSTLOCK(s) && SDL_LockSurface(s) == 0;
        ok = !SDL_MUSTLOCK(s) || locked;
    }
    ~Target() {
        if (locked) SDL_UnlockSurface(s);
    }
    Uint32* Row(int y) const {
        return reinterpret_cast<Uint32*>(static_cast<Uint8*>(s->pixels) + static_cast<ptrdiff_t>(area.y + y) * s->pitch +
                                         static_cast<ptrdiff_t>(area.x) * 4);
    }
};

}  // namespace

void Copy(const Pixels& from, SDL_Surface* s, const SDL_Rect& r, bool blend) {
    if (!from.data || !CanCopy(from.format, s, blend)) return;
    const Target t(s, r);
    if (!t.ok) return;
    const RowCopy copy(from.format, *s->format, blend);
    const auto* first = static_cast<const Uint8*>(from.data) + static_cast<ptrdiff_t>(t.area.y - r.y) * from.pitch +
                        static_cast<ptrdiff_t>(t.area.x - r.x) * 4;
    const ptrdiff_t bytes = static_cast<ptrdiff_t>(t.area.w) * 4;
    auto in = [&](int y) { return first + static_cast<ptrdiff_t>(y) * from.pitch; };
    for (int y = 0; y < kRowsAhead && y < t.area.h; ++y) {
        Prefetch(in(y), bytes);
        Prefetch(t.Row(y), bytes);
    }
    for (int y = 0; y < t.area.h; ++y) {
        if (y + kRowsAhead < t.area.h) {
            Prefetch(in(y + kRowsAhead), bytes);
            Prefetch(t.Row(y + kRowsAhead), bytes);
        }
        copy(reinterpret_cast<const Uint32*>(in(y)), t.Row(y), t.area.w);
    }
}

void Paint(Uint32 pixel, Uint32 format, SDL_Surface* s, const SDL_Rect& r) {
    if (!CanCopy(format, s, false)) return;
    const Target t(s, r);
    if (!t.ok) return;
    const RowCopy copy(format, *s->format, false);
    const Uint32 value = copy.same ? pixel : (pixel & copy.keep) | copy.set;
    const ptrdiff_t bytes = static_cast<ptrdiff_t>(t.area.w) * 4;
    for (int y = 0; y < kRowsAhead && y < t.area.h; ++y) Prefetch(t.Row(y), bytes);
    for (int y = 0; y < t.area.h; ++y) {
        if (y + kRowsAhead < t.area.h) Prefetch(t.Row(y + kRowsAhead), bytes);
        Uint32* out = t.Row(y);
        int i = 0;
#if defined(__SSE2__)
        const __m128i v = _mm_set1_epi32(static_cast<int>(value));
        for (; i + 4 <= t.area.w; i += 4) _mm_storeu_si128(reinterpret_cast<__m128i*>(out + i), v);
#endif
        for (; i < t.area.w; ++i) out[i] = value;
    }
}

void CopyStretched(const Pixels& from, int fromW, int fromH, const SDL_Rect& over, SDL_Surface* s, const SDL_Rect& r, bool blend) {
    if (!from.data || !CanCopy(from.format, s, blend) || fromW <= 0 || fromH <= 0 || over.w <= 0 || over.h <= 0 || fromW > 0xffff ||
        fromH > 0xffff)
        return;
    SDL_Rect part;
    if (!SDL_IntersectRect(&r, &over, &part)) return;
    const Target t(s, part);
    if (!t.ok) return;
    const RowCopy copy(from.format, *s->format, blend);
    // Stretch's steps, taken from where the part lies in the whole.
    const Uint32 stepY = (static_cast<Uint32>(fromH) << 16) / static_cast<Uint32>(over.h);
    const Uint32 stepX = (static_cast<Uint32>(fromW) << 16) / static_cast<Uint32>(over.w);
    const int left = t.area.x - over.x, top = t.area.y - over.y;
    auto in = [&](int y) {
        const Uint32 at = stepY / 2 + static_cast<Uint32>(top + y) * stepY;
        return reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(from.data) + static_cast<ptrdiff_t>(at >> 16) * from.pitch);
    };
    const Uint32 x0 = stepX / 2 + static_cast<Uint32>(left) * stepX;
    const ptrdiff_t inBytes = static_cast<ptrdiff_t>(((x0 + static_cast<Uint32>(t.area.w - 1) * stepX) >> 16) - (x0 >> 16) + 1) * 4;
    const ptrdiff_t outBytes = static_cast<ptrdiff_t>(t.area.w) * 4;
    for (int y = 0; y < kRowsAhead && y < t.area.h; ++y) {
        Prefetch(in(y) + (x0 >> 16), inBytes);
        Prefetch(t.Row(y), outBytes);
    }
    // Each row gathered into a cached strip, then copied from there.
    constexpr int kStrip = 256;
    Uint32 strip[kStrip];
    for (int y = 0; y < t.area.h; ++y) {
        if (y + kRowsAhead < t.area.h) {
            Prefetch(in(y + kRowsAhead) + (x0 >> 16), inBytes);
            Prefetch(t.Row(y + kRowsAhead), outBytes);
        }
        const Uint32* row = in(y);
        Uint32* out = t.Row(y);
        Uint32 x = x0;
        for (int i = 0; i < t.area.w; i += kStrip) {
            const int n = t.area.w - i < kStrip ? t.area.w - i : kStrip;
            for (int k = 0; k < n; ++k, x += stepX) strip[k] = row[x >> 16];
            copy(strip, out + i, n);
        }
    }
}

bool CanStretch(Uint32 format) { return SDL_BYTESPERPIXEL(format) == 4 && !SDL_ISPIXELFORMAT_FOURCC(format); }

void Stretch(const Pixels& from, int fromW, int fromH, const Pixels& to, int toW, int toH) {
    if (!from.data || !to.data || fromW <= 0 || fromH <= 0 || toW <= 0 || toH <= 0 || fromW > 0xffff || fromH > 0xffff) return;
    // SDL's steps: 16.16 fixed point, from the middle of the first step.
    const Uint32 stepY = (static_cast<Uint32>(fromH) << 16) / static_cast<Uint32>(toH);
    const Uint32 stepX = (static_cast<Uint32>(fromW) << 16) / static_cast<Uint32>(toW);
    Uint32 y = stepY / 2;
    for (int row = 0; row < toH; ++row, y += stepY) {
        const auto* in = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(from.data) + static_cast<ptrdiff_t>(y >> 16) * from.pitch);
        auto* out = reinterpret_cast<Uint32*>(static_cast<Uint8*>(to.data) + static_cast<ptrdiff_t>(row) * to.pitch);
        Uint32 x = stepX / 2;
        for (int i = 0; i < toW; ++i, x += stepX) out[i] = in[x >> 16];
    }
}

std::optional<SDL_TextureAccess> ReadableAccess(SDL_Renderer* renderer) {
    SDL_RendererInfo info{};
    if (!renderer || SDL_GetRendererInfo(renderer, &info) != 0 || !info.name || std::string_view(info.name) != "software")
        return std::nullopt;
    return SDL_TEXTUREACCESS_STREAMING;
}

std::optional<Pixels> Readable(SDL_Texture* texture) {
    // SDL's software renderer keeps a texture as a surface and hands out that surface's own pixels
    // when a streaming texture is locked; unlocking changes nothing there.
    Uint32 format = 0;
    int access = 0;
    if (!texture || SDL_QueryTexture(texture, &format, &access, nullptr, nullptr) != 0 || access != SDL_TEXTUREACCESS_STREAMING ||
        SDL_BYTESPERPIXEL(format) != 4)
        return std::nullopt;
    Pixels p;
    p.format = format;
    if (SDL_LockTexture(texture, nullptr, &p.data, &p.pitch) != 0) return std::nullopt;
    SDL_UnlockTexture(texture);
    return p;
}

}  // namespace engine::PixelBlend
