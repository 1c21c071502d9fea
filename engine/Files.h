#pragma once
// Files of the persistent data folder: atomic writes, whole-file reads, moving a bad file aside,
// and joining outside names onto a folder without escaping it.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Files {
public:
    // The persistent data folder; created (with its parents) when set. Empty until set.
    static bool SetDataPath(const std::filesystem::path& path);
    static std::filesystem::path DataPath();

    // Writes bytes to "<path>.tmp" in the same folder, flushes and syncs it, then renames it over
    // path (and syncs the folder). On any failure the target keeps its old content, the temporary
    // file is removed, a line is logged and false is returned.
    // Waits first for the writes queued by WriteAtomicLater, so writes land in the order asked.
    static bool WriteAtomic(const std::filesystem::path& path, std::string_view bytes);
    // The same write done by the file writer thread: returns at once, and the file is replaced as
    // WriteAtomic would, after every write asked for before it. A queued write of a file that a
    // later one replaces before it started is dropped. A failure is logged. Reading, listing,
    // removing or moving a file with a write queued waits for that write first.
    // Returns the write's number for Finished.
    static std::uint64_t WriteAtomicLater(const std::filesystem::path& path, std::string bytes);
    // The same, with the bytes made by the writer thread just before the write, for content that
    // costs a frame to encode: make must own what it reads (capture a copy). A make that throws
    // fails the write (the file keeps its old content).
    static std::uint64_t WriteAtomicLater(const std::filesystem::path& path, std::function<std::string()> make);
    // True once the queued write of that number is over: its file replaced (a later write of the
    // same file queued behind it still unstarted may have taken its place, and then that one
    // is), or the failure logged. Never waits; 0 is always over.
    static bool Finished(std::uint64_t write);
    // Waits until it is.
    static void WaitForWrite(std::uint64_t write);
    // For tests of what waits on the disk: each queued write of a whole file starts that many
    // milliseconds late, as on a slow disk (0: at once; appends are not held).
    static void DelayQueuedWrites(int milliseconds);
    // Waits until every queued write has finished (the quit, a copy of the folder); true when
    // they all succeeded since the last call.
    static bool WaitForWrites();
    // While held (a frame runs), writes queued wake the writer thread once, when the last hold
    // ends, rather than each on its own: a tap that saves and logs pays for one wake. Anything
    // that waits for a write wakes it at once, so waits behave as without the hold.
    class WakeHold {
    public:
        WakeHold();
        ~WakeHold();
        WakeHold(const WakeHold&) = delete;
        WakeHold& operator=(const WakeHold&) = delete;
    };
    // For crash tests: after the next n atomic writes the disk stands still, as if the process had
    // been killed there: later writes report success and change nothing. A negative n lets every
    // write through again. Returns how many writes went to disk since the last call.
    static int FreezeDiskAfter(int n);
    // The largest file ReadAll reads unless asked for another bound.
    static constexpr std::size_t kMaxReadBytes = std::size_t{64} << 20;
    // The whole file; nullopt when it doesn't exist or can't be read. Only a regular file is read:
    // it is opened without blocking and checked before reading, so a FIFO or device never hangs
    // the caller; anything else (and a file larger than maxBytes) is refused with a log line, and
    // such a non-regular entry inside the data folder is moved aside (".bad").
    static std::optional<std::string> ReadAll(const std::filesystem::path& path,
                                              std::size_t maxBytes = kMaxReadBytes);
    // Appends bytes to a regular file (created when missing), opened without blocking; false with
    // a log line when the path is no regular file or the write fails.
    static bool Append(const std::filesystem::path& path, std::string_view bytes);
    // The same append done by the file writer thread, in order with the writes queued before it:
    // returns at once; a failure is logged. For records a crash may lose the last of (reading the
    // file waits for it, as for a queued write).
    static void AppendLater(const std::filesystem::path& path, std::string_view bytes);
    // True when path names something that is not a regular file (a FIFO, device, socket, folder);
    // all but a folder are reported, and moved aside when they are inside the data folder.
    static bool SetAsideIfSpecial(const std::filesystem::path& path);
    static bool Exists(const std::filesystem::path& path);
    // True when path is a regular file holding exactly bytes (after any write queued for it): a
    // save that would write the same again can skip its synced write.
    static bool Holds(const std::filesystem::path& path, std::string_view bytes);
    // True when the file is gone afterwards (also when it wasn't there).
    static bool Remove(const std::filesystem::path& path);
    // Renames path to path + suffix, replacing an earlier file of that name.
    static bool MoveAside(const std::filesystem::path& path, std::string_view suffix = ".bad");
    // Regular files directly in folder whose name ends with extension (".json"; empty: all), sorted.
    static std::vector<std::filesystem::path> ListFiles(const std::filesystem::path& folder,
                                                        std::string_view extension);
    // base / relative, or nullopt when relative is empty, absolute, or has an empty, "." or ".."
    // component (or a backslash or NUL), so names from outside stay inside base.
    static std::optional<std::filesystem::path> SafeJoin(const std::filesystem::path& base,
                                                         std::string_view relative);
    // A plain file name from outside: 1 to 128 of [A-Za-z0-9._-], no leading dot.
    static bool IsPlainFileName(std::string_view name);
};

}  // namespace engine
