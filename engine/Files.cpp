#include "engine/Files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <condition_variable>
#include <deque>
#include <thread>
#include <cerrno>
#include <cstring>
#include <fstream>
#include <atomic>
#include <chrono>
#include <mutex>
#include <sstream>

#include "engine/Log.h"

namespace fs = std::filesystem;

namespace engine {
namespace {

std::mutex& DataPathMutex() {
    static std::mutex m;
    return m;
}
fs::path& DataPathValue() {
    static fs::path p;
    return p;
}
// One atomic write at a time: writers of the same target share its temporary name.
std::mutex& WriteMutex() {
    static std::mutex m;
    return m;
}
// Crash tests: writes still allowed before the disk stands still (-1: no limit), and writes done.
int writesLeft = -1;
int writesDone = 0;

bool WriteFully(int fd, std::string_view bytes) {
    const char* p = bytes.data();
    std::size_t left = bytes.size();
    while (left > 0) {
        ssize_t n = ::write(fd, p, left);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        p += n;
        left -= static_cast<std::size_t>(n);
    }
    return true;
}

// True when path lies inside the data folder (when one is set).
bool IsInDataFolder(const fs::path& path) {
    fs::path data;
    {
        std::lock_guard lock(DataPathMutex());
        data = DataPathValue();
    }
    if (data.empty()) return false;
    std::error_code ec;
    auto rel = fs::weakly_canonical(path, ec).lexically_relative(fs::weakly_canonical(data, ec));
    return !ec && !rel.empty() && *rel.begin() != "..";
}

void SyncFolder(const fs::path& folder) {
    int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

bool WriteNow(const fs::path& path, std::string_view bytes);
bool AppendNow(const fs::path& path, std::string_view bytes);

// The file writer thread and its queue, started by the first queued write and drained when the
// program ends.
class Writer {
public:
    static Writer& Get() {
        static Writer w;
        return w;
    }
    ~Writer() {
        WaitAll();
        {
            std::lock_guard lock(m_);
            stop_ = true;
        }
        wake_.notify_all();
        if (thread_.joinable()) thread_.join();
    }
    // The number of the write (see Finished).
    std::uint64_t Queue(const fs::path& path, std::string bytes, std::function<std::string()> make = {}) {
        std::uint64_t number = 0;
        {
            std::lock_guard lock(m_);
            // A replace of the file makes a write or appends queued just before it pointless.
            if (!queue_.empty() && queue_.back().path == path) {
                queue_.back().bytes = std::move(bytes);
                queue_.back().make = std::move(make);
                queue_.back().append = false;
            } else {
                queue_.push_back({path, std::move(bytes), std::move(make), false});
                ++queued_;
            }
            number = queued_;  // the last job's number, which this write now is
            Started();
        }
        WakeUnlessHeld();
        return number;
    }
    void QueueAppend(const fs::path& path, std::string_view bytes) {
        {
            std::lock_guard lock(m_);
            if (!queue_.empty() && queue_.back().path == path && queue_.back().append) {
                queue_.back().bytes += bytes;  // appends in a row go out as one
            } else {
                queue_.push_back({path, std::string(bytes), {}, true});
                ++queued_;
            }
            Started();
        }
        WakeUnlessHeld();
    }
    // Lock-free, so a frame never waits for the writer's bookkeeping to start or end.
    void Hold() { holds_.fetch_add(1); }
    void Release() {
        if (holds_.fetch_sub(1) == 1 && wakeOwed_.exchange(false)) wake_.notify_one();
    }
    // Jobs run one at a time in the order queued, so the count of those done is the number of the
    // last one done.
    bool Finished(std::uint64_t number) const { return done_.load(std::memory_order_acquire) >= number; }
    void WaitFor(std::uint64_t number) {
        if (Finished(number) || std::this_thread::get_id() == writerId_) return;
        std::unique_lock lock(m_);
        WakeIfOwed();
        idle_.wait(lock, [&] { return Finished(number); });
    }
    void DelayEach(int milliseconds) { delayMs_.store(std::max(milliseconds, 0)); }
    bool WaitAll() {
        if (pending_.load(std::memory_order_acquire) == 0 && !failed_.load()) return true;
        if (std::this_thread::get_id() == writerId_) return true;
        std::unique_lock lock(m_);
        WakeIfOwed();
        idle_.wait(lock, [&] { return queue_.empty() && !busy_; });
        return !failed_.exchange(false);
    }
    // Waits while path (or, for a folder, a file in it) has a write queued or running.
    void WaitFor(const fs::path& path) {
        if (pending_.load(std::memory_order_acquire) == 0 || std::this_thread::get_id() == writerId_) return;
        std::unique_lock lock(m_);
        WakeIfOwed();
        idle_.wait(lock, [&] {
            if (busy_ && Touches(current_, path)) return false;
            for (const auto& j : queue_)
                if (Touches(j.path, path)) return false;
            return true;
        });
    }

private:
    struct Job {
        fs::path path;
        std::string bytes;
        std::function<std::string()> make;  // when set, makes bytes on this thread
        bool append = false;                // bytes go to the end of the file, not in its place
    };
    // After queuing (m_ released): wakes the thread now, or leaves it to the end of the hold. The
    // hold is checked again after the wake is owed, so a hold ending meanwhile on another thread
    // never leaves it unwoken (at worst both wake it).
    void WakeUnlessHeld() {
        if (holds_.load() > 0) {
            wakeOwed_.store(true);
            if (holds_.load() > 0 || !wakeOwed_.exchange(false)) return;
        }
        wake_.notify_one();
    }
    // A wait must not sit behind a wake a hold put off.
    void WakeIfOwed() {
        if (wakeOwed_.exchange(false)) wake_.notify_one();
    }
    // With m_ held: one more job queued, the thread running.
    void Started() {
        ++pending_;
        if (!thread_.joinable()) thread_ = std::thread([this] { Run(); });
    }
    static bool Touches(const fs::path& file, const fs::path& asked) {
        return file == asked || file.parent_path() == asked;
    }
    void Run() {
        writerId_ = std::this_thread::get_id();
        std::unique_lock lock(m_);
        for (;;) {
            wake_.wait(lock, [&] { return stop_ || !queue_.empty(); });
            if (queue_.empty()) return;
            Job job = std::move(queue_.front());
            queue_.pop_front();
            busy_ = true;
            current_ = job.path;
            lock.unlock();
            if (const int delay = delayMs_.load(); delay > 0 && !job.append)
                std::this_thread::sleep_for(std::chrono::milliseconds(delay));
            bool ok = true;
            if (job.make) {
                try {
                    job.bytes = job.make();
                } catch (const std::exception& e) {
                    Log::Error("Cannot encode {}: {}", job.path.string(), e.what());
                    ok = false;
                }
                job.make = nullptr;  // what it captured goes with it, off the caller's thread
            }
            // A lost append is logged; what WaitAll reports is about the files written whole.
            if (job.append) AppendNow(job.path, job.bytes);
            else ok = ok && WriteNow(job.path, job.bytes);
            lock.lock();
            if (!ok) failed_ = true;
            done_.fetch_add(1, std::memory_order_release);
            busy_ = false;
            current_.clear();
            pending_.store(queue_.size(), std::memory_order_release);
            idle_.notify_all();
        }
    }
    std::mutex m_;
    std::condition_variable wake_, idle_;
    std::deque<Job> queue_;
    fs::path current_;
    bool busy_ = false, stop_ = false;
    std::atomic<int> holds_{0};         // WakeHolds alive
    std::atomic<bool> wakeOwed_{false};  // a job was queued under a hold and the thread not yet woken
    std::atomic<size_t> pending_{0};  // queued or running
    std::uint64_t queued_ = 0;        // jobs ever queued (with m_ held)
    std::atomic<std::uint64_t> done_{0};  // jobs ever finished
    std::atomic<int> delayMs_{0};
    std::atomic<bool> failed_{false};
    std::atomic<std::thread::id> writerId_{};
    std::thread thread_;
};

}  // namespace

std::uint64_t Files::WriteAtomicLater(const fs::path& path, std::string bytes) {
    return Writer::Get().Queue(path, std::move(bytes));
}

std::uint64_t Files::WriteAtomicLater(const fs::path& path, std::function<std::string()> make) {
    return Writer::Get().Queue(path, {}, std::move(make));
}

bool Files::Finished(std::uint64_t write) { return Writer::Get().Finished(write); }

void Files::WaitForWrite(std::uint64_t write) { Writer::Get().WaitFor(write); }

void Files::DelayQueuedWrites(int milliseconds) { Writer::Get().DelayEach(milliseconds); }

bool Files::WaitForWrites() { return Writer::Get().WaitAll(); }

Files::WakeHold::WakeHold() { Writer::Get().Hold(); }

Files::WakeHold::~WakeHold() { Writer::Get().Release(); }

bool Files::SetDataPath(const fs::path& path) {
    if (path.empty()) {  // back to unset
        std::lock_guard lock(DataPathMutex());
        DataPathValue().clear();
        return true;
    }
    std::error_code ec;
    fs::create_directories(path, ec);
    if (ec || !fs::is_directory(path, ec)) {
        Log::Error("Cannot create the data folder {}: {}", path.string(), ec ? ec.message() : "not a folder");
        std::lock_guard lock(DataPathMutex());
        DataPathValue() = path;
        return false;
    }
    std::lock_guard lock(DataPathMutex());
    DataPathValue() = path;
    return true;
}

fs::path Files::DataPath() {
    std::lock_guard lock(DataPathMutex());
    return DataPathValue();
}

int Files::FreezeDiskAfter(int n) {
    std::lock_guard lock(WriteMutex());
    const int done = writesDone;
    writesDone = 0;
    writesLeft = n < 0 ? -1 : n;
    return done;
}

bool Files::WriteAtomic(const fs::path& path, std::string_view bytes) {
    Writer::Get().WaitAll();
    return WriteNow(path, bytes);
}

namespace {
bool WriteNow(const fs::path& path, std::string_view bytes) {
    std::lock_guard lock(WriteMutex());
    if (writesLeft == 0) return true;
    if (writesLeft > 0) --writesLeft;
    ++writesDone;
    fs::path tmp = path;
    tmp += ".tmp";
    int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) {
        Log::Error("Cannot write {}: {}", path.string(), std::strerror(errno));
        return false;
    }
    bool ok = WriteFully(fd, bytes);
    int err = ok ? 0 : errno;
    if (ok && ::fsync(fd) != 0) {
        ok = false;
        err = errno;
    }
    if (::close(fd) != 0 && ok) {
        ok = false;
        err = errno;
    }
    if (ok && ::rename(tmp.c_str(), path.c_str()) != 0) {
        ok = false;
        err = errno;
    }
    if (!ok) {
        ::unlink(tmp.c_str());
        Log::Error("Cannot write {}: {}", path.string(), std::strerror(err));
        return false;
    }
    SyncFolder(path.parent_path());
    return true;
}
}  // namespace

bool Files::SetAsideIfSpecial(const fs::path& path) {
    struct stat st {};
    if (::lstat(path.c_str(), &st) != 0) return false;
    if (S_ISLNK(st.st_mode) && ::stat(path.c_str(), &st) != 0) return false;
    if (S_ISREG(st.st_mode)) return false;
    if (S_ISDIR(st.st_mode)) return true;  // a folder is no file, and stays where it is
    const bool inData = IsInDataFolder(path);
    Log::Error("{} is not a regular file; it is not opened{}", path.string(), inData ? " and is moved aside" : "");
    if (inData) MoveAside(path);
    return true;
}

std::optional<std::string> Files::ReadAll(const fs::path& path, std::size_t maxBytes) {
    Writer::Get().WaitFor(path);
    // O_NONBLOCK: opening a FIFO returns at once instead of waiting for a writer.
    int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        if (errno != ENOENT && errno != ENOTDIR) SetAsideIfSpecial(path);
        return std::nullopt;
    }
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        SetAsideIfSpecial(path);
        return std::nullopt;
    }
    if (static_cast<std::uint64_t>(st.st_size) > maxBytes) {
        ::close(fd);
        Log::Error("{} is {} bytes, more than the {} bytes allowed for it; not read", path.string(),
                   static_cast<std::uint64_t>(st.st_size), maxBytes);
        return std::nullopt;
    }
    std::string out;
    out.reserve(static_cast<std::size_t>(st.st_size));
    char buf[65536];
    for (;;) {
        ssize_t n = ::read(fd, buf, sizeof buf);
        if (n < 0) {
            if (errno == EINTR) continue;
            ::close(fd);
            return std::nullopt;
        }
        if (n == 0) break;
        if (out.size() + static_cast<std::size_t>(n) > maxBytes) {  // grew while being read
            ::close(fd);
            Log::Error("{} grew beyond the {} bytes allowed for it; not read", path.string(), maxBytes);
            return std::nullopt;
        }
        out.append(buf, static_cast<std::size_t>(n));
    }
    ::close(fd);
    return out;
}

bool Files::Append(const fs::path& path, std::string_view bytes) {
    Writer::Get().WaitFor(path);
    return AppendNow(path, bytes);
}

void Files::AppendLater(const fs::path& path, std::string_view bytes) { Writer::Get().QueueAppend(path, bytes); }

namespace {
bool AppendNow(const fs::path& path, std::string_view bytes) {
    int fd = ::open(path.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_NONBLOCK | O_CLOEXEC, 0644);
    struct stat st {};
    if (fd < 0 || ::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        int err = errno;
        if (fd >= 0) ::close(fd);
        if (!Files::SetAsideIfSpecial(path)) Log::Error("Cannot append to {}: {}", path.string(), std::strerror(err));
        return false;
    }
    bool ok = WriteFully(fd, bytes);
    int err = errno;
    ::close(fd);
    if (!ok) Log::Error("Cannot append to {}: {}", path.string(), std::strerror(err));
    return ok;
}
}  // namespace

bool Files::Holds(const fs::path& path, std::string_view bytes) {
    Writer::Get().WaitFor(path);
    std::error_code ec;
    if (!fs::is_regular_file(path, ec) || fs::file_size(path, ec) != bytes.size() || ec) return false;
    auto text = ReadAll(path, bytes.size());
    return text && *text == bytes;
}

bool Files::Exists(const fs::path& path) {
    Writer::Get().WaitFor(path);
    std::error_code ec;
    return fs::exists(path, ec);
}

bool Files::Remove(const fs::path& path) {
    Writer::Get().WaitFor(path);
    std::error_code ec;
    fs::remove(path, ec);
    if (ec) {
        Log::Error("Cannot remove {}: {}", path.string(), ec.message());
        return false;
    }
    return true;
}

bool Files::MoveAside(const fs::path& path, std::string_view suffix) {
    Writer::Get().WaitFor(path);
    fs::path aside = path;
    aside += std::string(suffix);
    if (suffix.empty() || aside == path) return false;
    std::error_code ec;
    fs::rename(path, aside, ec);
    if (ec) {
        Log::Error("Cannot move {} aside: {}", path.string(), ec.message());
        return false;
    }
    return true;
}

std::vector<fs::path> Files::ListFiles(const fs::path& folder, std::string_view extension) {
    Writer::Get().WaitFor(folder);
    std::vector<fs::path> out;
    std::error_code ec;
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        std::error_code sec;
        if (!it->is_regular_file(sec)) continue;
        auto name = it->path().filename().string();
        if (!extension.empty() &&
            (name.size() < extension.size() || name.compare(name.size() - extension.size(), extension.size(), extension) != 0))
            continue;
        out.push_back(it->path());
    }
    std::sort(out.begin(), out.end());
    return out;
}

std::optional<fs::path> Files::SafeJoin(const fs::path& base, std::string_view relative) {
    if (relative.empty() || relative.front() == '/') return std::nullopt;
    if (relative.find('\\') != std::string_view::npos || relative.find('\0') != std::string_view::npos)
        return std::nullopt;
    fs::path out = base;
    std::size_t start = 0;
    while (true) {
        std::size_t slash = relative.find('/', start);
        std::string_view part = relative.substr(start, slash == std::string_view::npos ? std::string_view::npos : slash - start);
        if (part.empty() || part == "." || part == "..") return std::nullopt;
        out /= std::string(part);
        if (slash == std::string_view::npos) break;
        start = slash + 1;
    }
    return out;
}

bool Files::IsPlainFileName(std::string_view name) {
    if (name.empty() || name.size() > 128 || name.front() == '.') return false;
    for (unsigned char c : name) {
        const bool ok = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '.' ||
                        c == '_' || c == '-';
        if (!ok) return false;
    }
    return true;
}

}  // namespace engine
