#include "engine/render/SpriteSheet.h"

#include "engine/Files.h"
#include "engine/Log.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <regex>
#include <thread>

namespace engine {
namespace {

constexpr int kPadding = 2;         // transparent pixels around each picture, against filtering bleed
constexpr int kPageSide = 2048;     // preferred page size
constexpr int kWhiteSide = 4;
constexpr int kMaxThreads = 6;

std::optional<float> Number(std::string_view tag, const char* attribute) {
    const std::regex re(std::string("\\s") + attribute + "\\s*=\\s*[\"']\\s*([0-9]*\\.?[0-9]+)");
    std::match_results<std::string_view::const_iterator> m;
    if (!std::regex_search(tag.begin(), tag.end(), m, re)) return std::nullopt;
    const float v = std::strtof(m[1].str().c_str(), nullptr);
    return v > 0 && std::isfinite(v) ? std::optional<float>(v) : std::nullopt;
}

struct Loaded {
    std::string name;
    SDL_Surface* surface = nullptr;
    int page = -1, x = 0, y = 0;
    int width = 0, height = 0;
    bool opaque = false;
};

bool Opaque(const SDL_Surface* s) {
    for (int y = 0; y < s->h; ++y) {
        const auto* row = static_cast<const Uint8*>(s->pixels) + static_cast<ptrdiff_t>(y) * s->pitch;
        for (int x = 0; x < s->w; ++x)
            if (row[x * 4 + 3] != 255) return false;  // RGBA32: alpha is the fourth byte
    }
    return true;
}

// Shelves of pictures, tallest first, in pages of side x side pixels.
class ShelfPacker {
public:
    explicit ShelfPacker(int side) : side_(side) {}
    // Places a w x h box; returns its page.
    int Place(int w, int h, int& x, int& y) {
        if (w > side_ || h > side_) {  // a page of its own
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

}  // namespace

SpriteSheet::~SpriteSheet() { Clear(); }

void SpriteSheet::Clear() {
    for (auto& p : pages_)
        if (p.texture) SDL_DestroyTexture(p.texture);
    pages_.clear();
    regions_.clear();
    white_.reset();
    stats_ = {};
}

std::optional<std::pair<float, float>> SpriteSheet::DeclaredSize(std::string_view svg) {
    const auto open = svg.find("<svg");
    if (open == std::string_view::npos) return std::nullopt;
    const auto close = svg.find('>', open);
    const std::string_view tag = svg.substr(open, close == std::string_view::npos ? std::string_view::npos : close - open);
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
    const auto started = std::chrono::steady_clock::now();
    std::vector<Loaded> items;
    std::error_code ec;
    if (std::filesystem::is_directory(folder, ec))
        for (const auto& e : std::filesystem::directory_iterator(folder, ec))
            if (e.is_regular_file(ec) && e.path().extension() == ".svg") items.push_back({e.path().stem().string()});
    std::sort(items.begin(), items.end(), [](const Loaded& a, const Loaded& b) { return a.name < b.name; });

    // Identical files (a look shared by several names) are rasterised and packed once.
    std::vector<std::string> errors(items.size());
    std::vector<std::string> texts(items.size());
    std::vector<std::pair<std::string, std::string>> aliases;  // name, the name it shares a picture with
    {
        std::unordered_map<std::string_view, size_t> firstWith;
        for (size_t i = 0; i < items.size(); ++i) {
            auto text = Files::ReadAll(folder / (items[i].name + ".svg"));
            if (!text) {
                errors[i] = "can't be read";
                continue;
            }
            texts[i] = std::move(*text);
        }
        for (size_t i = 0; i < items.size(); ++i) {
            if (texts[i].empty()) continue;
            auto [it, fresh] = firstWith.emplace(texts[i], i);
            if (!fresh) {
                aliases.emplace_back(items[i].name, items[it->second].name);
                items[i].name.clear();  // not rasterised; takes the first one's region below
            }
        }
    }
    // Rasterising is the slow part and touches no renderer: a few threads share it.
    std::atomic<size_t> next{0};
    auto work = [&] {
        for (size_t i = next++; i < items.size(); i = next++) {
            if (items[i].name.empty() || texts[i].empty()) continue;
            items[i].surface = Rasterise(texts[i], pixelsPerUnit, &errors[i]);
            if (items[i].surface) items[i].opaque = Opaque(items[i].surface);
        }
    };
    const unsigned hw = std::max(1u, std::thread::hardware_concurrency());
    const size_t threads = std::min<size_t>({static_cast<size_t>(kMaxThreads), hw, items.size()});
    {
        std::vector<std::jthread> pool;
        for (size_t t = 1; t < threads; ++t) pool.emplace_back(work);
        work();
    }
    for (size_t i = 0; i < items.size(); ++i)
        if (!items[i].surface && !items[i].name.empty()) {
            Log::Warning("Sprite picture {}.svg is left out ({}); the sprite is drawn as a labelled rectangle",
                         items[i].name, errors[i]);
            ++stats_.broken;
        }
    std::erase_if(items, [](const Loaded& l) { return l.surface == nullptr; });

    const int side = std::max(256, std::min(kPageSide, maxTexture > 0 ? maxTexture : kPageSide));
    ShelfPacker packer(side);
    int wx = 0, wy = 0;
    packer.Place(kWhiteSide + kPadding, kWhiteSide + kPadding, wx, wy);
    std::vector<size_t> order(items.size());
    for (size_t i = 0; i < order.size(); ++i) order[i] = i;
    std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) { return items[a].surface->h > items[b].surface->h; });
    for (size_t i : order) {
        auto& it = items[i];
        const int w = std::min(it.surface->w, (maxTexture > 0 ? maxTexture : 1 << 14) - kPadding);
        const int h = std::min(it.surface->h, (maxTexture > 0 ? maxTexture : 1 << 14) - kPadding);
        it.page = packer.Place(w + kPadding, h + kPadding, it.x, it.y);
    }

    for (size_t p = 0; p < packer.pages().size(); ++p) {
        const auto& box = packer.pages()[p];
        // A shared page is only as tall as its shelves reach.
        const int pw = box.single ? box.w : side, ph = box.single ? box.h : std::min(side, box.shelfY + box.shelfH);
        SDL_Surface* page = SDL_CreateRGBSurfaceWithFormat(0, pw, ph, 32, SDL_PIXELFORMAT_RGBA32);
        if (!page) {
            Log::Error("Can't make a sprite page of {}x{}: {}", pw, ph, SDL_GetError());
            continue;
        }
        SDL_FillRect(page, nullptr, SDL_MapRGBA(page->format, 0, 0, 0, 0));
        if (p == 0) {
            SDL_Rect white{0, 0, kWhiteSide, kWhiteSide};
            SDL_FillRect(page, &white, SDL_MapRGBA(page->format, 255, 255, 255, 255));
        }
        for (auto& it : items) {
            if (it.page != static_cast<int>(p)) continue;
            SDL_SetSurfaceBlendMode(it.surface, SDL_BLENDMODE_NONE);
            SDL_Rect dst{it.x, it.y, it.surface->w, it.surface->h};
            SDL_BlitSurface(it.surface, nullptr, page, &dst);
            it.width = it.surface->w;
            it.height = it.surface->h;
            SDL_FreeSurface(it.surface);  // the page holds it now: peak memory stays low
            it.surface = nullptr;
        }
        SDL_Texture* tex = SDL_CreateTextureFromSurface(renderer, page);
        SDL_FreeSurface(page);
        if (!tex) {
            Log::Error("Can't upload a sprite page: {}", SDL_GetError());
            continue;
        }
        SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
        // Pictures are rasterised at the size they are drawn at, so the nearest texel is exact and
        // much cheaper than filtering on a software renderer.
        SDL_SetTextureScaleMode(tex, SDL_ScaleModeNearest);
        const int index = static_cast<int>(pages_.size());
        pages_.push_back({tex, pw, ph});
        stats_.pixels += static_cast<long long>(pw) * ph;
        if (p == 0) {
            const float c = (kWhiteSide / 2.f) / static_cast<float>(pw), d = (kWhiteSide / 2.f) / static_cast<float>(ph);
            white_ = Region{index, c, d, c, d, 1, 1};
        }
        for (auto& it : items) {
            if (it.page != static_cast<int>(p)) continue;
            Region r;
            r.page = index;
            r.opaque = it.opaque;
            r.width = it.width;
            r.height = it.height;
            r.u0 = static_cast<float>(it.x) / static_cast<float>(pw);
            r.v0 = static_cast<float>(it.y) / static_cast<float>(ph);
            r.u1 = static_cast<float>(it.x + r.width) / static_cast<float>(pw);
            r.v1 = static_cast<float>(it.y + r.height) / static_cast<float>(ph);
            regions_.emplace(it.name, r);
        }
    }
    for (auto& it : items)
        if (it.surface) SDL_FreeSurface(it.surface);
    for (const auto& [name, same] : aliases)
        if (auto it = regions_.find(same); it != regions_.end()) regions_.emplace(name, it->second);
    stats_.pictures = static_cast<int>(regions_.size());
    stats_.pages = static_cast<int>(pages_.size());
    stats_.milliseconds = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - started).count();
}

const SpriteSheet::Region* SpriteSheet::Find(std::string_view name) const {
    auto it = regions_.find(name);
    return it == regions_.end() ? nullptr : &it->second;
}

SDL_Texture* SpriteSheet::Page(int page) const {
    return page >= 0 && page < static_cast<int>(pages_.size()) ? pages_[static_cast<size_t>(page)].texture : nullptr;
}

std::optional<SpriteSheet::Region> SpriteSheet::White() const { return white_; }

}  // namespace engine
