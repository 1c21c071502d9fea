#pragma once
// The window's pictures: each assets/Sprites/<name>.svg rasterised once, the first time it is drawn,
// at the window's pixels per reference unit, and packed into a few large textures, so a frame of
// sprites draws from one texture in a handful of geometry batches (and start-up and memory pay only
// for the pictures the screens shown use). On SDL's software renderer, which copies every picture on
// its own anyway, each picture has a texture of its own instead, read in place by the window's own
// copies (PixelBlend). An SVG's width and height are the size, in reference units (the 1080x1920
// canvas; a world unit is 100), it is drawn at; it is stretched to whatever rectangle it is drawn
// in. A broken or unreadable file is left out with one log line, so its sprite falls back to the
// labelled rectangle.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

struct SDL_Renderer;
struct SDL_Texture;
struct SDL_Surface;

namespace engine {

class SpriteSheet {
public:
    // Where a picture lies in its page, in texture coordinates (0..1).
    struct Region {
        int page = 0;
        float u0 = 0, v0 = 0, u1 = 0, v1 = 0;
        int width = 0, height = 0;  // pixels
        bool opaque = false;        // every pixel fully covered: may be drawn without blending
        int x = 0, y = 0;           // pixels, where it lies in its page
        // The largest rectangle of it (pixels from its upper left) whose pixels are all fully
        // covered: what it hides of whatever is drawn under it.
        int innerX = 0, innerY = 0, innerW = 0, innerH = 0;
        // The largest rectangle inside that one whose pixels are all one colour (pixels from its
        // upper left), and that colour as a pixel of its page.
        int plainX = 0, plainY = 0, plainW = 0, plainH = 0;
        std::uint32_t plainPixel = 0;
        bool uniform = false;                 // every pixel the same colour (a shade, a plain panel)
        unsigned char colour[4] = {0, 0, 0, 0};  // that colour, RGBA
    };
    struct Stats {
        int pictures = 0;         // rasterised so far
        int broken = 0;
        int pages = 0;
        double milliseconds = 0;  // spent reading, rasterising and uploading them
        long long pixels = 0;     // of the pages
    };

    SpriteSheet();
    ~SpriteSheet();
    SpriteSheet(const SpriteSheet&) = delete;
    SpriteSheet& operator=(const SpriteSheet&) = delete;

    // Takes the pictures of folder, to be rasterised at pixelsPerUnit into textures of renderer
    // (dropping what was loaded). maxTexture is the renderer's largest texture side.
    void Load(SDL_Renderer* renderer, const std::filesystem::path& folder, float pixelsPerUnit, int maxTexture);
    void Clear();

    // The picture of a sprite, rasterised now if it is its first use; nullptr when it has none.
    const Region* Find(std::string_view name);
    // Whether Find already looked for this name.
    bool Tried(std::string_view name) const;
    // Rasterises the pictures of names not tried yet on a few threads at once (a new screen's
    // pictures), so the Finds that follow are lookups.
    void Prepare(const std::vector<std::string_view>& names);
    SDL_Texture* Page(int page) const;
    // A small all-white area of page 0, so untextured shapes batch with the pictures; nullopt when
    // there are no pages.
    std::optional<Region> White() const;
    const Stats& stats() const { return stats_; }

    // The size an SVG declares (width and height, else its viewBox), in its own units; nullopt when
    // it declares none.
    static std::optional<std::pair<float, float>> DeclaredSize(std::string_view svg);
    // One picture rasterised at pixelsPerUnit (nullptr and why when it can't be).
    static SDL_Surface* Rasterise(const std::string& svg, float pixelsPerUnit, std::string* why);

private:
    class ShelfPacker;
    struct Spot {
        int page = 0, x = 0, y = 0;
    };
    struct Pending {
        std::string name;
        std::optional<std::string> text;
        bool shared = false;  // the same file as a picture already packed
        SDL_Surface* surface = nullptr;
        std::string why;
    };
    void Read(Pending& p) const;
    // Packs what was rasterised for p (or takes the region of its twin) and records it.
    const Region* Adopt(Pending& p);
    // Places w x h pixels (RGBA32 rows of pitch bytes) in a page, making pages as needed; an
    // opaque picture has no alpha to keep.
    std::optional<Spot> Pack(int w, int h, const void* pixels, int pitch, bool opaque);
    // The pixel layout of the pages for renderer, and of a page of one opaque picture.
    static uint32_t PageFormat(SDL_Renderer* renderer);
    static uint32_t OpaqueFormat(uint32_t pageFormat);

    struct PageTexture {
        SDL_Texture* texture = nullptr;
        int width = 0, height = 0;
        uint32_t format = 0;  // SDL pixel format
    };
    struct NameHash {
        using is_transparent = void;
        size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
    };
    std::vector<PageTexture> pages_;
    std::unordered_map<std::string, std::optional<Region>, NameHash, std::equal_to<>> regions_;  // tried ones
    std::unordered_map<std::string, Region> byContent_;  // by the SVG text
    std::unordered_set<std::string> files_;
    std::unique_ptr<ShelfPacker> packer_;
    SDL_Renderer* renderer_ = nullptr;
    std::filesystem::path folder_;
    float pixelsPerUnit_ = 1;
    uint32_t pageFormat_ = 0;  // the pages' SDL pixel format, chosen by Load
    int side_ = 0, maxTexture_ = 0;
    std::optional<Region> white_;
    Stats stats_;
};

}  // namespace engine
