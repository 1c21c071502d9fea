#pragma once
// The hub as the app assembles it (offers, live events, rewards, gacha, the shop), over the stand-in
// store in the test's data folder and the services of the event restaurants and the season pass.
// Boot wires it and Shut takes it down; Restart is the app killed and started again.
#include "app/GachaWiring.h"
#include "app/LiveEventsWiring.h"
#include "app/OfferWiring.h"
#include "app/RewardPopupsWiring.h"
#include "app/RewardsWiring.h"
#include "app/Scenes.h"
#include "app/ShopWiring.h"
#include "core/ConfigSource.h"
#include "core/EventDataController.h"
#include "core/EventPassDataController.h"
#include "core/ItemEventPassDataController.h"
#include "core/PlayerClassifyController.h"
#include "engine/Json.h"
#include "hub/HubProviders.h"
#include "platform/LocalStore.h"
#include "shop/ShopLinks.h"
#include "shop/packs/IAPSilentProcesser.h"
#include "shop/packs/IAPStore.h"
#include "tests/hub/HubFixture.h"

#include <filesystem>
#include <memory>

namespace apptest {

class AppHubTest : public hubtest::HubTest {
protected:
    void Boot() {
        auto text = jambry::ConfigSource::BuiltIn("iap_packs");
        store = std::make_unique<platform::LocalStore>(
            data.path(), platform::LocalStore::CatalogueFromPacks(text.value_or("")), answer);
        jambry::IAPStore::Set(store.get());
        delivery = std::make_unique<jambry::IAPSilentProcesser>(*store);
        jambry::ShopWiring::Link();
        jambry::OfferWiring::Link();
        jambry::RewardsWiring::Link();
        jambry::GachaWiring::Link();
        jambry::LiveEventsWiring::Link();
        jambry::RewardPopupsWiring::Link();
        engine::SceneManager::Register("MainMenu", jambry::BuildGameHub);
        // The services of the event restaurants and the season pass, as the start scene makes them.
        auto* services = engine::GameObject::Create("LiveServices");
        engine::DontDestroyOnLoad(services);
        events = services->AddComponent<jambry::EventDataController>();
        services->AddComponent<jambry::EventPassDataController>()->LoadDefaultEventPassData();
        services->AddComponent<jambry::ItemEventPassDataController>()->LoadDefaultItemEventPassData();
        Frames(1);
        events->LoadData();
        delivery->AllowProcessing();
        // Gacha on: a win pays tickets too.
        if (auto* pc = jambry::PlayerClassifyController::Instance.get()) pc->gachaPanelConfig.isActive = true;
    }
    void Shut() {
        jambry::OfferWiring::Unlink();
        jambry::LiveEventsWiring::Unlink();
        jambry::HubProviders::Clear();
        jambry::ShopLinks::Clear();
        delivery.reset();
        jambry::IAPStore::Set(nullptr);
        store.reset();
    }
    // The app killed: nothing in memory survives; a fresh world starts over the same folder.
    void Restart() {
        Shut();
        Relaunch();
        Boot();
    }
    // A new store over the same folder with this answer (the receipts file kept or not).
    void NewStore(platform::StoreAnswer a, bool keepReceipts = true) {
        if (!keepReceipts) engine::Files::Remove(data.path() / platform::LocalStore::kReceiptsFile);
        delivery.reset();
        answer = a;
        store = std::make_unique<platform::LocalStore>(
            data.path(),
            platform::LocalStore::CatalogueFromPacks(jambry::ConfigSource::BuiltIn("iap_packs").value_or("")), answer);
        jambry::IAPStore::Set(store.get());
        delivery = std::make_unique<jambry::IAPSilentProcesser>(*store);
        delivery->AllowProcessing();
    }
    // The files of the data folder kept aside, to start from them again (after a kill, or to take
    // the same road another way).
    void Snapshot() {
        namespace fs = std::filesystem;
        fs::remove_all(snap.path());
        fs::create_directories(snap.path());
        for (const auto& f : fs::directory_iterator(data.path()))
            if (f.is_regular_file()) fs::copy_file(f.path(), snap.path() / f.path().filename());
    }
    void BackToSnapshot() {
        namespace fs = std::filesystem;
        for (const auto& f : fs::directory_iterator(data.path())) fs::remove_all(f.path());
        for (const auto& f : fs::directory_iterator(snap.path())) fs::copy_file(f.path(), data.path() / f.path().filename());
    }
    // Purchases the store has recorded (each one a charge).
    int Receipts() const {
        auto text = engine::Files::ReadAll(data.path() / platform::LocalStore::kReceiptsFile);
        auto doc = text ? engine::JsonParse(*text) : std::nullopt;
        return doc && doc->contains("transactions") ? static_cast<int>(doc->at("transactions").size()) : 0;
    }
    // Closes what the hub's popup chain opened (today's calendar, an offer), as a person does.
    void CloseChain() {
        for (int round = 0; round < 4; ++round) {
            bool closed = false;
            for (const char* popup : {"DailyRewardPanel", "SalePackPanel", "StarterPackPanel", "RemoveAdsPackPanel"}) {
                auto* close = Find(std::string("Canvas/CanvasCamera/") + popup + "/Frame/CloseBtn");
                if (close && close->activeInHierarchy() && Tap(close->Path())) {
                    Seconds(0.7);
                    closed = true;
                }
            }
            if (!closed) return;
        }
    }

    platform::StoreAnswer answer = platform::StoreAnswer::Approve;
    std::unique_ptr<platform::LocalStore> store;
    std::unique_ptr<jambry::IAPSilentProcesser> delivery;
    jambry::EventDataController* events = nullptr;
    testsupport::TempDir snap;
};

}  // namespace apptest
