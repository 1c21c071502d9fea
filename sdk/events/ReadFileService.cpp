#include "sdk/events/ReadFileService.h"

#include "engine/Clock.h"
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
    try {
        std::vector<fs::path> files;
        for (const auto& entry : fs::directory_iterator(folder))
            if (entry.is_regular_file()) files.push_back(entry.path());
        const auto now = engine::Clock::UtcNow();
        const std::int64_t limit = static_cast<std::int64_t>(limitDay) * engine::DateTime::TicksPerDay;
        for (const auto& file : files) {
            if (auto written = EventFileName::ParseEventStem(file.stem().string()); written && now.TicksSince(*written) > limit) {
                fs::remove(file, ec);
                continue;
            }
            // The pause drain may be writing on the main thread: a file listed while it was being
            // written is read once that write is complete, so no half-written line is sent and lost.
            std::vector<EventItem> items;
            {
                std::lock_guard write(OfflineFiles::WriteMutex());
                items = OfflineFiles::ReadEventLines(file);
            }
            if (items.empty()) continue;
            const auto batchId = EventFileName::BatchIdOf(file.stem().string());
            if (!send(items, batchId ? *batchId : EventBatchId::ForPage(items))) continue;
            if (!fs::remove(file, ec) && ec) engine::Log::Error("Failed to delete file {}: {}", file.string(), ec.message());
        }
    } catch (const std::exception& e) {
        engine::Log::Error("Read file error: {}", e.what());
    }
}

}  // namespace jambry
