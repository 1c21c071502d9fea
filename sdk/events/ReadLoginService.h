#pragma once
// Replays the stored failed-login records of earlier UTC days; today's file is dropped unsent.
#include "sdk/wire/LoginInfo.h"

#include <filesystem>
#include <functional>

namespace jambry {

class ReadLoginService {
public:
    // Sends one record and tells whether the back end answered it (a success or a real error
    // reply); a transport failure must answer false, so the record waits for a later replay.
    using SendLogin = std::function<bool(const LoginInfo&)>;

    // Blocking (call it from a worker). False when the folder is missing or could not be processed
    // ("Write file error: ..."); a delivered record's file is deleted.
    static bool ReadFile(const std::filesystem::path& applicationFolder, const SendLogin& send);
};

}  // namespace jambry
