#include "engine/render/SpriteSheet.h"

#include "engine/Files.h"
#include "engine/Log.h"
#include "engine/render/PixelBlend.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cstring>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <atomic>
#include <regex>
#include <thread>

namespace engine {
namespace {

constexpr int kPadding = 2;         // transparent pixels around each picture, against filtering bleed
constexpr int kPageSide = 2048;     // preferred page size
constexpr int kWhiteSide = 4;
constexpr int kOwnPagePixels = 256 * 256;  // an opaque picture this large may have a page of its own
constexpr size_t kThreads = 4;  // rasterising a frame's new pictures

std::optional<float> Number(std::string_view tag, const char* attribute) {
    const std::regex re(std::string("\\s") + attribute + "\\s*=\\s*[\"']\\s*([0-9]*\\.?[0-9]+)");
    std::match_results<std::string_view::const_iterator> m;
    if (!std::regex_search(tag.begin(), tag.end(), m, re)) return std::nullopt;
    const float v = std::strtof(m[1].str().c_str(), nullptr);
    return v > 0 && std::isfinite(v) ? std::optional<float>(v) : std::nullopt;
}

bool Opaque(const SDL_Surface* s) {
    for (int y = 0; y < s->h; ++y) {
        const auto* row = static_cast<const Uint8*>(s->pixels) + static_cast<ptrdiff_t>(y) * s->pitch;
        for (int x = 0; x < s->w; ++x)
            if (row[x * 4 + 3] != 255) return false;  // RGBA32: alpha is the fourth byte
    }
    return true;
}

// The largest rectangle of the pixels of area (of s, RGBA32) that pass `takes` (the classic largest
// rectangle under a histogram, row by row): x, y, w, h, from s's upper left.
template <typename Takes>
void LargestRect(const SDL_Surface* s, int ax, int ay, int aw, int ah, Takes takes, int& x0, int& y0, int& w0, int& h0) {
    std::vector<int> height(static_cast<size_t>(aw) + 1, 0);  // the last one stays 0
    std::vector<int> stack;
    long long best = 0;
    for (int y = ay; y < ay + ah; ++y) {
        const auto* row = static_cast<const Uint8*>(s->pixels) + static_cast<ptrdiff_t>(y) * s->pitch + static_cast<ptrdiff_t>(ax) * 4;
        for (int x = 0; x < aw; ++x) height[static_cast<size_t>(x)] = takes(row + x * 4) ? height[static_cast<size_t>(x)] + 1 : 0;
        stack.clear();
        for (int x = 0; x <= aw; ++x) {
            while (!stack.empty() && height[static_cast<size_t>(stack.back())] >= height[static_cast<size_t>(x)]) {
                const int h = height[static_cast<size_t>(stack.back())];
                stack.pop_back();
                const int left = stack.empty() ? 0 : stack.back() + 1;
                if (static_cast<long long>(h) * (x - left) > best) {
                    best = static_cast<long long>(h) * (x - left);
                    x0 = ax + left;
                    y0 = y - h + 1;
                    w0 = x - left;
                    h0 = h;
                }
            }
            stack.push_back(x);
        }
    }
}

// The largest rectangle of fully covered pixels.
void InnerOpaque(const SDL_Surface* s, SpriteSheet::Region& r) {
    LargestRect(s, 0, 0, s->w, s->h, [](const Uint8* p) { return p[3] == 255; }, r.innerX, r.innerY, r.innerW, r.innerH);
}

// The largest rectangle inside the fully covered one of the colour of its middle pixel.
void PlainInner(const SDL_Surface* s, SpriteSheet::Region& r) {
    if (r.innerW <= 0 || r.innerH <= 0) return;
    const auto* mid = static_cast<const Uint8*>(s->pixels) + static_cast<ptrdiff_t>(r.innerY + r.innerH / 2) * s->pitch +
                      static_cast<ptrdiff_t>(r.innerX + r.innerW / 2) * 4;
    Uint8 colour[4];
    std::memcpy(colour, mid, 4);
    LargestRect(s, r.innerX, r.innerY, r.innerW, r.innerH, [&](const Uint8* p) { return std::memcmp(p, colour, 4) == 0; }, r.plainX,
                r.plainY, r.plainW, r.plainH);
}

// Whether every pixel is the colour of the first one (RGBA32).
bool Uniform(const SDL_Surface* s, unsigned char (&colour)[4]) {
    if (s->w <= 0 || s->h <= 0) return false;
    std::memcpy(colour, s->pixels, 4);
    for (int y = 0; y < s->h; ++y) {
        const auto* row = static_cast<const Uint8*>(s->pixels) + static_cast<ptrdiff_t>(y) * s->pitch;
        for (int x = 0; x < s->w; ++x)
            if (std::memcmp(row + x * 4, colour, 4) != 0) return false;
    }
    return true;
}

}  // namespace

// Shelves of pictures in pages of side x side pixels, filled as pictures come.
class SpriteSheet::ShelfPacker {
public:
    explicit ShelfPacker(int side) : side_(side) {}
    // Places a w x h box (on a page of its own when alone); returns its page.
    int Place(int w, int h, int& x, int& y, bool alone) {
        if (alone || w > side_ || h > side_) {  // a page of its own
            pages_.push_back({w, h, 0, 0, h, true});
            x = y = 0;
            return static_cast<int>(pages_.size()) - 1;
        }
        for (size_t i = 0; i < pages_.size(); ++i) {
            auto& p = pages_[i];
            if (p.single) continue;
            if (p.cursorX + w <= side_ && p.shelfY + std::max(p.shelfH, h) <= side_) {
                x = p.cursorX;
                y = p.shelfY;
                p.cursorX += w;
                p.shelfH = std::max(p.shelfH, h);
                return static_cast<int>(i);
            }
            if (p.shelfY + p.shelfH + h <= side_ && w <= side_) {
                p.shelfY += p.shelfH;
                p.shelfH = h;
                p.cursorX = w;
                x = 0;
                y = p.shelfY;
                return static_cast<int>(i);
            }
        }
        pages_.push_back({side_, side_, w, 0, h, false});
        x = y = 0;
        return static_cast<int>(pages_.size()) - 1;
    }
    struct PageBox {
        int w, h, cursorX, shelfY, shelfH;
        bool single;
    };
    const std::vector<PageBox>& pages() const { return pages_; }

private:
    int side_;
    std::vector<PageBox> pages_;
};

SpriteSheet::SpriteSheet() = default;
SpriteSheet::~SpriteSheet() { Clear(); }

void SpriteSheet::Clear() {
    for (auto& p : pages_)
        if (p.texture) SDL_DestroyTexture(p.texture);
    pages_.clear();
    regions_.clear();
    byContent_.clear();
    files_.clear();
    packer_.reset();
    white_.reset();
    stats_ = {};
}

std::optional<std::pair<float, float>> SpriteSheet::DeclaredSize(std::string_view svg) {
    const auto open = svg.find("<svg");
    if (open == std::string_view::npos) return std::nullopt;
    const auto close = svg.find('>', open);
    if (close == std::string_view::npos) return std::nullopt;  // not even its opening tag is whole
    const std::string_view tag = svg.substr(open, close - open);
    auto w = Number(tag, "width"), h = Number(tag, "height");
    if (w && h) return std::make_pair(*w, *h);
    const std::regex box("viewBox\\s*=\\s*[\"']\\s*[-0-9.]+[\\s,]+[-0-9.]+[\\s,]+([0-9.]+)[\\s,]+([0-9.]+)");
    std::match_results<std::string_view::const_iterator> m;
    if (std::regex_search(tag.begin(), tag.end(), m, box)) {
        const float bw = std::strtof(m[1].str().c_str(), nullptr), bh = std::strtof(m[2].str().c_str(), nullptr);
        if (bw > 0 && bh > 0) return std::make_pair(bw, bh);
    }
    return std::nullopt;
}

SDL_Surface* SpriteSheet::Rasterise(const std::string& svg, float pixelsPerUnit, std::string* why) {
    const auto size = DeclaredSize(svg);
    if (!size) {
        if (why) *why = "it declares no width and height";
        return nullptr;
    }
    const int w = std::max(1, static_cast<int>(std::lround(size->first * pixelsPerUnit)));
    const int h = std::max(1, static_cast<int>(std::lround(size->second * pixelsPerUnit)));
    SDL_RWops* rw = SDL_RWFromConstMem(svg.data(), static_cast<int>(svg.size()));
    SDL_Surface* s = rw ? IMG_LoadSizedSVG_RW(rw, w, h) : nullptr;
    if (rw) SDL_RWclose(rw);
    if (!s) {
        if (why) *why = IMG_GetError();
        return nullptr;
    }
    if (s->format->format != SDL_PIXELFORMAT_RGBA32) {
        SDL_Surface* c = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_RGBA32, 0);
        SDL_FreeSurface(s);
        s = c;
        if (!s && why) *why = SDL_GetError();
    }
    return s;
}

void SpriteSheet::Load(SDL_Renderer* renderer, const std::filesystem::path& folder, float pixelsPerUnit, int maxTexture) {
    Clear();
    renderer_ = renderer;
    folder_ = folder;
    pixelsPerUnit_ = pixelsPerUnit;
    pageFormat_ = PageFormat(renderer);
    side_ = std::max(256, std::min(kPageSide, maxTexture > 0 ? maxTexture : kPageSide));
    maxTexture_ = maxTexture > 0 ? maxTexture : 1 << 14;
    packer_ = std::make_unique<ShelfPacker>(side_);
    std::error_code ec;
    if (std::filesystem::is_directory(folder, ec))
        for (const auto& e : std::filesystem::directory_iterator(folder, ec))
            if (e.is_regular_file(ec) && e.path().extension() == ".svg") files_.insert(e.path().stem().string());
    // The white patch: the first box of the first page.
    std::vector<Uint32> white(kWhiteSide * kWhiteSide, 0xffffffffu);
    if (auto at = Pack(kWhiteSide, kWhiteSide, white.data(), kWhiteSide * 4, false)) {
        const auto& page = pages_[static_cast<size_t>(at->page)];
        const float c = (static_cast<float>(at->x) + kWhiteSide / 2.f) / static_cast<float>(page.width);
        const float d = (static_cast<float>(at->y) + kWhiteSide / 2.f) / static_cast<float>(page.height);
        white_ = Region{at->page, c, d, c, d, 1, 1, true};
    }
}

uint32_t SpriteSheet::PageFormat(SDL_Renderer* renderer) {
    // A GPU samples any layout alike; SDL's software renderer copies a picture's rows as they are
    // only when they are laid out as the window's, and converts every pixel of every frame otherwise.
    SDL_RendererInfo info{};
    if (!renderer || SDL_GetRendererInfo(renderer, &info) != 0 || !(info.flags & SDL_RENDERER_SOFTWARE))
        return SDL_PIXELFORMAT_RGBA32;
    SDL_Window* window = SDL_RenderGetWindow(renderer);
    const Uint32 windowFormat = window ? SDL_GetWindowPixelFormat(window) : Uint32{SDL_PIXELFORMAT_UNKNOWN};
    switch (windowFormat) {
        case SDL_PIXELFORMAT_RGB888:
        case SDL_PIXELFORMAT_ARGB8888: return SDL_PIXELFORMAT_ARGB8888;
        case SDL_PIXELFORMAT_BGR888:
        case SDL_PIXELFORMAT_ABGR8888: return SDL_PIXELFORMAT_ABGR8888;
        default: return SDL_PIXELFORMAT_RGBA32;
    }
}

uint32_t SpriteSheet::OpaqueFormat(uint32_t format) {
    switch (format) {
        case SDL_PIXELFORMAT_ARGB8888: return SDL_PIXELFORMAT_RGB888;
        case SDL_PIXELFORMAT_ABGR8888: return SDL_PIXELFORMAT_BGR888;
        default: return format;  // RGBA32 for a GPU: one layout for every page
    }
}

std::optional<SpriteSheet::Spot> SpriteSheet::Pack(int w, int h, const void* pixels, int pitch, bool opaque) {
    w = std::min(w, maxTexture_ - kPadding);
    h = std::min(h, maxTexture_ - kPadding);
    Spot at;
    // A large opaque picture (a backdrop) has a page of its own without alpha where that saves a
    // software renderer converting it: it then copies the picture's rows into the window as they are.
    const bool unblended = opaque && OpaqueFormat(pageFormat_) != pageFormat_ && w * h >= kOwnPagePixels;
    // Where the window copies pictures itself (reading the pages in place), every picture has a
    // page of its own, so its rows lie one after another: a small one is read from a few pages of
    // memory that stay cached, not from as many rows of a large page as it has.
    const auto access = PixelBlend::ReadableAccess(renderer_);
    const bool alone = unblended || access;
    const int box = packer_->Place(w + kPadding, h + kPadding, at.x, at.y, alone);
    while (static_cast<int>(pages_.size()) <= box) {
        const auto& b = packer_->pages()[pages_.size()];
        const int pw = b.single ? b.w : side_, ph = b.single ? b.h : side_;
        const bool own = unblended && static_cast<int>(pages_.size()) == box;
        const Uint32 format = own ? OpaqueFormat(pageFormat_) : pageFormat_;
        SDL_Texture* tex = SDL_CreateTexture(renderer_, format, access.value_or(SDL_TEXTUREACCESS_STATIC), pw, ph);
        if (!tex) {
            Log::Error("Can't make a sprite page of {}x{}: {}", pw, ph, SDL_GetError());
            return std::nullopt;
        }
        SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
        // Pictures are rasterised at the size they are drawn at, so the nearest texel is exact and
        // much cheaper than filtering on a software renderer.
        SDL_SetTextureScaleMode(tex, SDL_ScaleModeNearest);
        pages_.push_back({tex, pw, ph, format});
        stats_.pixels += static_cast<long long>(pw) * ph;
    }
    at.page = box;
    // The picture with its transparent margin, so neighbours never bleed into it.
    std::vector<Uint32> padded(static_cast<size_t>(w + kPadding) * static_cast<size_t>(h + kPadding), 0);
    for (int y = 0; y < h; ++y)
        std::memcpy(&padded[static_cast<size_t>(y) * static_cast<size_t>(w + kPadding)],
                    static_cast<const Uint8*>(pixels) + static_cast<ptrdiff_t>(y) * pitch, static_cast<size_t>(w) * 4);
    const SDL_Rect dst{at.x, at.y, w + kPadding, h + kPadding};
    const int rowBytes = (w + kPadding) * 4;
    const Uint32 format = pages_[static_cast<size_t>(box)].format;
    if (format != SDL_PIXELFORMAT_RGBA32) {
        std::vector<Uint32> laidOut(padded.size());
        if (SDL_ConvertPixels(dst.w, dst.h, SDL_PIXELFORMAT_RGBA32, padded.data(), rowBytes, format, laidOut.data(),
                              rowBytes) != 0) {
            Log::Error("Can't lay out a sprite picture for its page: {}", SDL_GetError());
            return std::nullopt;
        }
        padded.swap(laidOut);
    }
    if (SDL_UpdateTexture(pages_[static_cast<size_t>(box)].texture, &dst, padded.data(), rowBytes) != 0) {
        Log::Error("Can't upload a sprite picture: {}", SDL_GetError());
        return std::nullopt;
    }
    return at;
}

const SpriteSheet::Region* SpriteSheet::Find(std::string_view name) {
    if (auto it = regions_.find(name); it != regions_.end()) return it->second ? &*it->second : nullptr;
    if (!renderer_) return nullptr;
    std::string key(name);
    if (!files_.count(key)) return nullptr;  // no picture: the caller falls back
    const auto started = std::chrono::steady_clock::now();
    Pending p;
    p.name = std::move(key);
    Read(p);
    if (p.text && !p.shared) p.surface = Rasterise(*p.text, pixelsPerUnit_, &p.why);
    const Region* r = Adopt(p);
    stats_.milliseconds += std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - started).count();
    return r;
}

bool SpriteSheet::Tried(std::string_view name) const { return regions_.find(name) != regions_.end(); }

void SpriteSheet::Prepare(const std::vector<std::string_view>& names) {
    if (!renderer_) return;
    const auto started = std::chrono::steady_clock::now();
    std::vector<Pending> work;
    for (auto n : names) {
        if (Tried(n)) continue;
        std::string key(n);
        if (!files_.count(key)) continue;
        if (std::any_of(work.begin(), work.end(), [&](const Pending& p) { return p.name == key; })) continue;
        work.emplace_back().name = std::move(key);
        Read(work.back());
    }
    if (work.empty()) return;
    // Rasterising touches no renderer: a few threads share it; packing and uploading stay here.
    std::atomic<size_t> next{0};
    auto rasterise = [&] {
        for (size_t i = next++; i < work.size(); i = next++)
            if (work[i].text && !work[i].shared) work[i].surface = Rasterise(*work[i].text, pixelsPerUnit_, &work[i].why);
    };
    {
        const size_t threads = std::min<size_t>({kThreads, std::max(1u, std::thread::hardware_concurrency()), work.size()});
        std::vector<std::jthread> pool;
        for (size_t t = 1; t < threads; ++t) pool.emplace_back(rasterise);
        rasterise();
    }
    for (auto& p : work) Adopt(p);
    stats_.milliseconds += std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - started).count();
}

void SpriteSheet::Read(Pending& p) const {
    p.text = Files::ReadAll(folder_ / (p.name + ".svg"));
    if (!p.text) p.why = "can't be read";
    else p.shared = byContent_.count(*p.text) > 0;
}

const SpriteSheet::Region* SpriteSheet::Adopt(Pending& p) {
    std::optional<Region> made;
    if (p.text) {
        if (auto same = byContent_.find(*p.text); same != byContent_.end()) {
            made = same->second;  // a look shared by several names: packed once
        } else if (p.surface) {
            const bool opaque = Opaque(p.surface);
            if (auto at = Pack(p.surface->w, p.surface->h, p.surface->pixels, p.surface->pitch, opaque)) {
                const auto& page = pages_[static_cast<size_t>(at->page)];
                Region r;
                r.page = at->page;
                r.width = p.surface->w;
                r.height = p.surface->h;
                r.opaque = opaque;
                r.x = at->x;
                r.y = at->y;
                if (opaque) {
                    r.innerW = r.width;
                    r.innerH = r.height;
                } else {
                    InnerOpaque(p.surface, r);
                }
                r.uniform = Uniform(p.surface, r.colour);
                if (!r.uniform) PlainInner(p.surface, r);
                if (r.plainW > 0) {
                    // Its colour as the page holds it.
                    const auto* first = static_cast<const Uint8*>(p.surface->pixels) + static_cast<ptrdiff_t>(r.plainY) * p.surface->pitch +
                                        static_cast<ptrdiff_t>(r.plainX) * 4;
                    if (SDL_ConvertPixels(1, 1, SDL_PIXELFORMAT_RGBA32, first, 4, page.format, &r.plainPixel, 4) != 0) r.plainW = r.plainH = 0;
                }
                r.u0 = static_cast<float>(at->x) / static_cast<float>(page.width);
                r.v0 = static_cast<float>(at->y) / static_cast<float>(page.height);
                r.u1 = static_cast<float>(at->x + r.width) / static_cast<float>(page.width);
                r.v1 = static_cast<float>(at->y + r.height) / static_cast<float>(page.height);
                made = r;
                byContent_.emplace(std::move(*p.text), r);
            } else {
                p.why = "no room for it in the sprite pages";
            }
        }
    }
    if (p.surface) SDL_FreeSurface(p.surface);
    p.surface = nullptr;
    if (made) {
        ++stats_.pictures;
    } else {
        ++stats_.broken;
        Log::Warning("Sprite picture {}.svg is left out ({}); the sprite is drawn as a labelled rectangle", p.name, p.why);
    }
    stats_.pages = static_cast<int>(pages_.size());
    auto& slot = regions_[p.name];
    slot = made;
    return slot ? &*slot : nullptr;
}

SDL_Texture* SpriteSheet::Page(int page) const {
    return page >= 0 && page < static_cast<int>(pages_.size()) ? pages_[static_cast<size_t>(page)].texture : nullptr;
}

std::optional<SpriteSheet::Region> SpriteSheet::White() const { return white_; }

}  // namespace engine
