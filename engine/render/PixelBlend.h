#pragma once
// Translucent fills written straight into a surface's pixels, for SDL's software renderer: the same
// arithmetic as SDL's own blended fill (each channel d * (255 - a) / 255 + c * a / 255, an alpha
// channel d * (255 - a) / 255 + a, a padding byte zeroed), several times faster than it, and shades
// laid one over another in a single pass over the pixels.
#include <SDL.h>

#include <cstddef>

namespace engine::PixelBlend {

// Whether Fill can draw into s: four bytes a pixel, each channel a byte of its own.
bool Fits(const SDL_Surface* s);

// Blends colours[0], then colours[1] and so on over the pixels of s in r (cut to s), as that many
// blended fills of SDL would, one after the other.
void Fill(SDL_Surface* s, const SDL_Rect& r, const SDL_Color* colours, size_t count);

}  // namespace engine::PixelBlend
