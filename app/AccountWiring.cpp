/*
 * Places the account controller in the start scene, with a cloud account when a back end is set,
 * and points the hub's upload at it.
 */
#include "app/AccountWiring.h"

#include "core/account/DatabaseController.h"
#include "engine/Files.h"
#include "engine/GameObject.h"
#include "hub/HubProviders.h"
#include "platform/CloudAccount.h"

namespace jambry {

void AccountWiring::AddToStartScene() {
    auto* db = engine::GameObject::Create("DatabaseController")->AddComponent<DatabaseController>();
    // A cloud the controller already has is kept.
    if (backendUrl && !db->cloud)
        db->cloud = std::make_shared<platform::HttpCloudAccount>(*backendUrl, engine::Files::DataPath().string());
}

void AccountWiring::Link() {
    HubProviders::uploadCloudSave = [] {
        if (auto* db = DatabaseController::Instance.get()) db->PostData();
    };
}

}  // namespace jambry
