/*
 * Stores a failed login under today's UTC date unless that file is already there. The lock is
 * taken before the existence test, so two callers can't both find no file and append two records
 * to it.
 */
#include "sdk/events/SaveLoginService.h"

#include "engine/Clock.h"
#include "engine/Json.h"
#include "engine/Files.h"
#include "engine/Log.h"
#include "sdk/Constants.h"
#include "sdk/events/EventFileName.h"
#include "sdk/events/OfflineFiles.h"

#include <stdexcept>

namespace jambry {

bool SaveLoginService::WriteFileSync(const std::filesystem::path& applicationFolder, const LoginInfo& loginInfo) {
    if (!loginInfo.IsValid()) return false;
    std::lock_guard write(OfflineFiles::WriteMutex());
    try {
        const auto folder = applicationFolder / Constants::LoginFolder;
        std::filesystem::create_directories(folder);
        const auto path = folder / EventFileName::ForLogin(engine::Clock::UtcNow());
        if (std::filesystem::exists(path)) return true;
        // ReadLoginService parses the whole file as one JSON record, so just one may be written.
        const auto text = engine::ToJsonText(loginInfo);
        if (!engine::Files::Append(path, text)) throw std::runtime_error("cannot write " + path.string());
        return true;
    } catch (const std::exception& e) {
        engine::Log::Error("Write file Login error: {}", e.what());
        return false;
    }
}

}  // namespace jambry
