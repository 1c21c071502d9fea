/*
 * Posts the caller's AppInfo to the main service once, with empty callbacks, so the caller learns
 * nothing of the outcome. Only an exception raised while building or starting the request leaves a
 * trace, in the log.
 */
#include "sdk/services/VarkelTester.h"

#include "engine/Log.h"
#include "sdk/DomainHelper.h"
#include "sdk/VarkelClientCore.h"
#include "sdk/net/VarkelRequestResolver.h"

namespace jambry {

void VarkelTester::SendAppInfo(AppInfo appInfo) {
    auto* client = VarkelClientCore::GetInstance();
    if (!client) return;
    try {
        // Replaces whatever the caller set; appInfo was taken by value, so the caller's record
        // stays unchanged.
        appInfo.packageName = client->GetLoginInfo().pkName;
        RequestInfo request(DomainHelper::domainVarkel + "/api/tester/check/appinfo", "POST");
        VarkelRequestResolver::ResolveJson(request, appInfo);
        client->StartRoutine(client->SendRequest<std::string>(std::move(request), {}, {}, true));
    } catch (const std::exception& e) {
        engine::Log::Error("Lỗi SendAppInfo: {}", e.what());
    }
}

}  // namespace jambry
