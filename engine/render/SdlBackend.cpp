#include "engine/render/SdlBackend.h"

#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/RenderList.h"
#include "engine/render/Shapes.h"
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
const SDL_Color kBackground{24, 24, 30, 255};

Uint8 ToByte(float v) { return static_cast<Uint8>(std::lround(Clamp01(v) * 255.f)); }

std::string SdlError(std::string_view what) { return fmt::format("{}: {}", what, SDL_GetError()); }

}  // namespace

struct SdlBackend::Impl {
    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = nullptr;
    bool videoInit = false, ttfInit = false, imgInit = false;
    int outW = 0, outH = 0;  // renderer pixels
    float sx = 1, sy = 1;    // pixels per reference unit
    bool minimized = false, focused = true, paused = false;

    std::map<int, TTF_Font*> fonts;  // by pixel size
    struct CachedText {
        SDL_Texture* texture = nullptr;  // null: could not be rendered (not retried)
        int w = 0, h = 0;
        unsigned long long lastUsed = 0;
    };
    std::unordered_map<std::string, CachedText> texts;
    unsigned long long frame = 0;

    std::optional<std::filesystem::path> capturePath;
    std::optional<bool> captureResult;

    std::vector<SDL_Vertex> verts;

    ~Impl() {
        DropTexts();
        for (auto& [k, f] : fonts) TTF_CloseFont(f);
        if (renderer) SDL_DestroyRenderer(renderer);
        if (window) SDL_DestroyWindow(window);
        if (ttfInit) TTF_Quit();
        if (imgInit) IMG_Quit();
        if (videoInit) SDL_QuitSubSystem(SDL_INIT_VIDEO);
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

    // A white rendering of text, wrapped at wrapPx (0: only at line breaks), cached by its inputs.
    const CachedText* TextTexture(const std::string& text, int px, int wrapPx, int align) {
        px = std::clamp(px, kMinFontPx, kMaxFontPx);
        std::string key = fmt::format("{}|{}|{}|", px, wrapPx, align);
        key += text;
        auto it = texts.find(key);
        if (it == texts.end()) {
            CachedText made;
            if (TTF_Font* font = Font(px)) {
                TTF_SetFontWrappedAlign(font, align);
                SDL_Surface* s = TTF_RenderUTF8_Blended_Wrapped(font, text.c_str(), SDL_Color{255, 255, 255, 255},
                                                                static_cast<Uint32>(std::max(wrapPx, 0)));
                if (s) {
                    made.texture = SDL_CreateTextureFromSurface(renderer, s);
                    made.w = s->w;
                    made.h = s->h;
                    SDL_FreeSurface(s);
                }
                if (!made.texture) Log::Warning("Can't draw the text \"{}\": {}", text.substr(0, 40), TTF_GetError());
            }
            it = texts.emplace(std::move(key), made).first;
        }
        it->second.lastUsed = frame;
        return &it->second;
    }

    void DropTexts() {
        for (auto& [k, t] : texts)
            if (t.texture) SDL_DestroyTexture(t.texture);
        texts.clear();
    }

    void EvictTexts() {
        if (texts.size() <= kTextCacheLimit) return;
        for (auto it = texts.begin(); it != texts.end();) {
            if (it->second.lastUsed + 1 < frame) {
                if (it->second.texture) SDL_DestroyTexture(it->second.texture);
                it = texts.erase(it);
            } else {
                ++it;
            }
        }
    }

    void SetClip(const std::optional<Rect>& clip) {
        if (!clip) {
            SDL_RenderSetClipRect(renderer, nullptr);
            return;
        }
        const SDL_FRect f = ToPixels(*clip);
        SDL_Rect r{static_cast<int>(std::floor(f.x)), static_cast<int>(std::floor(f.y)),
                   static_cast<int>(std::ceil(f.w)), static_cast<int>(std::ceil(f.h))};
        if (r.w <= 0 || r.h <= 0) r = {0, 0, 0, 0};
        SDL_RenderSetClipRect(renderer, &r);
    }

    void DrawFan(const Fan& fan, const Rect& r, float rotation, Color c) {
        if (fan.rim.size() < 2) return;
        const Vec2 mid{r.x + r.width / 2, r.y + r.height / 2};
        const float a = rotation * 3.14159265358979f / 180.f, ca = std::cos(a), sa = std::sin(a);
        auto place = [&](Vec2 p) {
            if (rotation != 0) {
                const Vec2 d = p - mid;
                p = {mid.x + d.x * ca - d.y * sa, mid.y + d.x * sa + d.y * ca};
            }
            return ToPixels(p);
        };
        const SDL_Color col{ToByte(c.r), ToByte(c.g), ToByte(c.b), ToByte(c.a)};
        verts.clear();
        const SDL_FPoint centre = place(fan.centre);
        SDL_FPoint prev = place(fan.rim.front());
        for (size_t i = 1; i < fan.rim.size(); ++i) {
            const SDL_FPoint next = place(fan.rim[i]);
            verts.push_back({centre, col, {0, 0}});
            verts.push_back({prev, col, {0, 0}});
            verts.push_back({next, col, {0, 0}});
            prev = next;
        }
        SDL_RenderGeometry(renderer, nullptr, verts.data(), static_cast<int>(verts.size()), nullptr, 0);
    }

    // Text placed in r by anchor (x: 0 left .. 1 right, y: 1 upper .. 0 lower), wrapped at r's width.
    void DrawText(const std::string& text, float sizeRef, const Rect& r, float rotation, Color c, float ax, float ay,
                  bool wrap) {
        if (text.empty() || c.a <= 0) return;
        const int px = static_cast<int>(std::lround(sizeRef * sy));
        const SDL_FRect box = ToPixels(r);
        const int wrapPx = wrap && box.w >= static_cast<float>(px) ? static_cast<int>(box.w) : 0;
        const int align = ax < 0.25f ? TTF_WRAPPED_ALIGN_LEFT : (ax > 0.75f ? TTF_WRAPPED_ALIGN_RIGHT : TTF_WRAPPED_ALIGN_CENTER);
        const CachedText* t = TextTexture(text, px, wrapPx, align);
        if (!t || !t->texture) return;
        const SDL_FRect dst{box.x + (box.w - static_cast<float>(t->w)) * ax, box.y + (box.h - static_cast<float>(t->h)) * (1 - ay),
                            static_cast<float>(t->w), static_cast<float>(t->h)};
        SDL_SetTextureColorMod(t->texture, ToByte(c.r), ToByte(c.g), ToByte(c.b));
        SDL_SetTextureAlphaMod(t->texture, ToByte(c.a));
        if (rotation == 0) {
            SDL_RenderCopyF(renderer, t->texture, nullptr, &dst);
        } else {
            const SDL_FPoint pivot{box.x + box.w / 2 - dst.x, box.y + box.h / 2 - dst.y};
            SDL_RenderCopyExF(renderer, t->texture, nullptr, &dst, -rotation, &pivot, SDL_FLIP_NONE);
        }
    }

    void DrawShape(const Drawable& d) {
        const bool named = !d.sprite.empty();
        const Color base = named ? Shapes::SpriteColor(d.sprite) : Color::White();
        const Color c{base.r * d.color.r, base.g * d.color.g, base.b * d.color.b, d.color.a};
        if (c.a <= 0) return;
        const float radius = named ? std::min(kCornerRadius, std::min(d.rect.width, d.rect.height) * 0.2f) : 0;
        Fan fan;
        if (d.kind == Drawable::Kind::Image && d.imageType == ImageType::Filled)
            fan = Shapes::Filled(d.rect, radius, {d.fillMethod, d.fillOrigin, d.fillClockwise, d.fillAmount});
        else
            fan = Shapes::RoundedRect(d.rect, radius);
        DrawFan(fan, d.rect, d.rotation, c);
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
            case Drawable::Kind::Image: DrawShape(d); break;
            case Drawable::Kind::Text:
                DrawText(d.text, d.fontSize, d.rect, d.rotation, d.color, AnchorX(d.alignment), AnchorY(d.alignment), true);
                break;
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
    if (!impl->renderer) impl->renderer = SDL_CreateRenderer(impl->window, -1, SDL_RENDERER_SOFTWARE);
    if (!impl->renderer) return fail(OpenFailure::Other, SdlError("Can't make the renderer"));
    SDL_SetRenderDrawBlendMode(impl->renderer, SDL_BLENDMODE_BLEND);
    SDL_GetRendererOutputSize(impl->renderer, &impl->outW, &impl->outH);
    impl->sx = static_cast<float>(impl->outW) / kRefW;
    impl->sy = static_cast<float>(impl->outH) / kRefH;
    if (!impl->Font(static_cast<int>(std::lround(kNameLabelSize * impl->sy))))
        return fail(OpenFailure::Other, fmt::format("Can't load the UI font {}", kFontPath));
    SDL_RendererInfo info{};
    SDL_GetRendererInfo(impl->renderer, &info);
    Log::Info("Window {}x{} ({} renderer)", impl->outW, impl->outH, info.name ? info.name : "?");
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
                if ((e.key.keysym.sym == SDLK_ESCAPE || e.key.keysym.sym == SDLK_AC_BACK) && !e.key.repeat)
                    Input::PushKey(Key::Escape);
                break;
            case SDL_RENDER_TARGETS_RESET:
            case SDL_RENDER_DEVICE_RESET: m.DropTexts(); break;  // their contents are gone
            case SDL_WINDOWEVENT:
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
    SDL_RenderSetClipRect(m.renderer, nullptr);
    SDL_SetRenderDrawColor(m.renderer, kBackground.r, kBackground.g, kBackground.b, kBackground.a);
    SDL_RenderClear(m.renderer);
    for (const Drawable& d : RenderList::Current(World::Current()))
        if (RenderList::Visible(d)) m.DrawOne(d);
    SDL_RenderSetClipRect(m.renderer, nullptr);
    if (m.capturePath) {
        m.captureResult = m.Capture(*m.capturePath);
        m.capturePath.reset();
    }
    SDL_RenderPresent(m.renderer);
    m.EvictTexts();
}

bool SdlBackend::CaptureNextFrame(const std::filesystem::path& file) {
    impl_->capturePath = file;
    impl_->captureResult.reset();
    return true;
}

std::optional<bool> SdlBackend::captureResult() const { return impl_->captureResult; }

}  // namespace engine
