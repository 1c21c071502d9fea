#pragma once
// Command-line options of the jambry executable.
#include "engine/Clock.h"

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace jambry {

struct ParsedOptions;

struct AppOptions {
    bool headless = false;   // no window; the fixed 1/60 s clock as fast as it can
    bool realtime = false;   // headless, but paced to the wall clock
    bool dumpTree = false;   // print the tree of visible objects after the last frame
    bool help = false;
    std::optional<std::filesystem::path> dataDir;
    std::optional<std::filesystem::path> assetsDir;
    std::optional<std::filesystem::path> remoteConfig;
    std::optional<std::string> backendUrl;
    std::optional<std::uint32_t> seed;
    float windowScale = 1.0f;
    std::optional<std::filesystem::path> screenshot;
    std::optional<long long> frames;  // quit after this many frames
    std::optional<std::string> level;  // development: open the level CHAPTER-ID directly
    std::optional<engine::DateTime> clock;  // development: the game clock at start-up (UTC)
    std::string ads = "normal";
    std::string store = "approve";  // the store stand-in's answer: approve, cancel, fail, pending
    bool storeGiven = false;  // --store was given (else the window asks on the store card)
    std::optional<std::string> consent;  // headless answer to the consent form: accept or decline
    std::optional<std::string> showAd;  // development: show one "interstitial" or "rewarded" ad        // the ad-network stand-in: normal, instant, none, fail, late

    // args without the program name.
    static ParsedOptions Parse(const std::vector<std::string>& args);
    static std::string Usage();
};

struct ParsedOptions {
    std::optional<AppOptions> options;  // none: error says why
    std::string error;                  // one line
};

}  // namespace jambry
