#pragma once
// Pixels written straight into a surface, for SDL's software renderer, each exactly as SDL's own
// routine for it would write them and several times faster:
// - translucent fills (each channel d * (255 - a) / 255 + c * a / 255, an alpha channel
//   d * (255 - a) / 255 + a, a padding byte zeroed), shades laid one over another in one pass;
// - copies of pictures at their own size, blended by their alpha or not (SDL's blit of a surface);
// - nearest-pixel stretches into a picture of the same layout (SDL's stretch).
// The pictures are read where SDL's software renderer keeps a texture's pixels (Readable).
#include <SDL.h>

#include <cstddef>
#include <optional>

namespace engine::PixelBlend {

// Four-byte pixels in place: the first of rows pitch bytes apart, laid out as format.
struct Pixels {
    void* data = nullptr;
    int pitch = 0;
    Uint32 format = SDL_PIXELFORMAT_UNKNOWN;
};

// Whether Fill can draw into s: four bytes a pixel, each channel a byte of its own.
bool Fits(const SDL_Surface* s);

// Blends colours[0], then colours[1] and so on over the pixels of s in r (cut to s), as that many
// blended fills of SDL would, one after the other.
void Fill(SDL_Surface* s, const SDL_Rect& r, const SDL_Color* colours, size_t count);

// Whether Copy draws pixels laid out as format into s as SDL's blit of them would, blended by their
// alpha (SDL_BLENDMODE_BLEND) or not (SDL_BLENDMODE_NONE), with no colour or alpha modulation.
bool CanCopy(Uint32 format, const SDL_Surface* s, bool blend);
// Copies from's pixels over r of s (from's first pixel to r's upper left; r cut to s), as CanCopy says.
void Copy(const Pixels& from, SDL_Surface* s, const SDL_Rect& r, bool blend);
// As Copy without blending of a picture all of whose pixels are pixel (laid out as format) over r of s.
void Paint(Uint32 pixel, Uint32 format, SDL_Surface* s, const SDL_Rect& r);
// As Copy, r of s from fromW x fromH pixels of from stretched over `over` of s (each pixel the
// nearest, as Stretch picks it): a part of a picture stretched whole, drawn without the rest.
void CopyStretched(const Pixels& from, int fromW, int fromH, const SDL_Rect& over, SDL_Surface* s, const SDL_Rect& r, bool blend);

// Whether Stretch takes pixels laid out as format.
bool CanStretch(Uint32 format);
// Stretches fromW x fromH pixels of from over toW x toH pixels of to (the same layout), each the
// nearest as SDL's stretch picks it.
void Stretch(const Pixels& from, int fromW, int fromH, const Pixels& to, int toW, int toH);

// The texture access under which renderer keeps a texture's pixels where Readable finds them
// (streaming, on SDL's software renderer), else nullopt.
std::optional<SDL_TextureAccess> ReadableAccess(SDL_Renderer* renderer);
// Where texture (made with ReadableAccess) keeps its pixels; nullopt when it can't be read in place.
// Valid until texture is changed or destroyed. Anything queued that draws into it is drawn first.
std::optional<Pixels> Readable(SDL_Texture* texture);

}  // namespace engine::PixelBlend
