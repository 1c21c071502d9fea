/*
 * Clears stored preferences at start, then offers login and a pair of level events as separate
 * actions.
 */
#include "sample/TestEventBatch.h"

#include "engine/Preferences.h"
#include "sdk/VarkelAnalytics.h"
#include "sdk/VarkelCore.h"

namespace jambry::sample {

void TestEventBatch::Start() { engine::PlayerPrefs::DeleteAll(); }

void TestEventBatch::Login() {
    auto* client = VarkelCore::ExistingInstance();
    if (!client) return;
    client->GetConfig([](const ConfigResponse& reply) {
        // The client is looked up again because the reply may come later. The environment is set
        // before Init so that Init runs with it.
        if (auto* c = VarkelCore::ExistingInstance()) {
            c->SetEnvironment(reply.environment);
            c->Init();
        }
    });
}

void TestEventBatch::SendEvent() {
    VarkelAnalytics::LevelLog("1_1_1", LevelTrackingStatus::start, "A", "2", "");
    VarkelAnalytics::LevelLog("1_1_1", LevelTrackingStatus::win, "A", "2", "");
}

}  // namespace jambry::sample
