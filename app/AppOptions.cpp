/*
 * Turns the command line into an AppOptions value or one error text. Parse looks each argument up
 * in two tables, one for plain flags and one for options with a value, whose setters check the
 * text and store it. The first bad argument ends the parse; rules that involve several options are
 * tested after the loop. The helpers at the top do the checks that several setters or rules share,
 * and report failure by return value.
 */
#include "app/AppOptions.h"

#include "app/AdDemo.h"
#include "app/ClockOption.h"
#include "core/account/ConsentAnswer.h"
#include "kitchen/scene/RestaurantScenes.h"
#include "platform/LocalAdNetwork.h"
#include "platform/LocalStore.h"

#include <fmt/format.h>

#include <charconv>
#include <cmath>
#include <functional>
#include <map>
#include <system_error>

namespace jambry {
namespace {

// These limits feed both the checks and the error texts, but Usage spells out the scale range as
// plain text and has to be changed along with them.
constexpr float kMinWindowScale = 0.25f;
constexpr float kMaxWindowScale = 4.0f;
constexpr long long kMaxFrames = 1'000'000'000LL;

// Accepts the text only if all of it is one number in T's range. from_chars stops at the first
// character it can't use, so "12x" leaves end short of the text's end and is refused; 4294967296
// for a 32-bit seed sets ec to out of range. A leading sign is refused up front, because
// from_chars would read a minus for signed and floating types.
template <class T>
std::optional<T> ParseNumber(const std::string& s) {
    if (s.empty() || s.front() == '+' || s.front() == '-') return std::nullopt;
    T v{};
    const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    if (ec != std::errc() || end != s.data() + s.size()) return std::nullopt;
    return v;
}

bool HasControlOrSpace(const std::string& s) {
    // Read as unsigned char so that bytes above 0x7f, as in UTF-8 text, don't turn negative where
    // char is signed and pass for control characters.
    for (unsigned char c : s)
        if (c <= ' ' || c == 0x7f) return true;
    return false;
}

bool IsHttpUrl(const std::string& s) {
    if (HasControlOrSpace(s)) return false;
    std::string rest;
    if (s.rfind("http://", 0) == 0) rest = s.substr(7);
    else if (s.rfind("https://", 0) == 0) rest = s.substr(8);
    else return false;
    // The host part ends at the first slash, question mark or hash, or at the end of the text when
    // there is none (npos makes substr take everything). A rest of "host:80/a" gives "host:80",
    // which passes; ":80/a" gives ":80", which is refused for its missing name. An '@' is refused
    // in this part only, not in the path. The port itself is not checked.
    const auto hostEnd = rest.find_first_of("/?#");
    const std::string host = rest.substr(0, hostEnd);
    return !host.empty() && host.front() != ':' && host.find('@') == std::string::npos;
}

// A value option: checks and stores its text, or returns the reason it is bad.
using Setter = std::function<std::optional<std::string>(AppOptions&, const std::string&)>;

// Returns the reason for a refusal, or nullopt once the path is stored. Whether the path exists is
// not asked, so a folder or file yet to be created is accepted.
std::optional<std::string> NonEmptyPath(std::optional<std::filesystem::path>& into, const std::string& v) {
    if (v.empty()) return "must not be empty";
    into = std::filesystem::path(v);
    return std::nullopt;
}

std::optional<std::string> ExistingPath(std::optional<std::filesystem::path>& into, const std::string& v,
                                        std::filesystem::file_type type, const char* otherwise) {
    std::error_code ec;
    // The error_code overload of status keeps a missing or unreachable path from throwing; its
    // type then simply doesn't match. Links are followed, so a link to a folder counts as a
    // folder.
    if (v.empty() || std::filesystem::status(v, ec).type() != type) return otherwise;
    into = std::filesystem::path(v);
    return std::nullopt;
}

// Built once, on the first call. A setter writes to the options only after its check has passed,
// and the reason it returns is the tail of a sentence: Parse puts the option and the value in
// front, as in "--frames '0' must be a whole number from 1 to 1000000000".
const std::map<std::string, Setter>& ValueOptions() {
    static const std::map<std::string, Setter> table = {
        {"--data-dir", [](AppOptions& o, const std::string& v) { return NonEmptyPath(o.dataDir, v); }},
        {"--assets",
         [](AppOptions& o, const std::string& v) {
             return ExistingPath(o.assetsDir, v, std::filesystem::file_type::directory, "is not a folder");
         }},
        {"--remote-config",
         [](AppOptions& o, const std::string& v) {
             return ExistingPath(o.remoteConfig, v, std::filesystem::file_type::regular, "is not a readable file");
         }},
        {"--backend",
         [](AppOptions& o, const std::string& v) -> std::optional<std::string> {
             if (!IsHttpUrl(v)) return "must be an http:// or https:// address";
             o.backendUrl = v;
             return std::nullopt;
         }},
        {"--seed",
         [](AppOptions& o, const std::string& v) -> std::optional<std::string> {
             auto n = ParseNumber<std::uint32_t>(v);
             if (!n) return "must be a whole number from 0 to 4294967295";
             o.seed = *n;
             return std::nullopt;
         }},
        {"--window-scale",
         [](AppOptions& o, const std::string& v) -> std::optional<std::string> {
             auto f = ParseNumber<float>(v);
             // The finite test is needed for "nan", which from_chars reads as a number: it
             // compares false with both limits and would otherwise get through.
             if (!f || !std::isfinite(*f) || *f < kMinWindowScale || *f > kMaxWindowScale)
                 return fmt::format("must be a number from {} to {}", kMinWindowScale, kMaxWindowScale);
             o.windowScale = *f;
             return std::nullopt;
         }},
        {"--screenshot", [](AppOptions& o, const std::string& v) { return NonEmptyPath(o.screenshot, v); }},
        {"--frames",
         [](AppOptions& o, const std::string& v) -> std::optional<std::string> {
             auto n = ParseNumber<long long>(v);
             if (!n || *n < 1 || *n > kMaxFrames) return fmt::format("must be a whole number from 1 to {}", kMaxFrames);
             o.frames = *n;
             return std::nullopt;
         }},
        {"--ads",
         [](AppOptions& o, const std::string& v) -> std::optional<std::string> {
             if (!platform::ParseAdMode(v)) return "must be normal, instant, none, fail, late or long";
             o.ads = v;
             return std::nullopt;
         }},
        {"--consent",
         [](AppOptions& o, const std::string& v) -> std::optional<std::string> {
             if (!ParseConsentAnswer(v)) return "must be accept or decline";
             o.consent = v;
             return std::nullopt;
         }},
        {"--store",
         [](AppOptions& o, const std::string& v) -> std::optional<std::string> {
             auto answer = platform::ParseStoreAnswer(v);
             // Ask is refused even if the parser yields it, as it is no answer. storeGiven records
             // that one was typed, which lets App show the store card in a window only when none
             // was.
             if (!answer || *answer == platform::StoreAnswer::Ask) return "must be approve, cancel, fail or pending";
             o.store = v;
             o.storeGiven = true;
             return std::nullopt;
         }},
        {"--show-ad",
         [](AppOptions& o, const std::string& v) -> std::optional<std::string> {
             if (!AdDemo::IsKind(v)) return "must be interstitial, rewarded or promo";
             o.showAd = v;
             return std::nullopt;
         }},
        {"--clock",
         [](AppOptions& o, const std::string& v) -> std::optional<std::string> {
             auto t = ClockOption::Parse(v);
             if (!t) return "must be an ISO-8601 date and time from 2000 on, for example 2026-12-24T18:00:00Z";
             o.clock = *t;
             return std::nullopt;
         }},
        {"--level",
         [](AppOptions& o, const std::string& v) -> std::optional<std::string> {
             // Parsed here only to check the form; the text itself is stored, and opening the
             // level at start-up can still fail.
             if (!RestaurantScenes::ParseLevel(v)) return "must be CHAPTER-ID, for example 1-3";
             o.level = v;
             return std::nullopt;
         }},
    };
    return table;
}

// Maps a flag to the bool member it sets, so a new flag needs a field and a row here but no new
// code in Parse. Two names may share one field, as --help and -h do.
const std::map<std::string, bool AppOptions::*>& FlagOptions() {
    static const std::map<std::string, bool AppOptions::*> table = {
        {"--headless", &AppOptions::headless},
        {"--realtime", &AppOptions::realtime},
        {"--dump-tree", &AppOptions::dumpTree},
        {"--help", &AppOptions::help},
        {"-h", &AppOptions::help},
    };
    return table;
}

ParsedOptions Fail(std::string why) { return {std::nullopt, std::move(why)}; }

}  // namespace

// Reads the arguments from left to right, so a value option given twice keeps the later value. On
// failure the result holds no options, only the error text, and that is what App::Main tests.
ParsedOptions AppOptions::Parse(const std::vector<std::string>& args) {
    AppOptions o;
    for (size_t i = 0; i < args.size(); ++i) {
        std::string name = args[i];
        std::optional<std::string> inlineValue;
        // Splits at the first '=' only: "--seed=7" becomes "--seed" and "7", and a value may
        // itself contain '='. Names without the double dash are not split, so "-h=1" stays whole
        // and is reported as unknown.
        if (const auto eq = name.find('='); name.rfind("--", 0) == 0 && eq != std::string::npos) {
            inlineValue = name.substr(eq + 1);
            name.resize(eq);
        }
        if (auto f = FlagOptions().find(name); f != FlagOptions().end()) {
            if (inlineValue) return Fail(fmt::format("{} takes no value", name));
            o.*(f->second) = true;
            continue;
        }
        auto v = ValueOptions().find(name);
        if (v == ValueOptions().end()) {
            if (name.rfind("-", 0) == 0) return Fail(fmt::format("unknown option '{}'", name));
            return Fail(fmt::format("unexpected argument '{}'", name));
        }
        std::string value;
        // An inline value counts even when it is empty, so "--seed=" goes to the setter as empty
        // text and doesn't take the next argument. Otherwise ++i consumes the next argument, which
        // keeps the loop from reading it as an option.
        if (inlineValue) value = *inlineValue;
        else if (i + 1 < args.size()) value = args[++i];
        else return Fail(fmt::format("{} needs a value", name));
        if (auto why = v->second(o, value)) return Fail(fmt::format("{} '{}' {}", name, value, *why));
    }
    // Help comes before the combination rules, so it is still shown when the other options don't
    // fit together. A bad argument has already failed inside the loop.
    if (o.help) return {o, {}};
    if (o.screenshot && o.headless) return Fail("--screenshot needs the window; leave out --headless");
    // App::Loop reads the frame count without a test whenever a screenshot is asked for, and
    // relies on this rule.
    if (o.screenshot && !o.frames) return Fail("--screenshot needs --frames N (the frame to capture)");
    return {o, {}};
}

// The text is written by hand, apart from the option tables and their limits, so a change there
// needs one here too.
std::string AppOptions::Usage() {
    return "Usage: jambry [options]\n"
           "\n"
           "Runs the game in a window (540x960 at scale 1), or headless.\n"
           "\n"
           "Options:\n"
           "  --headless            no window: step the fixed 1/60 s clock as fast as possible\n"
           "  --realtime            with --headless: pace the frames to the wall clock\n"
           "  --data-dir DIR        save folder (default $XDG_DATA_HOME/jambry or ~/.local/share/jambry)\n"
           "  --assets DIR          folder of the built-in assets\n"
           "  --remote-config FILE  remote configuration values (JSON)\n"
           "  --backend URL         address of the game's back end (http:// or https://)\n"
           "  --seed N              seed of the game's random numbers (0 to 4294967295)\n"
           "  --window-scale F      window size factor (0.25 to 4; 1 is 540x960)\n"
           "  --frames N            quit the normal way after N frames\n"
           "  --screenshot FILE     write a PNG of frame N (needs --frames) and quit\n"
           "  --ads MODE            the stand-in ad network: normal, instant (ads end at once),\n"
           "                        none (never fills), fail (every display fails), late\n"
           "                        (a rewarded ad's reward comes after it is hidden) or long\n"
           "                        (a rewarded ad runs 125 s)\n"
           "  --store ANSWER        the stand-in store's answer to every purchase: approve, cancel,\n"
           "                        fail or pending (approved a few seconds later); without it the\n"
           "                        window asks on a store card and headless runs approve\n"
           "  --dump-tree           print the tree of visible objects after the last frame\n"
           "  --level CHAPTER-ID    development: open that level's scene directly (for example 1-3)\n"
           "  --clock ISO-8601      development: set the game clock at start-up, for example\n"
           "                        2026-12-24T18:00:00Z (no zone: local time); it runs on from there\n"
           "  --consent ANSWER      headless: the answer to the consent form, accept or decline\n"
           "                        (default decline)\n"
           "  --show-ad KIND        development: show one interstitial, rewarded or promo (cached\n"
           "                        cross-promotion picture) ad once loaded\n"
           "  --help                show this text\n";
}

}  // namespace jambry
