// Translucent fills written straight into a surface come out exactly as SDL's own blended fills of
// the same colours, one after another, would leave them: every byte value under every layout of
// four-byte pixels, and nothing outside the rectangle is touched.
#include "engine/render/PixelBlend.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace {

using engine::PixelBlend::Fill;
using engine::PixelBlend::Fits;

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
