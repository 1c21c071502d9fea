#pragma once
// Keeps the first failed login record of each UTC day in "LoginData/yyyy-MM-dd.jsonl".
#include "sdk/wire/LoginInfo.h"

#include <filesystem>

namespace jambry {

class SaveLoginService {
public:
    // True when a file for today exists after the call (written now or before). An invalid record
    // is not stored (false); a failed write logs "Write file Login error: ..." and gives false.
    static bool WriteFileSync(const std::filesystem::path& applicationFolder, const LoginInfo& loginInfo);
};

}  // namespace jambry
