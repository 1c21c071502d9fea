#include "sdk/events/ReadFileService.h"

#include "engine/Clock.h"
#include "engine/Files.h"
#include "engine/Log.h"
#include "sdk/Constants.h"
#include "sdk/events/EventBatchId.h"
#include "sdk/events/EventFileName.h"
#include "sdk/events/OfflineFiles.h"

#include <system_error>

namespace jambry {

void ReadFileService::ReadFiles(const std::filesystem::path& applicationFolder, const SendPage& send, int limitDay) {
    namespace fs = std::filesystem;
    const auto folder = applicationFolder / Constants::EventFolder;
    std::error_code ec;
    // No folder yet: nothing was stored (the first write makes it).
    if (!fs::is_directory(folder, ec)) return;
    std::vector<fs::path> files;
    try {
        for (const auto& entry : fs::directory_iterator(folder))
            if (entry.is_regular_file() && entry.path().extension() != kSetAsideExtension) files.push_back(entry.path());
    } catch (const std::exception& e) {
        engine::Log::Error("Read file error: {}", e.what());
        return;
    }
    const auto now = engine::Clock::UtcNow();
    const std::int64_t limit = static_cast<std::int64_t>(limitDay) * engine::DateTime::TicksPerDay;
    // A file that can never be sent (too large to read, or without one readable record) is set
    // aside, so it is neither read again at every replay nor in the way of the files after it.
    auto setAside = [](const fs::path& file, const char* why) {
        engine::Log::Error("Event file {} {}: set aside", file.string(), why);
        engine::Files::MoveAside(file, kSetAsideExtension);
    };
    for (const auto& file : files) {
        try {
            if (auto written = EventFileName::ParseEventStem(file.stem().string()); written && now.TicksSince(*written) > limit) {
                fs::remove(file, ec);
                continue;
            }
            if (auto size = fs::file_size(file, ec); !ec && size > OfflineFiles::kMaxFileBytes) {
                setAside(file, "is too large to read");
                continue;
            }
            // The pause drain may be writing on the main thread: a file listed while it was being
            // written is read once that write is complete, so no half-written line is sent and lost.
            std::vector<EventItem> items;
            std::size_t unreadable = 0;
            {
                std::lock_guard write(OfflineFiles::WriteMutex());
                items = OfflineFiles::ReadEventLines(file, &unreadable);
            }
            if (items.empty()) {
                if (unreadable > 0) setAside(file, "holds no readable event");
                continue;
            }
            const auto batchId = EventFileName::BatchIdOf(file.stem().string());
            if (!send(items, batchId ? *batchId : EventBatchId::ForPage(items))) continue;
            if (!fs::remove(file, ec) && ec) engine::Log::Error("Failed to delete file {}: {}", file.string(), ec.message());
        } catch (const std::exception& e) {
            // This file waits for the next replay; the others go on.
            engine::Log::Error("Read file error: {}", e.what());
        }
    }
}

}  // namespace jambry
