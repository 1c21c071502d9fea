/*
 * Builds the campaign list, media and report replies as status, body and content type, leaving the
 * HTTP work to the caller. Files in the data folder's campaigns directory come first; what cannot
 * be read there falls back to a demo campaign whose pictures are drawn in code and cached for the
 * process. The names in the demo list must match the ones DemoPicture can draw, or Media answers
 * 404 for them. Reports are kept as received in a bounded list, and mutex_ guards both writing and
 * copying it.
 */
#include "server/CampaignService.h"

#include "engine/Files.h"
#include "engine/Json.h"
#include "platform/ImageCodec.h"
#include "platform/Texture.h"
#include "platform/VideoClip.h"

#include <algorithm>
#include <cmath>
#include <map>

namespace jambry::backend {

namespace {

std::string ReplaceAll(std::string s, const std::string& from, const std::string& to) {
    // The search resumes behind the inserted text, so a replacement containing the pattern is not
    // expanded again. The pattern must not be empty, as that matches at every position.
    for (size_t at = s.find(from); at != std::string::npos; at = s.find(from, at + to.size())) s.replace(at, from.size(), to);
    return s;
}

CampaignService::Reply JsonReply(int status, const engine::Json& j) { return {status, engine::JsonDump(j), "application/json"}; }

// A picture of the demo campaign: a warm gradient with a round "plate" in the middle.
std::string MakePicture(int w, int h, std::uint8_t tint) {
    platform::Texture t;
    t.name = "demo";
    t.width = w;
    t.height = h;
    t.pixels.resize(static_cast<size_t>(w) * h * 4);
    const float cx = w / 2.0f, cy = h / 2.0f, r = std::min(w, h) * 0.32f;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            std::uint8_t* p = &t.pixels[(static_cast<size_t>(y) * w + x) * 4];
            const float d = std::hypot(x - cx, y - cy);
            const bool plate = d < r;
            const bool rim = d >= r && d < r * 1.08f;
            // Multiplying before the integer division keeps the gradient smooth and within a byte:
            // at h = 256 red runs from 200 in the top row to 200 + 55 * 255 / 256 = 254 in the
            // last.
            p[0] = plate ? 250 : rim ? 120 : static_cast<std::uint8_t>(200 + 55 * y / h);
            p[1] = plate ? 236 : rim ? 70 : static_cast<std::uint8_t>(90 + tint * x / w / 2);
            p[2] = plate ? 210 : rim ? 40 : static_cast<std::uint8_t>(60 + tint / 2);
            p[3] = 255;
        }
    // A failed encoding becomes an empty string, which Media treats as no picture.
    return platform::EncodePng(t).value_or(std::string());
}

// One frame of the demo video: the plate rolls across the warm gradient.
std::string MakeVideoFrame(int w, int h, float phase) {
    platform::Texture t;
    t.name = "demo-video";
    t.width = w;
    t.height = h;
    t.pixels.resize(static_cast<size_t>(w) * h * 4);
    const float r = h * 0.3f;
    // The centre stays one radius inside both edges: at 96 by 54, r is 16.2 and cx goes from 16.2
    // to 79.8. The sine lifts the plate midway, from cy 29.7 to 18.9 and back.
    const float cx = r + (w - 2 * r) * phase, cy = h * 0.55f - std::sin(phase * 3.14159265f) * h * 0.2f;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            std::uint8_t* p = &t.pixels[(static_cast<size_t>(y) * w + x) * 4];
            const float d = std::hypot(x - cx, y - cy);
            const bool plate = d < r, rim = d >= r && d < r * 1.12f;
            p[0] = plate ? 250 : rim ? 120 : static_cast<std::uint8_t>(200 + 55 * y / h);
            p[1] = plate ? 236 : rim ? 70 : static_cast<std::uint8_t>(90 + 60 * x / w);
            p[2] = plate ? 210 : rim ? 40 : 70;
            p[3] = 255;
        }
    return platform::EncodePng(t).value_or(std::string());
}

}  // namespace

// The floor of 2 keeps half the limit at 1 or more, so trimming in Report never empties the list.
CampaignService::CampaignService(std::optional<std::filesystem::path> dataDir, std::string appKey,
                                 std::size_t maxKeptReports)
    : dataDir_(std::move(dataDir)), appKey_(std::move(appKey)), maxKeptReports_(std::max<std::size_t>(2, maxKeptReports)) {}

std::string CampaignService::DemoCampaigns(const std::string& base) {
    engine::Json media = engine::Json::array();
    auto element = [&](const char* type, const char* name) {
        media.push_back({{"type", type}, {"url", base + "/camp/media/" + name}, {"name", name}, {"targetUrl", ""}, {"id", ""}});
    };
    element("1", "demo_icon.png");
    element("4", "demo_portrait.png");
    element("5", "demo_landscape.png");
    engine::Json campaign = {{"id", "demo-pastry"},
                             {"pknId", "com.brenmo.game.pastry"},
                             {"targetUrl", "https://play.example.com/pastry"},
                             {"arrImages", media},
                             {"time", 1}};
    return engine::JsonDump(engine::Json{{"code", 0}, {"result", engine::Json::array({campaign})}});
}

std::string CampaignService::DemoVideo() {
    // The static initialiser runs once, even with concurrent first callers, so the frames are
    // drawn and encoded a single time.
    static const std::string clip = [] {
        constexpr int kFrames = 24;
        std::vector<std::string> frames;
        // Dividing by kFrames - 1 makes the last phase exactly 1, so the plate reaches the right
        // edge.
        for (int i = 0; i < kFrames; ++i) frames.push_back(MakeVideoFrame(96, 54, static_cast<float>(i) / (kFrames - 1)));
        return platform::EncodeVideoClip(frames, 80);
    }();
    return clip;
}

std::optional<std::string> CampaignService::DemoPicture(const std::string& name) {
    static std::mutex m;
    static std::map<std::string, std::string> cache;
    // Held while drawing too, so simultaneous first requests for a picture wait instead of drawing
    // it twice. Unknown names return before the insertion and never grow the cache.
    std::lock_guard lock(m);
    if (auto it = cache.find(name); it != cache.end()) return it->second;
    std::string png;
    if (name == "demo_icon.png") png = MakePicture(256, 256, 180);
    else if (name == "demo_portrait.png") png = MakePicture(540, 960, 120);
    else if (name == "demo_landscape.png") png = MakePicture(960, 540, 60);
    else return std::nullopt;
    return cache[name] = png;
}

CampaignService::Reply CampaignService::List(const std::string& appId, const std::string& baseUrl) const {
    if (appId != appKey_) return JsonReply(403, {{"code", 403}, {"message", "unknown app"}});
    if (dataDir_) {
        // Read anew on each call, so edits show without a restart. The text is sent without being
        // parsed, with only its {base} marks filled in.
        if (auto text = engine::Files::ReadAll(*dataDir_ / "campaigns" / "campaigns.json"))
            return {200, ReplaceAll(*text, "{base}", baseUrl), "application/json"};
    }
    return {200, DemoCampaigns(baseUrl), "application/json"};
}

CampaignService::Reply CampaignService::Media(const std::string& name) const {
    // Must come before the name is joined to the media folder's path below.
    if (!engine::Files::IsPlainFileName(name)) return JsonReply(400, {{"code", 400}, {"message", "bad name"}});
    const char* type = name.size() > 4 && name.compare(name.size() - 4, 4, ".png") == 0 ? "image/png"
                                                                                          : "application/octet-stream";
    if (dataDir_) {
        if (auto bytes = engine::Files::ReadAll(*dataDir_ / "campaigns" / "media" / name)) return {200, *bytes, type};
    }
    if (auto png = DemoPicture(name); png && !png->empty()) return {200, *png, "image/png"};
    return JsonReply(404, {{"code", 404}, {"message", "no such medium"}});
}

CampaignService::Reply CampaignService::Report(const std::string& body) {
    auto json = engine::JsonParse(body);
    if (!json || !json->is_object()) return JsonReply(400, {{"code", 400}, {"message", "bad report"}});
    std::lock_guard lock(mutex_);
    // Dropping half at once spares shifting the whole list on every later report. With a limit of
    // 10000, the next report removes the oldest 5000 and the list then holds 5001.
    if (reports_.size() >= maxKeptReports_)
        reports_.erase(reports_.begin(), reports_.begin() + static_cast<std::ptrdiff_t>(reports_.size() - maxKeptReports_ / 2));
    reports_.push_back(body);
    return JsonReply(200, {{"code", 0}});
}

std::vector<std::string> CampaignService::Reports() const {
    std::lock_guard lock(mutex_);
    return reports_;
}

}  // namespace jambry::backend
