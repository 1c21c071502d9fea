#pragma once
// The app's service set-up, reported for test users on the main service. Main thread.
#include "sdk/wire/AppInfo.h"

namespace jambry {

class VarkelTester {
public:
    // packageName becomes the login record's; reply and failures are ignored.
    static void SendAppInfo(AppInfo appInfo);
};

}  // namespace jambry
