/*
 * Sends each message down one path: shortened if too long, then handed under a process-wide lock
 * to the console, the log file and the registered captures. The sinks and the capture list live in
 * one shared state object. The console logger is created by the first message that needs it, while
 * the file is added by a separate call. Captures guard their lines with a second lock of their
 * own, so they can be read without taking the shared one.
 */
#include "engine/Log.h"

#include <spdlog/sinks/rotating_file_sink.h>
#include <spdlog/sinks/stdout_color_sinks.h>
#include <spdlog/spdlog.h>

#include <algorithm>
#include <filesystem>
#include <mutex>

namespace engine {

struct Log::Capture::Impl {
    mutable std::mutex mu;
    std::vector<Line> lines;
};

namespace {

struct LogState {
    std::mutex mu;
    std::shared_ptr<spdlog::logger> console;
    std::shared_ptr<spdlog::logger> file;
    bool consoleOn = true;
    // Not owned: a Capture adds its Impl when built and removes it when destroyed.
    std::vector<Log::Capture::Impl*> captures;
};

LogState& State() {
    static LogState s;
    return s;
}

spdlog::level::level_enum ToSpd(LogLevel l) {
    switch (l) {
        case LogLevel::Info: return spdlog::level::info;
        case LogLevel::Warning: return spdlog::level::warn;
        default: return spdlog::level::err;
    }
}

}  // namespace

std::string Log::Excerpt(std::string_view text, std::size_t max) {
    if (text.size() <= max) return std::string(text);
    // With max 3, the bytes 61 62 C3 A9 put cut on the continuation byte A9, so it steps back to 2
    // and the result is "ab... (4 bytes)". The note comes on top of max.
    std::size_t cut = max;
    while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80) --cut;  // not inside a character
    return fmt::format("{}... ({} bytes)", text.substr(0, cut), text.size());
}

void Log::Write(LogLevel level, std::string_view full) {
    // Declared out here because msg may point into it until the last capture has copied the line.
    std::string cut;
    std::string_view msg = full;
    if (full.size() > kMaxLineBytes) {
        cut = Excerpt(full, kMaxLineBytes);
        msg = cut;
    }
    auto& s = State();
    std::lock_guard lock(s.mu);
    if (s.consoleOn) {
        if (!s.console) {
            s.console = spdlog::stderr_color_mt("jambry-console");
            s.console->set_pattern("[%H:%M:%S.%e] [%^%l%$] %v");
        }
        // The message goes in as an argument, so braces inside it are not read as format fields.
        s.console->log(ToSpd(level), "{}", msg);
    }
    if (s.file) s.file->log(ToSpd(level), "{}", msg);
    for (auto* c : s.captures) {
        // Taken while the state lock is held; the readers take this one alone, so the two cannot
        // deadlock.
        std::lock_guard cl(c->mu);
        c->lines.push_back({level, std::string(msg)});
    }
}

void Log::OpenFile(const std::string& folder) {
    const auto path = std::filesystem::path(folder) / "jambry.log";
    std::error_code ec;
    // Appending to a FIFO would wait for a reader: such an entry is put aside and a fresh file made.
    if (std::filesystem::exists(std::filesystem::symlink_status(path, ec)) && !std::filesystem::is_regular_file(path, ec)) {
        // Logged before the state lock is taken below, since Write locks the same non-recursive
        // mutex.
        Error("{} is not a regular file; it is moved aside", path.string());
        std::filesystem::rename(path, path.string() + ".bad", ec);
        if (ec) {
            Error("Cannot move {} aside ({}); no log file", path.string(), ec.message());
            return;
        }
    }
    auto& s = State();
    std::lock_guard lock(s.mu);
    try {
        std::filesystem::create_directories(folder);
        // spdlog refuses a second logger under a registered name, so reopening first drops the old
        // one.
        if (s.file) spdlog::drop("jambry-file");
        s.file = spdlog::rotating_logger_mt("jambry-file", path.string(), kMaxFileBytes, kKeptFiles,
                                            /*rotate_on_open=*/true);
        s.file->set_pattern("[%Y-%m-%d %H:%M:%S.%e] [%l] %v");
        s.file->flush_on(spdlog::level::info);
    } catch (const std::exception& e) {
        // Goes straight to the console logger, because Error would lock the held mutex again.
        if (s.console) s.console->error("Can't open the log file in {}: {}", folder, e.what());
    }
}

void Log::SetConsole(bool on) {
    auto& s = State();
    std::lock_guard lock(s.mu);
    s.consoleOn = on;
}

Log::Capture::Capture() : impl_(std::make_unique<Impl>()) {
    auto& s = State();
    std::lock_guard lock(s.mu);
    s.captures.push_back(impl_.get());
}

Log::Capture::~Capture() {
    auto& s = State();
    {
        // Once this is done no Write can still be using the pointer, so the Impl can be freed
        // afterwards.
        std::lock_guard lock(s.mu);
        s.captures.erase(std::remove(s.captures.begin(), s.captures.end(), impl_.get()), s.captures.end());
    }
}

std::vector<Log::Line> Log::Capture::lines() const {
    std::lock_guard l(impl_->mu);
    return impl_->lines;
}

bool Log::Capture::Contains(std::string_view part) const {
    std::lock_guard l(impl_->mu);
    return std::any_of(impl_->lines.begin(), impl_->lines.end(),
                       [&](const Line& x) { return x.text.find(part) != std::string::npos; });
}

int Log::Capture::Count(LogLevel level) const {
    std::lock_guard l(impl_->mu);
    return static_cast<int>(std::count_if(impl_->lines.begin(), impl_->lines.end(),
                                          [&](const Line& x) { return x.level == level; }));
}

void Log::Capture::Clear() {
    std::lock_guard l(impl_->mu);
    impl_->lines.clear();
}

}  // namespace engine
