#include "engine/render/SdlBackend.h"

#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/RenderList.h"
#include "engine/render/PixelBlend.h"
#include "engine/render/Shapes.h"
#include "engine/render/RuntimePictures.h"
#include "engine/render/SpriteSheet.h"
#include "engine/Assets.h"
#include "engine/ui/Canvas.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <unordered_map>
#include <unordered_set>

namespace engine {
namespace {

constexpr float kRefW = Canvas::kReferenceWidth;
constexpr float kRefH = Canvas::kReferenceHeight;
constexpr float kCornerRadius = 24;    // reference units, for images with a sprite
constexpr float kNameLabelSize = 22;   // reference units
constexpr float kCaptionSize = 26;     // reference units, for RenderLabel captions
constexpr int kMinFontPx = 6;
constexpr int kMaxFontPx = 200;
constexpr size_t kTextCacheLimit = 512;
// A text not drawn for this many frames gives its cache entry to the next new one.
constexpr unsigned long long kTextStaleFrames = 60;
constexpr size_t kTextKeyRoom = 64;  // characters a cache key holds without growing
// Opaque areas smaller than this (pixels) are not looked for in what lies under them.
constexpr int kMinOccluderPixels = 48 * 48;
// A drawable is cut around what covers it into at most about this many pieces, and only where a
// cut saves at least this many pixels: each copy costs the renderer as much as a thousand pixels or so.
constexpr size_t kMaxPieces = 16;
constexpr int kMinCutPixels = 48 * 48;
const SDL_Color kBackground{24, 24, 30, 255};

Uint8 ToByte(float v) { return static_cast<Uint8>(std::lround(Clamp01(v) * 255.f)); }

std::string SdlError(std::string_view what) { return fmt::format("{}: {}", what, SDL_GetError()); }

// Whether renderer draws through OpenGL that a CPU rasterises (Mesa's llvmpipe, softpipe or swrast:
// no GPU); gl gets the GL renderer's name. Asked of the renderer's own context, current after
// SDL_CreateRenderer.
bool RasterisedInSoftware(SDL_Renderer* renderer, std::string& gl) {
    SDL_RendererInfo info{};
    if (SDL_GetRendererInfo(renderer, &info) != 0 || !info.name || std::string_view(info.name).rfind("opengl", 0) != 0)
        return false;
    constexpr unsigned kGlRenderer = 0x1F01;  // GL_RENDERER
    using GetString = const unsigned char* (*)(unsigned);
    const auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
    const unsigned char* name = getString ? getString(kGlRenderer) : nullptr;
    if (!name) return false;
    gl = reinterpret_cast<const char*>(name);
    for (std::string_view soft : {"llvmpipe", "softpipe", "Software Rasterizer"})
        if (gl.find(soft) != std::string::npos) return true;
    return false;
}

}  // namespace

struct SdlBackend::Impl {
    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = nullptr;
    bool videoInit = false, ttfInit = false, imgInit = false;
    int outW = 0, outH = 0;  // renderer pixels
    float sx = 1, sy = 1;    // pixels per reference unit
    int maxTexture = 0;
    bool minimized = false, focused = true, paused = false;

    SpriteSheet sheet;
    std::vector<std::string_view> pending;  // sprites of this frame not looked for yet
    std::filesystem::path spriteFolder;
    std::unordered_set<std::string> missingLogged;  // sprites without a picture, logged once each
    // Textures of the run-time pictures, by name, with the version they were made from.
    struct RuntimeTexture {
        SDL_Texture* texture = nullptr;
        std::uint64_t version = 0;
    };
    std::map<std::string, RuntimeTexture, std::less<>> runtimeTextures;

    std::map<int, TTF_Font*> fonts;  // by pixel size
    struct CachedText {
        SDL_Texture* texture = nullptr;  // null: could not be rendered (not retried)
        int w = 0, h = 0;
        int px = 0;  // the font size it was drawn at, after shrinking to fit
        unsigned long long lastUsed = 0;
    };
    struct KeyHash {
        using is_transparent = void;
        size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
    };
    std::unordered_map<std::string, CachedText, KeyHash, std::equal_to<>> texts;
    std::string key;  // reused for text lookups, so a steady frame allocates nothing
    unsigned long long frame = 0;

    std::optional<std::filesystem::path> capturePath;
    std::optional<bool> captureResult;
    bool drawTexts = true;
    std::vector<SdlBackend::DrawnText> drawnTexts;  // of the frame being drawn (reused from frame to frame)

    // The batch being gathered: one texture, one clip rectangle.
    SDL_Texture* batchTexture = nullptr;
    bool batchOpaque = false;  // drawn without blending (opaque pictures at full alpha)
    std::vector<SDL_Vertex> verts;
    std::vector<int> indices;
    std::vector<const Drawable*> visible;         // this frame's drawables that show
    std::vector<std::pair<int, int>> covered;     // rows [top, bottom) opaque pictures paint over
    bool clipOn = false;
    SDL_Rect clipRect{0, 0, 0, 0};
    FrameStats stats;

    // SDL's own 2D renderer pays for every pixel it writes, so there each picture, text and plain
    // shape that stands upright is copied only where it shows: cut to the window and its clip, and
    // around the opaque areas of what is drawn after it; a picture of one colour is a filled
    // rectangle. A GPU draws the frame as batches of geometry as it is.
    bool software = false;
    struct Occluder {
        size_t index = 0;  // in visible
        SDL_Rect rect{0, 0, 0, 0};
    };
    std::vector<Occluder> occluders;    // of this frame, in draw order
    size_t drawing = 0;                 // the index in visible of the drawable being drawn
    std::vector<SDL_Rect> pieces, cut;  // reused from draw to draw
    // Translucent fills are blended straight into the window's pixels (target, when PixelBlend
    // can draw there), and consecutive ones over the same pieces in one pass: they wait here until
    // anything else is drawn.
    SDL_Surface* target = nullptr;
    std::vector<SDL_Rect> shadePieces;
    std::vector<SDL_Color> shades;
    // Where a stretched picture is stretched as it is before it is blended (see Stretched).
    SDL_Texture* scratch = nullptr;
    int scratchW = 0, scratchH = 0;
    Uint32 scratchFormat = 0;

    // There the window keeps what it showed, so a frame draws again only the parts of it where a
    // drawable differs from the last frame's (moved, changed, shown or hidden), less what unchanged
    // opaque pictures over it cover. A frame whose list of drawables grew or shrank, or that
    // differs over much of the window, is drawn whole.
    static constexpr size_t kMaxDirty = 8;
    struct Extent;
    std::vector<Drawable> last;  // the last frame's visible drawables
    std::vector<Extent> extents, lastExtents;
    std::vector<std::uint64_t> versions, lastVersions;  // of run-time pictures drawn
    std::vector<char> changed;
    std::vector<SDL_Rect> dirty;
    bool redrawWhole = true;  // the window's pixels are not the last frame's
    SDL_Surface* lastSurface = nullptr;
    bool partial = false;          // drawing only scissor
    SDL_Rect scissor{0, 0, 0, 0};
    bool textsListed = false;      // this frame's texts were listed before drawing

    ~Impl() {
        DropScratch();
        sheet.Clear();
        for (auto& [name, t] : runtimeTextures)
            if (t.texture) SDL_DestroyTexture(t.texture);
        DropTexts();
        for (auto& [k, f] : fonts) TTF_CloseFont(f);
        if (renderer) SDL_DestroyRenderer(renderer);
        if (window) SDL_DestroyWindow(window);
        if (ttfInit) TTF_Quit();
        if (imgInit) IMG_Quit();
        if (videoInit) SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }

    void LoadSprites() {
        sheet.Load(renderer, spriteFolder, sy, maxTexture);
        Log::Info("Sprites from {}, each rasterised when first drawn", spriteFolder.string());
    }

    // Reference (y up) to renderer pixels (y down).
    SDL_FPoint ToPixels(Vec2 p) const { return {p.x * sx, (kRefH - p.y) * sy}; }
    SDL_FRect ToPixels(const Rect& r) const { return {r.x * sx, (kRefH - r.y - r.height) * sy, r.width * sx, r.height * sy}; }

    Vec2 ToReference(int wx, int wy) const {
        int ww = 1, wh = 1;
        SDL_GetWindowSize(window, &ww, &wh);
        const float x = (static_cast<float>(wx) + 0.5f) * kRefW / static_cast<float>(std::max(ww, 1));
        const float y = kRefH - (static_cast<float>(wy) + 0.5f) * kRefH / static_cast<float>(std::max(wh, 1));
        return {x, y};
    }

    TTF_Font* Font(int px) {
        px = std::clamp(px, kMinFontPx, kMaxFontPx);
        if (auto it = fonts.find(px); it != fonts.end()) return it->second;
        TTF_Font* f = TTF_OpenFont(kFontPath, px);
        if (!f) Log::Error("Can't open the font {} at {} px: {}", kFontPath, px, TTF_GetError());
        fonts[px] = f;
        return f;
    }

    // ---- Batching ----

    void FlushShades() {
        if (shades.empty()) return;
        SDL_RenderFlush(renderer);  // what was drawn before them first
        for (const SDL_Rect& p : shadePieces) PixelBlend::Fill(target, p, shades.data(), shades.size());
        shades.clear();
    }

    void Flush() {
        FlushShades();
        if (!indices.empty()) {
            if (batchTexture) SDL_SetTextureBlendMode(batchTexture, batchOpaque ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
            SDL_RenderGeometry(renderer, batchTexture, verts.data(), static_cast<int>(verts.size()), indices.data(),
                               static_cast<int>(indices.size()));
            ++stats.drawCalls;
        }
        verts.clear();
        indices.clear();
    }

    void UseTexture(SDL_Texture* t, bool opaque = false) {
        if (t != batchTexture || opaque != batchOpaque) {
            Flush();
            batchTexture = t;
            batchOpaque = opaque;
        }
    }

    // A clip rectangle in pixels (empty when it holds none).
    SDL_Rect ClipPixels(const Rect& clip) const {
        const SDL_FRect f = ToPixels(clip);
        const SDL_Rect r{static_cast<int>(std::floor(f.x)), static_cast<int>(std::floor(f.y)), static_cast<int>(std::ceil(f.w)),
                         static_cast<int>(std::ceil(f.h))};
        return r.w > 0 && r.h > 0 ? r : SDL_Rect{0, 0, 0, 0};
    }

    void SetClip(const std::optional<Rect>& clip) {
        SDL_Rect r = clip ? ClipPixels(*clip) : SDL_Rect{0, 0, 0, 0};
        bool on = clip.has_value();
        if (partial) {
            // Redrawing a part of the window: nothing paints outside it.
            SDL_Rect within{0, 0, 0, 0};
            if (!on) within = scissor;
            else if (!SDL_IntersectRect(&r, &scissor, &within)) within = {0, 0, 0, 0};
            r = within;
            on = true;
        }
        if (on == clipOn && (!on || SDL_RectEquals(&r, &clipRect))) return;
        Flush();
        clipOn = on;
        clipRect = r;
        if (!on) SDL_RenderSetClipRect(renderer, nullptr);
        else if (r.w == 0) {
            // An empty clip hides everything: SDL reads a zero rectangle as no clip at all.
            const SDL_Rect outside{-2, -2, 1, 1};
            SDL_RenderSetClipRect(renderer, &outside);
        } else {
            SDL_RenderSetClipRect(renderer, &r);
        }
    }

    // Positions (reference units) of a drawable, turned about its rectangle's centre.
    struct Placer {
        Vec2 mid;
        float ca = 1, sa = 0;
        bool turned = false;
        Placer(const Rect& r, float rotation) : mid{r.x + r.width / 2, r.y + r.height / 2} {
            if (rotation != 0) {
                const float a = rotation * 3.14159265358979f / 180.f;
                ca = std::cos(a);
                sa = std::sin(a);
                turned = true;
            }
        }
        Vec2 operator()(Vec2 p) const {
            if (!turned) return p;
            const Vec2 d = p - mid;
            return {mid.x + d.x * ca - d.y * sa, mid.y + d.x * sa + d.y * ca};
        }
    };

    // A fan of triangles, its texture coordinates taken from where each point lies in `area`
    // mapped onto the region (u0, v0)-(u1, v1).
    void PushFan(const Fan& fan, const Rect& area, const Placer& place, SDL_Color col, float u0, float v0, float u1,
                 float v1) {
        if (fan.rim.size() < 2) return;
        const float iw = area.width > 0 ? 1.f / area.width : 0, ih = area.height > 0 ? 1.f / area.height : 0;
        auto vertex = [&](Vec2 p) {
            const float fx = (p.x - area.x) * iw, fy = 1 - (p.y - area.y) * ih;
            verts.push_back({ToPixels(place(p)), col, {u0 + (u1 - u0) * fx, v0 + (v1 - v0) * fy}});
        };
        const int base = static_cast<int>(verts.size());
        vertex(fan.centre);
        for (const Vec2& p : fan.rim) vertex(p);
        for (int i = 1; i + 1 < static_cast<int>(fan.rim.size()) + 1; ++i) {
            indices.push_back(base);
            indices.push_back(base + i);
            indices.push_back(base + i + 1);
        }
    }

    void PushQuad(const Rect& r, const Placer& place, SDL_Color col, float u0, float v0, float u1, float v1) {
        const int base = static_cast<int>(verts.size());
        const Vec2 corners[4] = {{r.x, r.y + r.height}, {r.x + r.width, r.y + r.height}, {r.x + r.width, r.y}, {r.x, r.y}};
        const SDL_FPoint uv[4] = {{u0, v0}, {u1, v0}, {u1, v1}, {u0, v1}};
        for (int i = 0; i < 4; ++i) verts.push_back({ToPixels(place(corners[i])), col, uv[i]});
        for (int i : {0, 1, 2, 0, 2, 3}) indices.push_back(base + i);
        ++stats.quads;
    }

    // ---- Drawing only what shows (software renderer) ----

    static SDL_Rect WholePixels(const SDL_FRect& f) {
        const int x0 = static_cast<int>(std::lround(f.x)), y0 = static_cast<int>(std::lround(f.y));
        const int x1 = static_cast<int>(std::lround(f.x + f.w)), y1 = static_cast<int>(std::lround(f.y + f.h));
        return {x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
    }

    // The pixels a picture of w x h pixels drawn over f takes: its own size where f is that size
    // but for a fraction of a pixel (so it is copied as it is, not stretched by one pixel where
    // rounding its edges would make it a pixel wider).
    static SDL_Rect Placed(const SDL_FRect& f, int w, int h) {
        SDL_Rect at = WholePixels(f);
        if (std::abs(f.w - static_cast<float>(w)) < 1.f) {
            at.x = static_cast<int>(std::lround(f.x));
            at.w = w;
        }
        if (std::abs(f.h - static_cast<float>(h)) < 1.f) {
            at.y = static_cast<int>(std::lround(f.y));
            at.h = h;
        }
        return at;
    }

    // What of the window a drawable clipped to clip may paint.
    SDL_Rect Paintable(const std::optional<Rect>& clip) const {
        SDL_Rect out{0, 0, outW, outH};
        if (clip) {
            const SDL_Rect r = ClipPixels(*clip);
            if (r.w <= 0 || r.h <= 0 || !SDL_IntersectRect(&out, &r, &out)) return {0, 0, 0, 0};
        }
        return out;
    }

    // Whether the software path draws d's picture (upright, whole, not mirrored).
    static bool Upright(const Drawable& d) {
        const bool whole = !(d.kind == Drawable::Kind::Image && d.imageType == ImageType::Filled && d.fillAmount < 1);
        return whole && d.rotation == 0 && !d.flipX;
    }

    // The pixels of the window that the pixels x, y, w x h of reg, drawn upright over at, paint.
    static SDL_Rect PixelsOf(const SpriteSheet::Region& reg, int x, int y, int w, int h, const SDL_Rect& at) {
        if (w <= 0 || h <= 0 || at.w <= 0 || at.h <= 0) return {0, 0, 0, 0};
        if (at.w == reg.width && at.h == reg.height) return {at.x + x, at.y + y, w, h};
        // Stretched: only the pixels whose nearest texels all lie inside, a pixel to spare.
        const double fx = static_cast<double>(at.w) / reg.width, fy = static_cast<double>(at.h) / reg.height;
        const int x0 = at.x + static_cast<int>(std::ceil(x * fx)) + 1;
        const int y0 = at.y + static_cast<int>(std::ceil(y * fy)) + 1;
        const int x1 = at.x + static_cast<int>(std::floor((x + w) * fx)) - 1;
        const int y1 = at.y + static_cast<int>(std::floor((y + h) * fy)) - 1;
        return {x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
    }
    // Those of its fully covered pixels.
    static SDL_Rect InnerPixels(const SpriteSheet::Region& reg, const SDL_Rect& at) {
        return PixelsOf(reg, reg.innerX, reg.innerY, reg.innerW, reg.innerH, at);
    }

    // The pixels of the window d paints over with fully covered pixels of its picture (inside its
    // clip), when the software path draws it.
    std::optional<SDL_Rect> OpaqueArea(const Drawable& d) {
        if ((d.kind != Drawable::Kind::Sprite && d.kind != Drawable::Kind::Image) || d.sprite.empty() ||
            ToByte(d.color.a) != 255 || !Upright(d))
            return std::nullopt;
        const auto* reg = sheet.Find(d.sprite);
        if (!reg) return std::nullopt;
        const SDL_Rect inner = InnerPixels(*reg, PictureAt(d, *reg));
        const SDL_Rect paintable = Paintable(d.clip);
        SDL_Rect shown;
        if (!SDL_IntersectRect(&inner, &paintable, &shown)) return std::nullopt;
        return shown;
    }

    // The frame's large opaque areas, largest first (so few cuts take most of what they hide).
    void FindOccluders(const std::vector<const Drawable*>& list) {
        occluders.clear();
        for (size_t i = 0; i < list.size(); ++i)
            if (auto r = OpaqueArea(*list[i]); r && r->w * r->h >= kMinOccluderPixels) occluders.push_back({i, *r});
        std::sort(occluders.begin(), occluders.end(), [](const Occluder& a, const Occluder& b) {
            const int sa = a.rect.w * a.rect.h, sb = b.rect.w * b.rect.h;
            return sa != sb ? sa > sb : a.index < b.index;
        });
    }

    // a less b, as up to four rectangles added to out (a whole when they share fewer than least pixels).
    static void Subtract(const SDL_Rect& a, const SDL_Rect& b, std::vector<SDL_Rect>& out, int least = 1) {
        SDL_Rect o;
        if (!SDL_IntersectRect(&a, &b, &o) || o.w * o.h < least) {
            out.push_back(a);
            return;
        }
        if (o.y > a.y) out.push_back({a.x, a.y, a.w, o.y - a.y});
        if (o.y + o.h < a.y + a.h) out.push_back({a.x, o.y + o.h, a.w, a.y + a.h - o.y - o.h});
        if (o.x > a.x) out.push_back({a.x, o.y, o.x - a.x, o.h});
        if (o.x + o.w < a.x + a.w) out.push_back({o.x + o.w, o.y, a.x + a.w - o.x - o.w, o.h});
    }

    // Into pieces: what of area no opaque area drawn later covers.
    void Uncovered(const SDL_Rect& area) {
        pieces.clear();
        pieces.push_back(area);
        for (auto it = occluders.begin(); it != occluders.end() && !pieces.empty() && pieces.size() <= kMaxPieces; ++it) {
            if (it->index <= drawing) continue;
            cut.clear();
            for (const SDL_Rect& p : pieces) Subtract(p, it->rect, cut, kMinCutPixels);
            pieces.swap(cut);
        }
    }

    void DropScratch() {
        if (scratch) SDL_DestroyTexture(scratch);
        scratch = nullptr;
        scratchW = scratchH = 0;
    }

    // src of texture stretched to w x h as it is, at the upper left of the scratch texture; null
    // when it can't be. A picture stretched into one of its own layout first is then blended at
    // its own size, several times faster than stretching and blending it at once.
    SDL_Texture* Stretched(SDL_Texture* texture, const SDL_Rect& src, int w, int h) {
        const auto from = PixelBlend::Readable(texture);
        const auto access = PixelBlend::ReadableAccess(renderer);
        if (!from || !access || !PixelBlend::CanStretch(from->format)) return nullptr;
        if (!scratch || scratchW < w || scratchH < h || scratchFormat != from->format) {
            const bool same = scratchFormat == from->format;
            const int sw = std::max(w, same ? scratchW : 0), sh = std::max(h, same ? scratchH : 0);
            DropScratch();
            scratch = SDL_CreateTexture(renderer, from->format, *access, sw, sh);
            if (!scratch) return nullptr;
            scratchW = sw;
            scratchH = sh;
            scratchFormat = from->format;
        }
        PixelBlend::Pixels to;
        to.format = from->format;
        if (SDL_LockTexture(scratch, nullptr, &to.data, &to.pitch) != 0) return nullptr;
        PixelBlend::Pixels part = *from;
        part.data = static_cast<Uint8*>(from->data) + static_cast<ptrdiff_t>(src.y) * from->pitch + static_cast<ptrdiff_t>(src.x) * 4;
        PixelBlend::Stretch(part, src.w, src.h, to, w, h);
        SDL_UnlockTexture(scratch);
        ++stats.drawCalls;
        stats.pixels += static_cast<long long>(w) * h;
        return scratch;
    }

    bool SameLayoutAsWindow(SDL_Texture* texture) const {
        Uint32 format = 0;
        return target && SDL_QueryTexture(texture, &format, nullptr, nullptr, nullptr) == 0 && format == target->format->format;
    }

    // Copies src (texels of texture) stretched over dst (pixels), or with no texture fills dst,
    // in colour col, only where it shows inside the clip set. opaque: without blending; else the
    // pixels of inner (of the window) are copied without it and the rest blended.
    // When PixelBlend draws it, the pixels of plain (inside inner) are painted plainPixel.
    void Blit(SDL_Texture* texture, const SDL_Rect& src, const SDL_FRect& dst, SDL_Color col, bool opaque,
              SDL_Rect inner = {0, 0, 0, 0}, SDL_Rect plain = {0, 0, 0, 0}, Uint32 plainPixel = 0) {
        if (col.a == 0) return;
        const SDL_Rect at = texture ? Placed(dst, src.w, src.h) : WholePixels(dst);
        SDL_Rect paintable{0, 0, outW, outH};
        if (clipOn && !SDL_IntersectRect(&paintable, &clipRect, &paintable)) return;
        SDL_Rect shown;
        if (at.w <= 0 || at.h <= 0 || !SDL_IntersectRect(&at, &paintable, &shown)) return;
        Uncovered(shown);
        if (pieces.empty()) return;
        const bool shade = !texture && col.a != 255 && target;
        // Over the last shade, nothing drawn between: blended in the same pass.
        const bool stacked = shade && !shades.empty() && indices.empty() && std::equal(pieces.begin(), pieces.end(), shadePieces.begin(), shadePieces.end(),
                                                 [](const SDL_Rect& a, const SDL_Rect& b) { return SDL_RectEquals(&a, &b); });
        if (!stacked) Flush();
        ++stats.quads;
        for (const SDL_Rect& p : pieces) stats.pixels += static_cast<long long>(p.w) * p.h;
        if (shade) {
            if (!stacked) shadePieces = pieces;
            shades.push_back(col);
            stats.drawCalls += static_cast<int>(pieces.size());
            return;
        }
        if (!texture) {
            SDL_SetRenderDrawColor(renderer, col.r, col.g, col.b, col.a);
            SDL_SetRenderDrawBlendMode(renderer, col.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
            for (const SDL_Rect& p : pieces) SDL_RenderFillRect(renderer, &p);
            stats.drawCalls += static_cast<int>(pieces.size());
            SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
            return;
        }
        // A stretched picture that shows for the most part is sampled as it is stretched whole (the
        // same however it is cut), unless SDL would copy it stretched as it is anyway (opaque, in
        // the window's layout). PixelBlend draws it where it draws what SDL would, else SDL does,
        // from a whole stretch in the scratch texture.
        SDL_Rect from = src;
        Scaling scaling = at.w == src.w && at.h == src.h ? Scaling::None : Scaling::Pieces;
        if (scaling != Scaling::None && 2LL * shown.w * shown.h >= static_cast<long long>(at.w) * at.h && at.w <= maxTexture &&
            at.h <= maxTexture && !(opaque && SameLayoutAsWindow(texture)))
            scaling = Scaling::Whole;
        auto own = OwnPixels(texture, scaling, col, opaque);
        if (!own && scaling == Scaling::Whole)
            if (SDL_Texture* stretched = Stretched(texture, src, at.w, at.h)) {
                texture = stretched;
                from = {0, 0, at.w, at.h};
                scaling = Scaling::None;
            }
        if (!own) {
            SDL_SetTextureColorMod(texture, col.r, col.g, col.b);
            SDL_SetTextureAlphaMod(texture, col.a);
        }
        const double fx = static_cast<double>(from.w) / at.w, fy = static_cast<double>(from.h) / at.h;
        const SDL_Rect placed = at;
        auto copy = [&](const SDL_Rect& p, bool blend) {
            const int sx0 = from.x + static_cast<int>(std::lround((p.x - at.x) * fx));
            const int sy0 = from.y + static_cast<int>(std::lround((p.y - at.y) * fy));
            const int sx1 = from.x + static_cast<int>(std::lround((p.x + p.w - at.x) * fx));
            const int sy1 = from.y + static_cast<int>(std::lround((p.y + p.h - at.y) * fy));
            const SDL_Rect s{sx0, sy0, std::max(1, sx1 - sx0), std::max(1, sy1 - sy0)};
            if (own) {
                auto at = [&](const SDL_Rect& r) {
                    PixelBlend::Pixels part = *own;
                    part.data = static_cast<Uint8*>(own->data) + static_cast<ptrdiff_t>(r.y) * own->pitch + static_cast<ptrdiff_t>(r.x) * 4;
                    return part;
                };
                if (scaling == Scaling::Whole) {
                    PixelBlend::CopyStretched(at(from), from.w, from.h, placed, target, p, blend);
                } else if (s.w == p.w && s.h == p.h) {
                    PixelBlend::Copy(at(s), target, p, blend);
                } else {
                    PixelBlend::Pixels window{static_cast<Uint8*>(target->pixels) + static_cast<ptrdiff_t>(p.y) * target->pitch +
                                                  static_cast<ptrdiff_t>(p.x) * 4,
                                              target->pitch, target->format->format};
                    PixelBlend::Stretch(at(s), s.w, s.h, window, p.w, p.h);
                }
            } else {
                SDL_SetTextureBlendMode(texture, blend ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_NONE);
                SDL_RenderCopy(renderer, texture, &s, &p);
            }
            ++stats.drawCalls;
        };
        if (opaque || inner.w <= 0 || inner.h <= 0 || col.a != 255) {
            for (const SDL_Rect& p : pieces) copy(p, !opaque);
        } else {
            // A large fully covered middle goes as a copy of its rows, only the rim is blended.
            auto large = [&](const SDL_Rect& p, SDL_Rect& middle) {
                return SDL_IntersectRect(&p, &inner, &middle) && middle.w * middle.h >= kMinCutPixels;
            };
            SDL_Rect middle;
            SDL_Rect flat;
            for (const SDL_Rect& p : pieces)
                if (large(p, middle)) {
                    if (!own || !SDL_IntersectRect(&middle, &plain, &flat)) {
                        copy(middle, false);
                        continue;
                    }
                    // Its plain part painted, as copying it would leave it.
                    PixelBlend::Paint(plainPixel, own->format, target, flat);
                    ++stats.drawCalls;
                    cut.clear();
                    Subtract(middle, flat, cut);
                    for (const SDL_Rect& rest : cut) copy(rest, false);
                }
            for (const SDL_Rect& p : pieces) {
                cut.clear();
                if (large(p, middle)) Subtract(p, inner, cut);
                else cut.push_back(p);
                for (const SDL_Rect& rim : cut) copy(rim, true);
            }
        }
        if (!own) {
            SDL_SetTextureColorMod(texture, 255, 255, 255);
            SDL_SetTextureAlphaMod(texture, 255);
        }
    }

    // How a picture's copy is stretched: not at all, as a piece of it stretched whole, or each
    // piece on its own.
    enum class Scaling { None, Whole, Pieces };
    // The pixels of texture when PixelBlend draws its copy (blended unless opaque), stretched so,
    // as SDL would: in its own colours, and stretched piece by piece only when opaque and in the
    // window's layout. Whatever waits to be drawn before it is drawn first.
    std::optional<PixelBlend::Pixels> OwnPixels(SDL_Texture* texture, Scaling scaling, SDL_Color col, bool opaque) {
        Uint32 format = 0;
        if (!target || col.r != 255 || col.g != 255 || col.b != 255 || col.a != 255 ||
            SDL_QueryTexture(texture, &format, nullptr, nullptr, nullptr) != 0)
            return std::nullopt;
        const bool fits = scaling != Scaling::Pieces
                              ? PixelBlend::CanCopy(format, target, false) && (opaque || PixelBlend::CanCopy(format, target, true))
                              : opaque && format == target->format->format && PixelBlend::CanStretch(format) && !SDL_MUSTLOCK(target);
        if (!fits) return std::nullopt;
        Flush();
        SDL_RenderFlush(renderer);
        return PixelBlend::Readable(texture);
    }

    // ---- Texts ----

    // Whether text at px fits w x h pixels (wrapped at w when wrap), words never split.
    bool Fits(TTF_Font* font, const std::string& text, int w, int h, bool wrap) {
        const int line = TTF_FontLineSkip(font);
        int lines = 0;
        size_t start = 0;
        while (start <= text.size()) {
            size_t end = text.find('\n', start);
            if (end == std::string::npos) end = text.size();
            const std::string para = text.substr(start, end - start);
            ++lines;
            int pw = 0, ph = 0;
            TTF_SizeUTF8(font, para.c_str(), &pw, &ph);
            if (pw > w) {
                if (!wrap) return false;
                // Greedy word wrap, as the renderer does it.
                int lineW = 0, spaceW = 0;
                TTF_SizeUTF8(font, " ", &spaceW, &ph);
                size_t ws = 0;
                bool first = true;
                while (ws < para.size()) {
                    size_t we = para.find(' ', ws);
                    if (we == std::string::npos) we = para.size();
                    int ww = 0;
                    TTF_SizeUTF8(font, para.substr(ws, we - ws).c_str(), &ww, &ph);
                    if (ww > w) return false;  // a word wider than the box
                    if (!first && lineW + spaceW + ww > w) {
                        ++lines;
                        lineW = ww;
                    } else {
                        lineW += (first ? 0 : spaceW) + ww;
                    }
                    first = false;
                    ws = we + 1;
                }
            }
            start = end + 1;
        }
        return lines * line <= h + line / 4;
    }

    // A rendering of text in ink (opaque) in a box of boxW x boxH pixels: wrapped at the box width
    // when wrap, shrunk from px until it fits (0 box: as asked), cached by its inputs.
    const CachedText* TextTexture(const std::string& text, int px, int boxW, int boxH, bool wrap, int align,
                                  SDL_Color ink) {
        px = std::clamp(px, kMinFontPx, kMaxFontPx);
        key.clear();
        fmt::format_to(std::back_inserter(key), "{}|{}|{}|{}|{}|{:02x}{:02x}{:02x}|", px, boxW, boxH, wrap ? 1 : 0, align,
                       ink.r, ink.g, ink.b);
        key += text;
        auto it = texts.find(std::string_view(key));
        if (it == texts.end()) {
            CachedText made;
            int size = px;
            if (boxW > 0 && boxH > 0)
                while (size > kMinFontPx) {
                    TTF_Font* f = Font(size);
                    if (!f || Fits(f, text, boxW, boxH, wrap)) break;
                    size = std::max(kMinFontPx, size * 9 / 10);
                }
            if (TTF_Font* font = Font(size)) {
                TTF_SetFontWrappedAlign(font, align);
                const int wrapPx = wrap && boxW >= size ? boxW : 0;
                SDL_Surface* s = TTF_RenderUTF8_Blended_Wrapped(font, text.c_str(), SDL_Color{ink.r, ink.g, ink.b, 255},
                                                                static_cast<Uint32>(std::max(wrapPx, 0)));
                if (s) {
                    made.texture = TextureOf(s);
                    made.w = s->w;
                    made.h = s->h;
                    made.px = size;
                    SDL_FreeSurface(s);
                }
                if (!made.texture) Log::Warning("Can't draw the text \"{}\": {}", text.substr(0, 40), TTF_GetError());
            }
            it = Keep(made);
        }
        it->second.lastUsed = frame;
        return &it->second;
    }

    // A texture of s's pixels, blended; where PixelBlend can read it, one it reads.
    SDL_Texture* TextureOf(SDL_Surface* s) {
        const auto access = PixelBlend::ReadableAccess(renderer);
        if (!access || s->format->BytesPerPixel != 4) return SDL_CreateTextureFromSurface(renderer, s);
        SDL_Texture* t = SDL_CreateTexture(renderer, s->format->format, *access, s->w, s->h);
        if (t && SDL_UpdateTexture(t, nullptr, s->pixels, s->pitch) != 0) {
            SDL_DestroyTexture(t);
            t = nullptr;
        }
        if (t) SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
        return t;
    }

    void DropTexts() {
        for (auto& [k, t] : texts)
            if (t.texture) SDL_DestroyTexture(t.texture);
        texts.clear();
    }

    // Files made under key. A steady screen reuses entries: the least recently drawn text gives up
    // its entry (the node and its key's storage) once the cache is full or it has not been drawn
    // for a while, so texts that change (a countdown) allocate nothing once the cache is warm.
    // Entries drawn in this frame are never given up (their textures may wait in a batch).
    std::unordered_map<std::string, CachedText, KeyHash, std::equal_to<>>::iterator Keep(const CachedText& made) {
        auto oldest = texts.end();
        for (auto it = texts.begin(); it != texts.end(); ++it)
            if (oldest == texts.end() || it->second.lastUsed < oldest->second.lastUsed) oldest = it;
        const bool reuse = oldest != texts.end() && oldest->second.lastUsed < frame &&
                           (texts.size() >= kTextCacheLimit || oldest->second.lastUsed + kTextStaleFrames < frame);
        if (!reuse) {
            std::string k;
            k.reserve(std::max(kTextKeyRoom, key.size()));
            k = key;
            return texts.emplace(std::move(k), made).first;
        }
        if (oldest->second.texture) SDL_DestroyTexture(oldest->second.texture);
        auto node = texts.extract(oldest);
        node.key().assign(key);
        node.mapped() = made;
        return texts.insert(std::move(node)).position;
    }

    // A text's rendering and where it goes.
    struct PlacedText {
        const CachedText* t = nullptr;
        Rect dst;          // reference units, unrotated
        SDL_Color col{};   // the text's colour
        bool inked = false;  // the rendering is in that colour (else white, to be tinted)
    };
    // Text placed in r by anchor (x: 0 left .. 1 right, y: 1 upper .. 0 lower); fitted to r unless
    // r is empty (captions). nullopt when nothing shows.
    std::optional<PlacedText> PlaceText(const std::string& text, float sizeRef, const Rect& r, float rotation, Color c,
                                        float ax, float ay, bool wrap) {
        if (text.empty() || c.a <= 0) return std::nullopt;
        const int px = static_cast<int>(std::lround(sizeRef * sy));
        const SDL_FRect box = ToPixels(r);
        const int align = ax < 0.25f ? TTF_WRAPPED_ALIGN_LEFT : (ax > 0.75f ? TTF_WRAPPED_ALIGN_RIGHT : TTF_WRAPPED_ALIGN_CENTER);
        // SDL's software renderer blends a picture tinted by a colour several times slower than one
        // as it is: there the letters are drawn in their colour. A GPU tints white letters.
        PlacedText p;
        p.col = {ToByte(c.r), ToByte(c.g), ToByte(c.b), ToByte(c.a)};
        p.inked = software && rotation == 0;
        const SDL_Color ink = p.inked ? SDL_Color{p.col.r, p.col.g, p.col.b, 255} : SDL_Color{255, 255, 255, 255};
        p.t = TextTexture(text, px, static_cast<int>(box.w), static_cast<int>(box.h), wrap, align, ink);
        if (!p.t || !p.t->texture) return std::nullopt;
        // The text's rectangle in reference units, placed in r by the anchor.
        const float tw = static_cast<float>(p.t->w) / sx, th = static_cast<float>(p.t->h) / sy;
        p.dst = {r.x + (r.width - tw) * ax, r.y + (r.height - th) * ay, tw, th};
        return p;
    }

    // Text placed and fitted as PlaceText says.
    // The text's drawn rectangle (reference units) and fitted font size go to placed when given.
    void DrawText(const std::string& text, float sizeRef, const Rect& r, float rotation, Color c, float ax, float ay,
                  bool wrap, SdlBackend::DrawnText* placed = nullptr) {
        const auto p = PlaceText(text, sizeRef, r, rotation, c, ax, ay, wrap);
        if (!p) return;
        if (placed) {
            placed->rect = p->dst;
            placed->fontSize = static_cast<float>(p->t->px) / sy;
        }
        if (p->inked) {
            Blit(p->t->texture, {0, 0, p->t->w, p->t->h}, ToPixels(p->dst), {255, 255, 255, p->col.a}, false);
            return;
        }
        UseTexture(p->t->texture);
        PushQuad(p->dst, Placer(r, rotation), p->col, 0, 0, 1, 1);
    }

    // ---- Pictures ----

    // The texture of a run-time picture, made again when its pixels changed (null when it can't be).
    SDL_Texture* RuntimeTextureOf(std::string_view name, const RuntimePictures::Picture& pic) {
        auto it = runtimeTextures.find(name);
        if (it != runtimeTextures.end() && it->second.version == pic.version) return it->second.texture;
        if (it == runtimeTextures.end()) it = runtimeTextures.emplace(std::string(name), RuntimeTexture{}).first;
        if (it->second.texture) SDL_DestroyTexture(it->second.texture);
        it->second = {nullptr, pic.version};
        if (pic.width > maxTexture || pic.height > maxTexture) return nullptr;
        SDL_Texture* t = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGBA32,
                                           PixelBlend::ReadableAccess(renderer).value_or(SDL_TEXTUREACCESS_STATIC), pic.width, pic.height);
        if (!t || SDL_UpdateTexture(t, nullptr, pic.pixels->data(), pic.width * 4) != 0) {
            Log::Error("{}", SdlError("Can't make the texture of a run-time picture"));
            if (t) SDL_DestroyTexture(t);
            return nullptr;
        }
        SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
        it->second.texture = t;
        return t;
    }

    // Where a picture goes in d's rectangle (narrowed to the picture's shape when d keeps it).
    static Rect PictureRect(const Drawable& d, const SpriteSheet::Region& reg) {
        Rect r = d.rect;
        if (d.preserveAspect && reg.width > 0 && reg.height > 0 && r.width > 0 && r.height > 0) {
            const float aspect = static_cast<float>(reg.width) / static_cast<float>(reg.height);
            if (r.width / r.height > aspect) {
                const float w = r.height * aspect;
                r.x += (r.width - w) / 2;
                r.width = w;
            } else {
                const float h = r.width / aspect;
                r.y += (r.height - h) / 2;
                r.height = h;
            }
        }
        return r;
    }

    // The pixels d's picture takes when the software path draws it.
    SDL_Rect PictureAt(const Drawable& d, const SpriteSheet::Region& reg) const {
        const SDL_FRect f = ToPixels(PictureRect(d, reg));
        return reg.uniform ? WholePixels(f) : Placed(f, reg.width, reg.height);
    }

    // Whether d's picture covers every pixel it is drawn over, so it may go without blending.
    static bool DrawnOpaque(const Drawable& d, const SpriteSheet::Region& reg) {
        const bool whole = !(d.kind == Drawable::Kind::Image && d.imageType == ImageType::Filled && d.fillAmount < 1);
        return reg.opaque && whole && ToByte(d.color.a) == 255 && d.rotation == 0;
    }

    // The rows [top, bottom) of the window (pixels, y down) that drawing d paints over in full
    // with an opaque picture, so that clearing them first would only be painted over; nullopt when
    // it hides no whole row.
    std::optional<std::pair<int, int>> HiddenRows(const Drawable& d) {
        if ((d.kind != Drawable::Kind::Sprite && d.kind != Drawable::Kind::Image) || d.sprite.empty() || d.clip ||
            d.color.a <= 0)
            return std::nullopt;
        const auto* reg = sheet.Find(d.sprite);
        if (!reg || !DrawnOpaque(d, *reg)) return std::nullopt;
        const SDL_FRect px = ToPixels(PictureRect(d, *reg));
        // A layout's edges come a hair off whole pixels; an edge truly between pixels may be rounded
        // either way by the renderer, its size too, so only the rows a pixel inside it count.
        auto whole = [](float v) {
            const float r = std::round(v);
            return std::abs(v - r) < 0.01f ? std::optional<float>(r) : std::nullopt;
        };
        auto span = [&](float at, float size) {
            const auto a = whole(at), n = whole(size);
            if (a && n) return std::pair{static_cast<int>(*a), static_cast<int>(*a + *n)};
            return std::pair{static_cast<int>(std::ceil(at)), static_cast<int>(std::floor(at + size)) - 1};
        };
        const auto [left, right] = span(px.x, px.w);
        if (left > 0 || right < outW) return std::nullopt;
        const auto [top, bottom] = span(px.y, px.h);
        const int t = std::max(0, top), b = std::min(outH, bottom);
        if (b <= t) return std::nullopt;
        return std::pair{t, b};
    }

    // Clears what of the window no opaque picture of the frame paints over in full: a software
    // renderer pays for every pixel it fills. An opaque picture hides what is under it wherever it
    // is in the list, so the cleared colour shows nowhere else.
    // (FindCovered first looks for the rows painted over; ClearUncovered clears the rest of what
    // is being drawn.)
    void FindCovered(const std::vector<const Drawable*>& visible) {
        covered.clear();
        for (const Drawable* d : visible)
            if (auto rows = HiddenRows(*d)) covered.push_back(*rows);
        std::sort(covered.begin(), covered.end());
    }
    void ClearUncovered() {
        SDL_SetRenderDrawColor(renderer, kBackground.r, kBackground.g, kBackground.b, kBackground.a);
        if (covered.empty() && !partial) {
            SDL_RenderClear(renderer);
            return;
        }
        SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_NONE);
        int y = 0;  // rows above y are covered or cleared
        auto clear = [&](int to) {
            if (to <= y) return;
            SDL_Rect band{0, y, outW, to - y};
            if (!partial || SDL_IntersectRect(&band, &scissor, &band)) SDL_RenderFillRect(renderer, &band);
        };
        for (const auto& [top, bottom] : covered) {
            clear(top);
            y = std::max(y, bottom);
        }
        clear(outH);
        SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
    }

    void DrawPicture(const Drawable& d, const SpriteSheet::Region& reg, SDL_Texture* texture = nullptr) {
        const SDL_Color col{ToByte(d.color.r), ToByte(d.color.g), ToByte(d.color.b), ToByte(d.color.a)};
        const Rect r = PictureRect(d, reg);
        float u0 = reg.u0, u1 = reg.u1;
        if (d.flipX) std::swap(u0, u1);
        if (software && Upright(d)) {
            const SDL_FRect at = ToPixels(r);
            if (reg.uniform) {
                const auto mod = [](unsigned char a, Uint8 b) { return static_cast<Uint8>((a * b + 127) / 255); };
                Blit(nullptr, {}, at, {mod(reg.colour[0], col.r), mod(reg.colour[1], col.g), mod(reg.colour[2], col.b),
                                        mod(reg.colour[3], col.a)}, false);
            } else {
                Blit(texture ? texture : sheet.Page(reg.page), {reg.x, reg.y, reg.width, reg.height}, at, col,
                     DrawnOpaque(d, reg), InnerPixels(reg, PictureAt(d, reg)),
                     PixelsOf(reg, reg.plainX, reg.plainY, reg.plainW, reg.plainH, PictureAt(d, reg)), reg.plainPixel);
            }
            return;
        }
        UseTexture(texture ? texture : sheet.Page(reg.page), DrawnOpaque(d, reg));
        const Placer place(d.rect, d.rotation);
        if (d.kind == Drawable::Kind::Image && d.imageType == ImageType::Filled && d.fillAmount < 1) {
            const Fan fan = Shapes::Filled(r, 0, {d.fillMethod, d.fillOrigin, d.fillClockwise, d.fillAmount});
            PushFan(fan, r, place, col, u0, reg.v0, u1, reg.v1);
            ++stats.quads;
        } else {
            PushQuad(r, place, col, u0, reg.v0, u1, reg.v1);
        }
    }

    // A shape without a picture: a plain rectangle, or for a named sprite with no picture a
    // rounded rectangle in its name's colour with the name on it.
    void DrawShape(const Drawable& d) {
        const bool named = !d.sprite.empty();
        const Color base = named ? Shapes::SpriteColor(d.sprite) : Color::White();
        const Color c{base.r * d.color.r, base.g * d.color.g, base.b * d.color.b, d.color.a};
        if (c.a <= 0) return;
        if (software && !named && Upright(d)) {
            Blit(nullptr, {}, ToPixels(d.rect), {ToByte(c.r), ToByte(c.g), ToByte(c.b), ToByte(c.a)}, false);
            return;
        }
        const float radius = named ? std::min(kCornerRadius, std::min(d.rect.width, d.rect.height) * 0.2f) : 0;
        Fan fan;
        if (d.kind == Drawable::Kind::Image && d.imageType == ImageType::Filled)
            fan = Shapes::Filled(d.rect, radius, {d.fillMethod, d.fillOrigin, d.fillClockwise, d.fillAmount});
        else
            fan = Shapes::RoundedRect(d.rect, radius);
        const auto white = sheet.White();
        UseTexture(white ? sheet.Page(white->page) : nullptr);
        const float u = white ? white->u0 : 0, v = white ? white->v0 : 0;
        PushFan(fan, d.rect, Placer(d.rect, d.rotation), {ToByte(c.r), ToByte(c.g), ToByte(c.b), ToByte(c.a)}, u, v, u, v);
        ++stats.quads;
        if (!named || d.rect.width < 2.5f * kNameLabelSize || d.rect.height < 1.2f * kNameLabelSize) return;
        // The sprite's name, kept inside its rectangle.
        const float lum = 0.299f * c.r + 0.587f * c.g + 0.114f * c.b;
        const Color ink = lum > 0.55f ? Color{0.08f, 0.08f, 0.1f, c.a} : Color{1, 1, 1, c.a};
        if (d.rotation == 0) SetClip(d.clip ? RenderList::Intersect(*d.clip, d.rect) : d.rect);
        DrawText(d.sprite, kNameLabelSize, d.rect, d.rotation, ink, 0.5f, 0.5f, false);
    }

    void DrawOne(const Drawable& d) {
        SetClip(d.clip);
        switch (d.kind) {
            case Drawable::Kind::Sprite:
            case Drawable::Kind::Image: {
                if (d.color.a <= 0) break;
                if (!d.sprite.empty()) {
                    if (const auto* reg = sheet.Find(d.sprite)) {
                        DrawPicture(d, *reg);
                        break;
                    }
                    if (const auto* pic = RuntimePictures::Find(d.sprite)) {
                        if (SDL_Texture* t = RuntimeTextureOf(d.sprite, *pic)) {
                            SpriteSheet::Region whole{0, 0, 0, 1, 1, pic->width, pic->height};
                            DrawPicture(d, whole, t);
                            break;
                        }
                    }
                    if (missingLogged.insert(d.sprite).second)
                        Log::Warning("Sprite \"{}\" has no picture ({}.svg); drawn as a labelled rectangle", d.sprite,
                                     (spriteFolder / d.sprite).string());
                }
                DrawShape(d);
                break;
            }
            case Drawable::Kind::Text: {
                SdlBackend::DrawnText placed{d.object, {}, d.color, 0};
                if (drawTexts)
                    DrawText(d.text, d.fontSize, d.rect, d.rotation, d.color, AnchorX(d.alignment), AnchorY(d.alignment),
                             true, &placed);
                if (placed.fontSize > 0 && !textsListed) drawnTexts.push_back(placed);
                break;
            }
            case Drawable::Kind::Label: {
                // A caption on the object (an animation state, for example), with a shadow.
                Rect shadow = d.rect;
                shadow.x += 2;
                shadow.y -= 2;
                DrawText(d.text, kCaptionSize, shadow, 0, {0, 0, 0, d.color.a}, 0.5f, 0.5f, false);
                DrawText(d.text, kCaptionSize, d.rect, 0, {1, 1, 1, d.color.a}, 0.5f, 0.5f, false);
                break;
            }
        }
    }

    // ---- Keeping the last frame (software renderer) ----

    static bool SameRect(const Rect& a, const Rect& b) {
        return a.x == b.x && a.y == b.y && a.width == b.width && a.height == b.height;
    }
    // Whether a and b look the same wherever they are drawn.
    static bool SameLook(const Drawable& a, const Drawable& b) {
        return a.kind == b.kind && SameRect(a.rect, b.rect) && a.rotation == b.rotation && a.color.r == b.color.r &&
               a.color.g == b.color.g && a.color.b == b.color.b && a.color.a == b.color.a && a.sprite == b.sprite &&
               a.text == b.text && a.fontSize == b.fontSize && a.alignment == b.alignment &&
               a.imageType == b.imageType && a.fillMethod == b.fillMethod && a.fillOrigin == b.fillOrigin &&
               a.fillClockwise == b.fillClockwise && a.fillAmount == b.fillAmount &&
               a.preserveAspect == b.preserveAspect && a.flipX == b.flipX && a.clip.has_value() == b.clip.has_value() &&
               (!a.clip || SameRect(*a.clip, *b.clip));
    }

    static SDL_Rect Union(const SDL_Rect& a, const SDL_Rect& b) {
        if (a.w <= 0 || a.h <= 0) return b;
        if (b.w <= 0 || b.h <= 0) return a;
        SDL_Rect u;
        SDL_UnionRect(&a, &b, &u);
        return u;
    }
    static bool Contains(const SDL_Rect& outer, const SDL_Rect& inner) {
        return inner.x >= outer.x && inner.y >= outer.y && inner.x + inner.w <= outer.x + outer.w &&
               inner.y + inner.h <= outer.y + outer.h;
    }

    // Pixels that r, turned by rotation about the middle of about, may touch (a pixel to spare).
    SDL_Rect Box(const Rect& r, float rotation, const Rect& about) const {
        const Placer place(about, rotation);
        const Vec2 corners[4] = {{r.x, r.y}, {r.x + r.width, r.y}, {r.x + r.width, r.y + r.height}, {r.x, r.y + r.height}};
        float x0 = 1e30f, y0 = 1e30f, x1 = -1e30f, y1 = -1e30f;
        for (const Vec2& c : corners) {
            const SDL_FPoint p = ToPixels(place(c));
            x0 = std::min(x0, p.x);
            y0 = std::min(y0, p.y);
            x1 = std::max(x1, p.x);
            y1 = std::max(y1, p.y);
        }
        const int ix0 = static_cast<int>(std::floor(x0)) - 1, iy0 = static_cast<int>(std::floor(y0)) - 1;
        const int ix1 = static_cast<int>(std::ceil(x1)) + 1, iy1 = static_cast<int>(std::ceil(y1)) + 1;
        return {ix0, iy0, ix1 - ix0, iy1 - iy0};
    }

    // What a drawable may paint, and whether painting only a part of it shows the same there as
    // painting it whole (fills and copies at their own size; not stretched or turned pictures).
    struct Extent {
        SDL_Rect rect{0, 0, 0, 0};
        bool cuttable = true;
    };

    Extent TextExtent(const std::optional<PlacedText>& p, const Rect& r, float rotation) const {
        if (!p) return {};
        if (!p->inked) return {Box(p->dst, rotation, r), false};
        const SDL_Rect at = Placed(ToPixels(p->dst), p->t->w, p->t->h);
        return {at, at.w == p->t->w && at.h == p->t->h};
    }

    Extent PictureExtent(const Drawable& d, const SpriteSheet::Region& reg) const {
        const Rect r = PictureRect(d, reg);
        if (!Upright(d)) return {Box(r, d.rotation, d.rect), false};
        const SDL_Rect at = PictureAt(d, reg);
        return {at, reg.uniform || (at.w == reg.width && at.h == reg.height)};
    }

    // As DrawOne draws d; a text's place goes to placed. version gets the version of a run-time picture.
    Extent ExtentOf(const Drawable& d, SdlBackend::DrawnText& placed, std::uint64_t& version) {
        Extent e;
        switch (d.kind) {
            case Drawable::Kind::Sprite:
            case Drawable::Kind::Image: {
                if (d.color.a <= 0) return {};
                bool pictured = false;
                if (!d.sprite.empty()) {
                    if (const auto* reg = sheet.Find(d.sprite)) {
                        e = PictureExtent(d, *reg);
                        pictured = true;
                    } else if (const auto* pic = RuntimePictures::Find(d.sprite)) {
                        version = pic->version;
                        if (RuntimeTextureOf(d.sprite, *pic)) {
                            e = PictureExtent(d, SpriteSheet::Region{0, 0, 0, 1, 1, pic->width, pic->height});
                            pictured = true;
                        }
                    }
                }
                if (!pictured) {
                    if (d.sprite.empty() && Upright(d)) e = {WholePixels(ToPixels(d.rect)), true};
                    else if (d.rotation == 0) e = {Box(d.rect, 0, d.rect), false};
                    else e = {{0, 0, outW, outH}, false};  // a turned name may stand out of its rectangle
                }
                break;
            }
            case Drawable::Kind::Text:
                if (drawTexts) {
                    const auto p = PlaceText(d.text, d.fontSize, d.rect, d.rotation, d.color, AnchorX(d.alignment),
                                             AnchorY(d.alignment), true);
                    if (p) {
                        placed.rect = p->dst;
                        placed.fontSize = static_cast<float>(p->t->px) / sy;
                    }
                    e = TextExtent(p, d.rect, d.rotation);
                }
                break;
            case Drawable::Kind::Label: {
                Rect shadow = d.rect;
                shadow.x += 2;
                shadow.y -= 2;
                const Extent a = TextExtent(PlaceText(d.text, kCaptionSize, shadow, 0, {0, 0, 0, d.color.a}, 0.5f, 0.5f, false),
                                            shadow, 0);
                const Extent b = TextExtent(PlaceText(d.text, kCaptionSize, d.rect, 0, {1, 1, 1, d.color.a}, 0.5f, 0.5f, false),
                                            d.rect, 0);
                e = {Union(a.rect, b.rect), a.cuttable && b.cuttable};
                break;
            }
        }
        const SDL_Rect paintable = Paintable(d.clip);
        if (!SDL_IntersectRect(&e.rect, &paintable, &e.rect)) e.rect = {0, 0, 0, 0};
        return e;
    }

    // Adds r to the parts of the window to draw again, less what unchanged opaque pictures drawn
    // after the drawable at index cover.
    void AddDirty(const SDL_Rect& r, size_t index) {
        if (r.w <= 0 || r.h <= 0) return;
        pieces.clear();
        pieces.push_back(r);
        for (const Occluder& o : occluders) {
            if (o.index <= index || changed[o.index] || pieces.empty()) continue;
            cut.clear();
            for (const SDL_Rect& p : pieces) Subtract(p, o.rect, cut);
            pieces.swap(cut);
        }
        dirty.insert(dirty.end(), pieces.begin(), pieces.end());
    }

    // Joins overlapping parts (and all of them into one when there are many).
    void MergeDirty() {
        for (bool merged = true; merged;) {
            merged = false;
            for (size_t i = 0; i < dirty.size() && !merged; ++i)
                for (size_t j = i + 1; j < dirty.size() && !merged; ++j)
                    if (SDL_HasIntersection(&dirty[i], &dirty[j])) {
                        dirty[i] = Union(dirty[i], dirty[j]);
                        dirty.erase(dirty.begin() + static_cast<std::ptrdiff_t>(j));
                        merged = true;
                    }
        }
        if (dirty.size() > kMaxDirty) {
            SDL_Rect all = dirty.front();
            for (const SDL_Rect& r : dirty) all = Union(all, r);
            dirty.assign(1, all);
        }
    }

    // Works out each drawable's extent (and lists the frame's texts) and, when the window still
    // shows the last frame, the parts of it that differ from this one, in dirty. false: draw the
    // whole window.
    bool PlanPartial() {
        const size_t n = visible.size();
        extents.resize(n);
        versions.assign(n, 0);
        changed.assign(n, 0);
        for (size_t i = 0; i < n; ++i) {
            SdlBackend::DrawnText placed{visible[i]->object, {}, visible[i]->color, 0};
            extents[i] = ExtentOf(*visible[i], placed, versions[i]);
            if (placed.fontSize > 0) drawnTexts.push_back(placed);
        }
        textsListed = true;
        SDL_Surface* surface = SDL_GetWindowSurface(window);
        const bool same = !redrawWhole && surface && surface == lastSurface && surface->w == outW && surface->h == outH &&
                          n == last.size();
        lastSurface = surface;
        if (!same) return false;
        for (size_t i = 0; i < n; ++i) changed[i] = !SameLook(*visible[i], last[i]) || versions[i] != lastVersions[i];
        dirty.clear();
        for (size_t i = 0; i < n; ++i)
            if (changed[i]) {
                AddDirty(extents[i].rect, i);
                AddDirty(lastExtents[i].rect, i);
            }
        MergeDirty();
        // A stretched or turned picture is drawn whole where it is drawn at all (cut, it would be
        // sampled a little differently).
        for (bool grew = !dirty.empty(); grew;) {
            grew = false;
            for (SDL_Rect& r : dirty)
                for (const Extent& e : extents)
                    if (!e.cuttable && SDL_HasIntersection(&e.rect, &r) && !Contains(r, e.rect)) {
                        r = Union(r, e.rect);
                        grew = true;
                    }
            if (grew) MergeDirty();
        }
        long long area = 0;
        for (const SDL_Rect& r : dirty) area += static_cast<long long>(r.w) * r.h;
        return area * 2 < static_cast<long long>(outW) * outH;
    }

    // What the next frame compares itself with.
    void KeepFrame() {
        last.resize(visible.size());
        for (size_t i = 0; i < visible.size(); ++i) last[i] = *visible[i];
        lastExtents.swap(extents);
        lastVersions.swap(versions);
        redrawWhole = false;
    }

    void DrawAll() {
        partial = false;
        ClearUncovered();
        for (drawing = 0; drawing < visible.size(); ++drawing) DrawOne(*visible[drawing]);
    }

    // Only the parts of the window in dirty, each from the clear up.
    void DrawDirty() {
        for (const SDL_Rect& r : dirty) {
            Flush();
            partial = true;
            scissor = r;
            clipOn = false;
            SDL_RenderSetClipRect(renderer, nullptr);
            ClearUncovered();
            for (drawing = 0; drawing < visible.size(); ++drawing)
                if (SDL_HasIntersection(&extents[drawing].rect, &r)) DrawOne(*visible[drawing]);
        }
        Flush();
        partial = false;
    }

    bool Capture(const std::filesystem::path& file) {
        SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, outW, outH, 24, SDL_PIXELFORMAT_RGB24);
        if (!s) {
            Log::Error("{}", SdlError("Can't make the screenshot surface"));
            return false;
        }
        bool ok = SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_RGB24, s->pixels, s->pitch) == 0;
        if (!ok) Log::Error("{}", SdlError("Can't read the frame's pixels"));
        if (ok && IMG_SavePNG(s, file.string().c_str()) != 0) {
            Log::Error("Can't write the screenshot {}: {}", file.string(), IMG_GetError());
            ok = false;
        }
        SDL_FreeSurface(s);
        return ok;
    }
};

SdlBackend::Opened SdlBackend::Open(float scale) {
    Opened out;
    auto fail = [&](OpenFailure f, std::string why) {
        out.backend.reset();
        out.failure = f;
        out.error = std::move(why);
        return std::move(out);
    };
    const char* display = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    const char* driver = std::getenv("SDL_VIDEODRIVER");
    if (!(display && *display) && !(wayland && *wayland) && !(driver && *driver))
        return fail(OpenFailure::NoDisplay, "no DISPLAY or WAYLAND_DISPLAY");
    std::error_code ec;
    if (!std::filesystem::is_regular_file(kFontPath, ec))
        return fail(OpenFailure::Other, fmt::format("the UI font {} is missing (install fonts-dejavu-core)", kFontPath));

    // Mesa's software GL splits every frame over one thread per core; a 540x960 2D frame only pays
    // their hand-offs and split tiles: one thread draws it in less CPU time than two, off the main
    // thread (a setting of the user's own is kept; GPU drivers ignore it).
    setenv("LP_NUM_THREADS", "1", 0);
    auto impl = std::make_unique<Impl>();
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return fail(OpenFailure::NoDisplay, SdlError("SDL video"));
    impl->videoInit = true;
    if (TTF_Init() != 0) return fail(OpenFailure::Other, fmt::format("SDL_ttf: {}", TTF_GetError()));
    impl->ttfInit = true;
    if ((IMG_Init(IMG_INIT_PNG) & IMG_INIT_PNG) == 0) return fail(OpenFailure::Other, fmt::format("SDL_image: {}", IMG_GetError()));
    impl->imgInit = true;

    const int w = std::max(1, static_cast<int>(std::lround(kBaseWidth * scale)));
    const int h = std::max(1, static_cast<int>(std::lround(kBaseHeight * scale)));
    impl->window = SDL_CreateWindow("jambry", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w, h, SDL_WINDOW_SHOWN);
    if (!impl->window) return fail(OpenFailure::NoDisplay, SdlError("Can't open the window"));
    impl->renderer = SDL_CreateRenderer(impl->window, -1, SDL_RENDERER_ACCELERATED);
    // Without a GPU, SDL's own 2D renderer draws this game's frame (copies of pictures, mostly
    // opaque or alpha-blended, unscaled) in a fraction of the CPU time of a software rasteriser
    // behind OpenGL. A renderer the user names (SDL_RENDER_DRIVER) is kept.
    auto software = [&] {
        // Straight to the window's own pixels, not through a texture of another renderer.
        SDL_SetHintWithPriority(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0", SDL_HINT_DEFAULT);
        SDL_Renderer* r = SDL_CreateRenderer(impl->window, -1, SDL_RENDERER_SOFTWARE);
        if (!r) SDL_ResetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION);
        return r;
    };
    const char* named = std::getenv("SDL_RENDER_DRIVER");
    std::string gl;
    if (impl->renderer && !(named && *named) && RasterisedInSoftware(impl->renderer, gl)) {
        SDL_DestroyRenderer(impl->renderer);
        impl->renderer = software();
        if (impl->renderer) {
            Log::Info("OpenGL here is {}, a software rasteriser: drawing with SDL's software renderer", gl);
        } else {
            Log::Warning("{}; drawing with OpenGL ({})", SdlError("SDL's software renderer can't draw in this window"), gl);
            impl->renderer = SDL_CreateRenderer(impl->window, -1, SDL_RENDERER_ACCELERATED);
        }
    }
    if (!impl->renderer) impl->renderer = software();
    if (!impl->renderer) return fail(OpenFailure::Other, SdlError("Can't make the renderer"));
    SDL_SetRenderDrawBlendMode(impl->renderer, SDL_BLENDMODE_BLEND);
    SDL_GetRendererOutputSize(impl->renderer, &impl->outW, &impl->outH);
    impl->sx = static_cast<float>(impl->outW) / kRefW;
    impl->sy = static_cast<float>(impl->outH) / kRefH;
    if (!impl->Font(static_cast<int>(std::lround(kNameLabelSize * impl->sy))))
        return fail(OpenFailure::Other, fmt::format("Can't load the UI font {}", kFontPath));
    SDL_RendererInfo info{};
    SDL_GetRendererInfo(impl->renderer, &info);
    impl->software = info.name && std::string_view(info.name) == "software";
    Log::Info("Window {}x{} ({} renderer)", impl->outW, impl->outH, info.name ? info.name : "?");
    impl->maxTexture = std::min(info.max_texture_width, info.max_texture_height);
    if (impl->maxTexture <= 0) impl->maxTexture = 1 << 14;  // no limit told (SDL's software renderer)
    impl->spriteFolder = Assets::Root() / "Sprites";
    impl->LoadSprites();
    out.backend = std::make_unique<SdlBackend>(std::move(impl));
    return out;
}

SdlBackend::SdlBackend(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}

SdlBackend::~SdlBackend() = default;

void SdlBackend::PollEvents(World& world) {
    auto& m = *impl_;
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        switch (e.type) {
            case SDL_QUIT: world.RequestQuit(); break;
            case SDL_MOUSEBUTTONDOWN:
            case SDL_MOUSEBUTTONUP:
                if (e.button.button == SDL_BUTTON_LEFT)
                    Input::PushPointer(e.type == SDL_MOUSEBUTTONDOWN, m.ToReference(e.button.x, e.button.y));
                break;
            case SDL_MOUSEMOTION:
                if (e.motion.state & SDL_BUTTON_LMASK)
                    Input::PushPointer(PointerPhase::Move, m.ToReference(e.motion.x, e.motion.y));
                break;
            case SDL_KEYDOWN:
                // Backspace edits at the press and repeats while held; the sample's letter and
                // Return keys act once per press.
                if (e.key.keysym.sym == SDLK_BACKSPACE) Input::PushKey(Key::Backspace);
                else if ((e.key.keysym.sym == SDLK_RETURN || e.key.keysym.sym == SDLK_KP_ENTER) && !e.key.repeat)
                    Input::PushKey(Key::Return);
                else if (e.key.keysym.sym == SDLK_s && !e.key.repeat)
                    Input::PushKey(Key::S);
                else if (e.key.keysym.sym == SDLK_e && !e.key.repeat)
                    Input::PushKey(Key::E);
                else if (e.key.keysym.sym == SDLK_c && !e.key.repeat)
                    Input::PushKey(Key::C);
                break;
            case SDL_KEYUP:
                // The back key acts when it is released, once per press.
                if (e.key.keysym.sym == SDLK_ESCAPE || e.key.keysym.sym == SDLK_AC_BACK) Input::PushKey(Key::Escape);
                break;
            case SDL_TEXTINPUT: Input::PushText(e.text.text); break;
            case SDL_RENDER_TARGETS_RESET:
            case SDL_RENDER_DEVICE_RESET:  // the textures' contents are gone
                m.DropTexts();
                m.DropScratch();
                m.LoadSprites();
                m.redrawWhole = true;
                break;
            case SDL_WINDOWEVENT:
                m.redrawWhole = true;  // shown again, exposed or resized: drawn whole once
                switch (e.window.event) {
                    case SDL_WINDOWEVENT_MINIMIZED: m.minimized = true; break;
                    case SDL_WINDOWEVENT_RESTORED:
                    case SDL_WINDOWEVENT_MAXIMIZED:
                    case SDL_WINDOWEVENT_SHOWN: m.minimized = false; break;
                    case SDL_WINDOWEVENT_FOCUS_LOST: m.focused = false; break;
                    case SDL_WINDOWEVENT_FOCUS_GAINED: m.focused = true; break;
                    case SDL_WINDOWEVENT_CLOSE: world.RequestQuit(); break;
                    default: break;
                }
                break;
            default: break;
        }
    }
    // Minimised or in the background: the app is paused until it is back.
    const bool paused = m.minimized || !m.focused;
    if (paused != m.paused) {
        m.paused = paused;
        world.RaisePause(paused);
    }
}

void SdlBackend::Draw() {
    auto& m = *impl_;
    ++m.frame;
    m.stats = {};
    m.drawnTexts.clear();
    m.clipOn = false;
    m.batchTexture = nullptr;
    m.batchOpaque = false;
    SDL_RenderSetClipRect(m.renderer, nullptr);
    m.target = nullptr;
    if (m.software) {
        SDL_Surface* surface = SDL_GetWindowSurface(m.window);
        if (PixelBlend::Fits(surface)) m.target = surface;
    }
    // Pictures seen for the first time (a new screen) are rasterised together, on a few threads.
    const auto list = RenderList::Current(World::Current());
    m.pending.clear();
    m.visible.clear();
    for (const Drawable& d : list)
        if (RenderList::Visible(d)) {
            m.visible.push_back(&d);
            if (!d.sprite.empty() && !m.sheet.Tried(d.sprite)) m.pending.push_back(d.sprite);
        }
    if (!m.pending.empty()) m.sheet.Prepare(m.pending);
    m.FindCovered(m.visible);
    m.textsListed = false;
    if (m.software) {
        m.FindOccluders(m.visible);
        if (m.PlanPartial()) m.DrawDirty();
        else m.DrawAll();
        m.KeepFrame();
    } else {
        m.DrawAll();
    }
    const int drawn = static_cast<int>(m.visible.size());
    m.Flush();
    m.stats.drawables = drawn;
    SDL_RenderSetClipRect(m.renderer, nullptr);
    if (m.capturePath) {
        m.captureResult = m.Capture(*m.capturePath);
        m.capturePath.reset();
    }
    SDL_RenderPresent(m.renderer);
}

bool SdlBackend::CaptureNextFrame(const std::filesystem::path& file) {
    impl_->capturePath = file;
    impl_->captureResult.reset();
    return true;
}

std::optional<bool> SdlBackend::captureResult() const { return impl_->captureResult; }

SdlBackend::FrameStats SdlBackend::frameStats() const { return impl_->stats; }

const std::vector<SdlBackend::DrawnText>& SdlBackend::drawnTexts() const { return impl_->drawnTexts; }

void SdlBackend::SetTextsDrawn(bool on) {
    if (on != impl_->drawTexts) impl_->redrawWhole = true;
    impl_->drawTexts = on;
}

SdlBackend::SpriteStats SdlBackend::spriteStats() const {
    const auto& s = impl_->sheet.stats();
    return {s.pictures, s.broken, s.pages, s.milliseconds};
}

}  // namespace engine
