/*
 * Fills the version label once, 0.2 s after Start, and reports the player class on the way.
 */
#include "core/dialogs/EnableVersionApp.h"

#include "core/DataController.h"
#include "core/DeviceIdentity.h"
#include "core/PlayerClassifyController.h"
#include "core/ServiceLinks.h"
#include "engine/ui/Text.h"

#include <string>

namespace jambry {

void EnableVersionApp::Start() { StartRoutine(Show()); }

engine::Routine EnableVersionApp::Show() {
    co_await engine::WaitForSeconds(0.2f);
    DataController* data = DataController::Instance.get();
    // The data service is looked up once, after the wait; without it the label gets the bare
    // version and no paying_type is sent.
    if (!data) {
        if (auto* t = txtVersion.get()) t->text = "Ver " + DeviceIdentity::AppVersion();
        co_return;
    }
    const auto* classify = PlayerClassifyController::Instance.get();
    // With no classifier the class is reported as 0.
    const int level = classify ? classify->GetPlayerClassifyLevel() : 0;
    if (ServiceLinks::setProperty) ServiceLinks::setProperty("paying_type", std::to_string(level));
    if (auto* t = txtVersion.get()) t->text = "Ver " + DeviceIdentity::AppVersion() + data->PayingType();
}

}  // namespace jambry
