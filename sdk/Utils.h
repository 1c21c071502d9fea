#pragma once
// Small facts about the app that the SDK reports.
#include <string>

namespace jambry {

class Utils {
public:
    // The app's package identifier (sent as "PackageName" and in the login record).
    static std::string GetPackageName();
    static void SetPackageName(std::string name);
    // The whole-hour part of the device's UTC offset as decimal text.
    static std::string GetUtcOffsetString();
};

}  // namespace jambry
