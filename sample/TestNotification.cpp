/*
 * Claims notifications by fixed ids and turns each outcome into one line of text. Both methods
 * hand the SDK callbacks that share a small show helper, which reaches the label through a Ref and
 * does nothing once the component or its label is gone.
 */
#include "sample/TestNotification.h"

#include "engine/ui/Text.h"
#include "sdk/services/VarkelNotificationData.h"

namespace jambry::sample {

void TestNotification::ClaimOne() {
    engine::Ref<TestNotification> self(this);
    auto show = [self](const std::string& t) {
        if (auto* n = self.get(); n && n->txtResult) n->txtResult->text = t;
    };
    // An answer without an item counts as success with nothing to claim; only the error callback
    // reports a status and message.
    VarkelNotificationData::ClaimNotificationData(
        "68d5fcaf7f2bbe1dccbb4fb2", [show](std::optional<NotificationDataItem> item) { show(item ? "Claimed 1" : "Nothing to claim"); },
        [show](std::int64_t status, const std::string& m) { show("Claim failed: " + std::to_string(status) + " " + m); });
}

void TestNotification::ClaimSeveral() {
    engine::Ref<TestNotification> self(this);
    auto show = [self](const std::string& t) {
        if (auto* n = self.get(); n && n->txtResult) n->txtResult->text = t;
    };
    VarkelNotificationData::ClaimNotificationDatas(
        {"68d60cbd7f2bbe1dccbd7147", "68d60cbd7f2bbe1dccbd7149"},
        [show](std::optional<std::vector<NotificationDataItem>> items) {
            // A missing list is shown as 0, the same as an empty one.
            show("Claimed " + std::to_string(items ? items->size() : 0));
        },
        [show](std::int64_t status, const std::string& m) { show("Claim failed: " + std::to_string(status) + " " + m); });
}

}  // namespace jambry::sample
