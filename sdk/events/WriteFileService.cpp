/*
 * Writes a page of events as one file, holding the shared write lock from naming the file to the
 * end of the append. A second, short-lived lock guards only the path being written, so
 * CurrentFilePath doesn't have to wait for the disk.
 */
#include "sdk/events/WriteFileService.h"

#include "engine/Clock.h"
#include "engine/Files.h"
#include "engine/Log.h"
#include "sdk/Constants.h"
#include "sdk/events/EventBatchId.h"
#include "sdk/events/EventFileName.h"
#include "sdk/events/EventLineCodec.h"
#include "sdk/events/OfflineFiles.h"

#include <mutex>
#include <stdexcept>

namespace jambry {

namespace {
std::mutex pathMutex;
std::string currentFilePath;
}  // namespace

std::string WriteFileService::CurrentFilePath() {
    std::lock_guard lock(pathMutex);
    return currentFilePath;
}

bool WriteFileService::WriteFileSync(const std::filesystem::path& applicationFolder, const std::vector<EventItem>& items,
                                     const std::string& batchId) {
    if (items.empty()) return false;
    std::lock_guard write(OfflineFiles::WriteMutex());
    try {
        const auto folder = applicationFolder / Constants::EventFolder;
        std::filesystem::create_directories(folder);
        const auto path =
            folder / EventFileName::ForEvents(engine::Clock::UtcNow(), batchId.empty() ? EventBatchId::New() : batchId);
        {
            // The inner block releases pathMutex before the append; holding it on would deadlock
            // at the second lock below.
            std::lock_guard lock(pathMutex);
            currentFilePath = path.string();
        }
        std::string text;
        // Only an estimate to save reallocations; longer text still fits.
        text.reserve(items.size() * 160);
        for (const auto& item : items) {
            EventLineCodec::Append(text, item);
            text += '\n';
        }
        // A failed append throws into the catch below, which logs it and returns false.
        if (!engine::Files::Append(path, text)) throw std::runtime_error("cannot write " + path.string());
        std::lock_guard lock(pathMutex);
        currentFilePath.clear();
        return true;
    } catch (const std::exception& e) {
        engine::Log::Error("Write file error: {}", e.what());
        return false;
    }
}

}  // namespace jambry
