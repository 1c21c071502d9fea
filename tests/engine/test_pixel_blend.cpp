// Translucent fills written straight into a surface come out exactly as SDL's own blended fills of
// the same colours, one after another, would leave them: every byte value under every layout of
// four-byte pixels, and nothing outside the rectangle is touched. Copies of pictures, blended or
// not, and nearest-pixel stretches come out byte for byte as SDL's own blits and stretches.
#include "engine/render/PixelBlend.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace {

using engine::PixelBlend::CanCopy;
using engine::PixelBlend::Copy;
using engine::PixelBlend::CopyStretched;
using engine::PixelBlend::Fill;
using engine::PixelBlend::Fits;
using engine::PixelBlend::Paint;
using engine::PixelBlend::Pixels;
using engine::PixelBlend::Stretch;

struct SurfaceFree {
    void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
};
using Surface = std::unique_ptr<SDL_Surface, SurfaceFree>;

// 256 x 64 pixels: the bytes of pixel (x, y) run x, x + 1, x + 2, x + 3 (mod 256) shuffled by the row.
Surface Pattern(Uint32 format) {
    Surface s(SDL_CreateRGBSurfaceWithFormat(0, 256, 64, 32, format));
    for (int y = 0; y < s->h; ++y) {
        auto* row = static_cast<Uint8*>(s->pixels) + y * s->pitch;
        for (int x = 0; x < s->w; ++x)
            for (int b = 0; b < 4; ++b) row[x * 4 + b] = static_cast<Uint8>(x + b * (y + 1) * 37);
    }
    return s;
}

bool SamePixels(const SDL_Surface* a, const SDL_Surface* b) {
    for (int y = 0; y < a->h; ++y)
        if (std::memcmp(static_cast<const Uint8*>(a->pixels) + y * a->pitch, static_cast<const Uint8*>(b->pixels) + y * b->pitch,
                        static_cast<size_t>(a->w) * 4) != 0)
            return false;
    return true;
}

TEST(PixelBlend, FillsAsSdlsBlendedFillsOneAfterAnother) {
    const Uint32 formats[] = {SDL_PIXELFORMAT_RGB888, SDL_PIXELFORMAT_ARGB8888, SDL_PIXELFORMAT_BGR888,
                              SDL_PIXELFORMAT_ABGR8888, SDL_PIXELFORMAT_RGBA8888};
    const std::vector<std::vector<SDL_Color>> stacks = {
        {{25, 18, 14, 140}},
        {{255, 255, 255, 1}},
        {{0, 0, 0, 254}},
        {{200, 40, 90, 128}, {10, 250, 3, 77}},
        {{0, 0, 0, 128}, {255, 0, 0, 200}, {30, 60, 90, 2}},
    };
    const SDL_Rect rects[] = {{0, 0, 256, 64}, {3, 5, 101, 7}, {250, 60, 40, 40}, {-10, -10, 15, 12}};
    for (Uint32 format : formats)
        for (const auto& stack : stacks)
            for (const SDL_Rect& r : rects) {
                SCOPED_TRACE(testing::Message() << SDL_GetPixelFormatName(format) << ", " << stack.size() << " layers, at "
                                                << r.x << "," << r.y << " " << r.w << "x" << r.h);
                Surface want = Pattern(format), got = Pattern(format);
                ASSERT_TRUE(Fits(got.get()));
                SDL_Renderer* sdl = SDL_CreateSoftwareRenderer(want.get());
                ASSERT_NE(sdl, nullptr);
                SDL_SetRenderDrawBlendMode(sdl, SDL_BLENDMODE_BLEND);
                for (const SDL_Color& c : stack) {
                    SDL_SetRenderDrawColor(sdl, c.r, c.g, c.b, c.a);
                    SDL_RenderFillRect(sdl, &r);
                }
                SDL_RenderFlush(sdl);
                SDL_DestroyRenderer(sdl);
                Fill(got.get(), r, stack.data(), stack.size());
                EXPECT_TRUE(SamePixels(want.get(), got.get()));
            }
}

// 256 x 64 pixels of a picture: in most rows alpha runs 0 to 255 along the row, every colour byte
// meeting every alpha; other rows are opaque or clear throughout, as most of a picture is.
Surface Picture(Uint32 format) {
    Surface s(SDL_CreateRGBSurfaceWithFormat(0, 256, 64, 32, format));
    Uint32 r = 0, g = 0, b = 0, a = 0;
    int bpp = 0;
    SDL_PixelFormatEnumToMasks(format, &bpp, &r, &g, &b, &a);
    for (int y = 0; y < s->h; ++y) {
        auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(s->pixels) + y * s->pitch);
        for (int x = 0; x < s->w; ++x) {
            const Uint32 alpha = y % 4 == 1 ? 255 : y % 4 == 2 ? 0 : static_cast<Uint32>(x);
            const Uint32 c = static_cast<Uint32>(x * 7 + y * 93);
            row[x] = SDL_MapRGBA(s->format, static_cast<Uint8>(c), static_cast<Uint8>(c * 3 + 11), static_cast<Uint8>(255 - c), static_cast<Uint8>(alpha));
            if (!a) row[x] |= ~(r | g | b) & (static_cast<Uint32>(x) * 0x01010101u);  // a padding byte of its own
        }
    }
    return s;
}

TEST(PixelBlend, CopiesAsSdlsBlitWithAndWithoutBlending) {
    const struct {
        Uint32 from, to;
    } layouts[] = {
        {SDL_PIXELFORMAT_ARGB8888, SDL_PIXELFORMAT_RGB888},   {SDL_PIXELFORMAT_ARGB8888, SDL_PIXELFORMAT_ARGB8888},
        {SDL_PIXELFORMAT_RGB888, SDL_PIXELFORMAT_RGB888},     {SDL_PIXELFORMAT_RGB888, SDL_PIXELFORMAT_ARGB8888},
        {SDL_PIXELFORMAT_ABGR8888, SDL_PIXELFORMAT_BGR888},   {SDL_PIXELFORMAT_ABGR8888, SDL_PIXELFORMAT_ABGR8888},
    };
    // Whole, an odd width at an odd place (the pixels past the last four at once), hanging off
    // the upper left and the lower right.
    const SDL_Rect rects[] = {{0, 0, 256, 64}, {3, 5, 101, 7}, {-9, -4, 30, 20}, {240, 50, 40, 40}};
    int blended = 0;
    for (const auto& l : layouts)
        for (bool blend : {false, true}) {
            Surface from = Picture(l.from);
            const Surface probe = Pattern(l.to);
            if (!CanCopy(l.from, probe.get(), blend)) {
                EXPECT_TRUE(blend) << SDL_GetPixelFormatName(l.from) << " copied as it is";
                continue;
            }
            blended += blend;
            for (const SDL_Rect& r : rects) {
                SCOPED_TRACE(testing::Message() << SDL_GetPixelFormatName(l.from) << " to " << SDL_GetPixelFormatName(l.to)
                                                << (blend ? " blended" : "") << ", at " << r.x << "," << r.y << " " << r.w << "x" << r.h);
                Surface want = Pattern(l.to), got = Pattern(l.to);
                SDL_SetSurfaceBlendMode(from.get(), blend ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_NONE);
                SDL_Rect part{0, 0, r.w, r.h}, at = r;
                ASSERT_EQ(SDL_BlitSurface(from.get(), &part, want.get(), &at), 0);
                Copy(Pixels{from->pixels, from->pitch, l.from}, got.get(), r, blend);
                EXPECT_TRUE(SamePixels(want.get(), got.get()));
                if (blend) continue;
                // A picture of one colour (a pixel half covered) painted as its copy would leave it.
                const Uint32 pixel = static_cast<const Uint32*>(from->pixels)[131];
                Surface plain(SDL_CreateRGBSurfaceWithFormat(0, 256, 64, 32, l.from));
                SDL_FillRect(plain.get(), nullptr, pixel);
                SDL_SetSurfaceBlendMode(plain.get(), SDL_BLENDMODE_NONE);
                at = r;
                ASSERT_EQ(SDL_BlitSurface(plain.get(), &part, want.get(), &at), 0);
                Paint(pixel, l.from, got.get(), r);
                EXPECT_TRUE(SamePixels(want.get(), got.get())) << "painted";
            }
        }
#if defined(__x86_64__)
    EXPECT_EQ(blended, 4);  // every layout with alpha
#endif
}

TEST(PixelBlend, StretchesAsSdlsNearestPixelStretch) {
    const struct {
        int fromW, fromH, toW, toH;
    } sizes[] = {{400, 400, 600, 200}, {60, 60, 55, 55}, {150, 120, 120, 95}, {3, 2, 250, 64}, {256, 64, 1, 1}, {7, 64, 7, 13}};
    for (const auto& z : sizes) {
        SCOPED_TRACE(testing::Message() << z.fromW << "x" << z.fromH << " to " << z.toW << "x" << z.toH);
        // The picture lies off the upper left of its surface, as in a page.
        Surface from(SDL_CreateRGBSurfaceWithFormat(0, z.fromW + 5, z.fromH + 3, 32, SDL_PIXELFORMAT_ARGB8888));
        for (int y = 0; y < from->h; ++y)
            for (int x = 0; x < from->w; ++x)
                reinterpret_cast<Uint32*>(static_cast<Uint8*>(from->pixels) + y * from->pitch)[x] = static_cast<Uint32>(x * 2654435761u + y * 40503u);
        Surface want(SDL_CreateRGBSurfaceWithFormat(0, z.toW, z.toH, 32, SDL_PIXELFORMAT_ARGB8888));
        Surface got(SDL_CreateRGBSurfaceWithFormat(0, z.toW, z.toH, 32, SDL_PIXELFORMAT_ARGB8888));
        SDL_SetSurfaceBlendMode(from.get(), SDL_BLENDMODE_NONE);
        SDL_Rect part{4, 2, z.fromW, z.fromH}, all{0, 0, z.toW, z.toH};
        ASSERT_EQ(SDL_BlitScaled(from.get(), &part, want.get(), &all), 0);
        Stretch(Pixels{static_cast<Uint8*>(from->pixels) + 2 * from->pitch + 4 * 4, from->pitch, SDL_PIXELFORMAT_ARGB8888}, z.fromW,
                z.fromH, Pixels{got->pixels, got->pitch, SDL_PIXELFORMAT_ARGB8888}, z.toW, z.toH);
        EXPECT_TRUE(SamePixels(want.get(), got.get()));
    }
}

// A piece of a picture stretched whole comes out as SDL's stretch of the whole followed by its blit
// of the piece, blended or not.
TEST(PixelBlend, CopiesAPieceOfAWholeStretchAsSdlsStretchThenBlit) {
    const struct {
        SDL_Rect over, piece;  // in the 256 x 64 window
    } cases[] = {
        {{10, 4, 200, 50}, {10, 4, 200, 50}},   // all of it, shrunk
        {{-100, -20, 600, 120}, {0, 0, 256, 64}},  // grown past the window, more than a strip a row
        {{30, 10, 120, 40}, {61, 17, 33, 9}},   // a piece in the middle
        {{200, 40, 90, 35}, {210, 45, 80, 30}},  // off the lower right
    };
    Surface from = Picture(SDL_PIXELFORMAT_ARGB8888);
    const SDL_Rect source{0, 0, 256, 64};
    for (const auto& c : cases)
        for (bool blend : {false, true}) {
            SCOPED_TRACE(testing::Message() << "over " << c.over.x << "," << c.over.y << " " << c.over.w << "x" << c.over.h << ", piece "
                                            << c.piece.x << "," << c.piece.y << " " << c.piece.w << "x" << c.piece.h
                                            << (blend ? " blended" : ""));
            Surface whole(SDL_CreateRGBSurfaceWithFormat(0, c.over.w, c.over.h, 32, SDL_PIXELFORMAT_ARGB8888));
            SDL_SetSurfaceBlendMode(from.get(), SDL_BLENDMODE_NONE);
            SDL_Rect all{0, 0, c.over.w, c.over.h};
            ASSERT_EQ(SDL_BlitScaled(from.get(), &source, whole.get(), &all), 0);
            SDL_SetSurfaceBlendMode(whole.get(), blend ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_NONE);
            Surface want = Pattern(SDL_PIXELFORMAT_RGB888), got = Pattern(SDL_PIXELFORMAT_RGB888);
            SDL_Rect part{c.piece.x - c.over.x, c.piece.y - c.over.y, c.piece.w, c.piece.h}, at = c.piece;
            ASSERT_EQ(SDL_BlitSurface(whole.get(), &part, want.get(), &at), 0);
            CopyStretched(Pixels{from->pixels, from->pitch, SDL_PIXELFORMAT_ARGB8888}, 256, 64, c.over, got.get(), c.piece, blend);
            EXPECT_TRUE(SamePixels(want.get(), got.get()));
        }
}

TEST(PixelBlend, CopiesOnlyBetweenLayoutsOfTheSameColourBytes) {
    const struct {
        Uint32 from, to;
        bool blend, can;
    } cases[] = {
        {SDL_PIXELFORMAT_RGBA32, SDL_PIXELFORMAT_RGB888, false, false},  // red and blue swapped
        {SDL_PIXELFORMAT_RGB888, SDL_PIXELFORMAT_RGB888, true, false},   // nothing to blend by
        {SDL_PIXELFORMAT_ARGB8888, SDL_PIXELFORMAT_RGB565, false, false},
        {SDL_PIXELFORMAT_RGB24, SDL_PIXELFORMAT_RGB888, false, false},
        {SDL_PIXELFORMAT_ARGB8888, SDL_PIXELFORMAT_RGB888, false, true},
    };
    for (const auto& c : cases) {
        Surface to(SDL_CreateRGBSurfaceWithFormat(0, 4, 4, SDL_BITSPERPIXEL(c.to), c.to));
        ASSERT_TRUE(to);
        EXPECT_EQ(CanCopy(c.from, to.get(), c.blend), c.can) << SDL_GetPixelFormatName(c.from) << " to " << SDL_GetPixelFormatName(c.to);
    }
}

TEST(PixelBlend, TakesOnlyFourByteLayoutsWithAByteAChannel) {
    const struct {
        Uint32 format;
        bool fits;
    } cases[] = {
        {SDL_PIXELFORMAT_RGB888, true},   {SDL_PIXELFORMAT_ABGR8888, true}, {SDL_PIXELFORMAT_RGB565, false},
        {SDL_PIXELFORMAT_RGB24, false},   {SDL_PIXELFORMAT_ARGB2101010, false},
    };
    for (const auto& c : cases) {
        Surface s(SDL_CreateRGBSurfaceWithFormat(0, 4, 4, SDL_BITSPERPIXEL(c.format), c.format));
        ASSERT_TRUE(s) << SDL_GetPixelFormatName(c.format);
        EXPECT_EQ(Fits(s.get()), c.fits) << SDL_GetPixelFormatName(c.format);
    }
}

}  // namespace
