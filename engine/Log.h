#pragma once
// The engine log: console and "jambry.log" in the data folder, over spdlog.
// Tests capture lines with Log::Capture. Never pass secrets (tokens, keys) to it.
#include <fmt/format.h>

#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class LogLevel { Info, Warning, Error };

class Log {
public:
    static void Info(std::string_view msg) { Write(LogLevel::Info, msg); }
    static void Warning(std::string_view msg) { Write(LogLevel::Warning, msg); }
    static void Error(std::string_view msg) { Write(LogLevel::Error, msg); }

    template <class... A>
    static void Info(fmt::format_string<A...> f, A&&... a) { Write(LogLevel::Info, fmt::format(f, std::forward<A>(a)...)); }
    template <class... A>
    static void Warning(fmt::format_string<A...> f, A&&... a) { Write(LogLevel::Warning, fmt::format(f, std::forward<A>(a)...)); }
    template <class... A>
    static void Error(fmt::format_string<A...> f, A&&... a) { Write(LogLevel::Error, fmt::format(f, std::forward<A>(a)...)); }

    static void Write(LogLevel level, std::string_view msg);

    // A line longer than this is cut (with a note of its length) before it is written anywhere.
    static constexpr std::size_t kMaxLineBytes = 4096;
    // "jambry.log" rotates at this size; the run before and one rotation stay beside it.
    static constexpr std::size_t kMaxFileBytes = std::size_t{8} << 20;
    static constexpr std::size_t kKeptFiles = 2;
    // At most max bytes of outside text for a log line, cut on a UTF-8 boundary, with the full
    // length noted when cut ("abc... (1234 bytes)").
    static std::string Excerpt(std::string_view text, std::size_t max = 120);

    // Adds "jambry.log" in the folder as a second sink (the console stays). The previous run's
    // file is kept as "jambry.1.log"; a file that is no regular file is moved aside first.
    static void OpenFile(const std::string& folder);
    // Silences the console (tests and benchmarks); captured lines are still kept.
    static void SetConsole(bool on);

    struct Line {
        LogLevel level;
        std::string text;
    };

    // While alive, every line written (from any thread) is also kept here.
    class Capture {
    public:
        Capture();
        ~Capture();
        Capture(const Capture&) = delete;
        Capture& operator=(const Capture&) = delete;
        std::vector<Line> lines() const;
        bool Contains(std::string_view part) const;
        int Count(LogLevel level) const;
        void Clear();

        struct Impl;

    private:
        std::unique_ptr<Impl> impl_;
    };
};

}  // namespace engine
