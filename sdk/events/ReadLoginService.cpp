/*
 * Walks the login folder and hands each stored record of another day to the send callback,
 * deleting the file once the callback reports delivery. The file names are listed first, so that
 * deleting doesn't disturb the directory iteration.
 */
#include "sdk/events/ReadLoginService.h"

#include "engine/Clock.h"
#include "engine/Files.h"
#include "engine/Json.h"
#include "engine/Log.h"
#include "sdk/Constants.h"
#include "sdk/events/EventFileName.h"
#include "sdk/events/OfflineFiles.h"

#include <stdexcept>
#include <system_error>

namespace jambry {

bool ReadLoginService::ReadFile(const std::filesystem::path& applicationFolder, const SendLogin& send) {
    namespace fs = std::filesystem;
    const auto folder = applicationFolder / Constants::LoginFolder;
    std::error_code ec;
    if (!fs::is_directory(folder, ec)) return false;
    try {
        // Built from the same folder path as the listed entries, so comparing the two as strings
        // works.
        const auto today = (folder / EventFileName::ForLogin(engine::Clock::UtcNow())).string();
        std::vector<fs::path> files;
        for (const auto& entry : fs::directory_iterator(folder))
            if (entry.is_regular_file()) files.push_back(entry.path());
        for (const auto& file : files) {
            if (file.string() == today) {
                fs::remove(file, ec);
                continue;
            }
            const auto read = engine::Files::ReadAll(file, OfflineFiles::kMaxLoginBytes);
            // Leaves the loop through the outer catch, so the files after this one wait for the
            // next replay too.
            if (!read) throw std::runtime_error("cannot read " + file.string());
            const auto& text = *read;
            // Stays false for blank or unreadable text, so such a file is kept.
            bool delivered = false;
            if (text.find_first_not_of(" \t\r\n\f\v") != std::string::npos) {
                LoginInfo record;
                if (engine::FromJsonText(text, record)) {
                    delivered = send(record);
                } else {
                    engine::Log::Warning("Deserialize line failed in file {}: not a login record", file.string());
                }
            }
            if (delivered) fs::remove(file, ec);
        }
        // Means the folder was processed, even if no record was delivered.
        return true;
    } catch (const std::exception& e) {
        engine::Log::Error("Write file error: {}", e.what());
        return false;
    }
}

}  // namespace jambry
