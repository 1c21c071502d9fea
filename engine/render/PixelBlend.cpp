#include "engine/render/PixelBlend.h"

#include <cstdint>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace engine::PixelBlend {
namespace {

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
    for (int y = area.y; y < area.y + area.h; ++y) {
        uint8_t* row = static_cast<uint8_t*>(s->pixels) + static_cast<ptrdiff_t>(y) * s->pitch + static_cast<ptrdiff_t>(area.x) * 4;
        for (size_t i = 0; i < n; ++i) BlendRow(row, area.w, layers[i]);
    }
    if (locked) SDL_UnlockSurface(s);
    if (count > n) Fill(s, r, colours + n, count - n);
}

}  // namespace engine::PixelBlend
