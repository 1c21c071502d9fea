// Reading a picture's declared size and rasterising it: pictures SDL_image would mis-read are refused
// before it parses them.
#include "engine/render/SpriteSheet.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <utility>

namespace {

using engine::SpriteSheet;
using Size = std::optional<std::pair<float, float>>;

TEST(SpriteSheetPictures, DeclaredSizeReadsWidthAndHeightOrTheViewBox) {
    const struct {
        const char* svg;
        Size want;
    } cases[] = {
        {R"(<svg width="10" height="20"><rect width="1" height="1"/></svg>)", std::make_pair(10.f, 20.f)},
        {R"(<svg viewBox="0 0 30 40"></svg>)", std::make_pair(30.f, 40.f)},
        {R"(<svg width="10" height="10")", std::nullopt},  // the opening tag never closes
        {R"(<svg width="0" height="10"></svg>)", std::nullopt},
        {R"(<svg></svg>)", std::nullopt},
        {"not a picture", std::nullopt},
    };
    for (const auto& c : cases) EXPECT_EQ(SpriteSheet::DeclaredSize(c.svg), c.want) << c.svg;
}

TEST(SpriteSheetPictures, RasteriseMakesThePictureOrSaysWhyNot) {
    std::string why;
    SDL_Surface* s = SpriteSheet::Rasterise(R"(<svg width="4" height="2"><rect width="4" height="2"/></svg>)", 2, &why);
    ASSERT_TRUE(s) << why;
    EXPECT_EQ(s->w, 8);
    EXPECT_EQ(s->h, 4);
    SDL_FreeSurface(s);
    // An unclosed tag is refused here: handed to SDL_image it would leak the parsed image.
    EXPECT_EQ(SpriteSheet::Rasterise(R"(<svg width="10" height="10")", 1, &why), nullptr);
    EXPECT_FALSE(why.empty());
}

}  // namespace
