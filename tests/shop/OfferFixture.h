#pragma once
// A loaded new player, the popup registry and a canvas to open offers on; the offers' links are
// dropped after each test.
#include "core/DataController.h"
#include "core/PopupLinks.h"
#include "core/UIController.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/Files.h"
#include "engine/Input.h"
#include "engine/GameObject.h"
#include "kitchen/LevelSeams.h"
#include "platform/LocalStore.h"
#include "shop/packs/IAPPackHelper.h"
#include "shop/packs/IAPTransactionStatus.h"
#include "shop/packs/IAPSilentProcesser.h"
#include "shop/packs/IAPStore.h"
#include "shop/offers/OfferLinks.h"
#include "tests/core/DataFixture.h"

#include <gtest/gtest.h>

#include <memory>

namespace shoptest {

class OfferTest : public coretest::DataTest {
protected:
    OfferTest() {
        LoadFresh();
        ui = services->AddComponent<jambry::UIController>();
        canvas = engine::GameObject::Create("Canvas");
        canvas->AddComponent<engine::Canvas>();  // a screen canvas: its popups take taps
        engine::RectTransform::Stretch(canvas);
        jambry::OfferLinks::cameraCanvas = [this] { return canvas; };
        // The store stand-in behind the store buttons, and the run-wide delivery behind it.
        store = std::make_unique<platform::LocalStore>(
            data.path(), platform::LocalStore::CatalogueFromPacks(jambry::ConfigSource::BuiltIn("iap_packs").value_or("")),
            platform::StoreAnswer::Approve);
        jambry::IAPStore::Set(store.get());
        delivery = std::make_unique<jambry::IAPSilentProcesser>(*store);
        delivery->AllowProcessing();
        jambry::IAPPackHelper::ownContents = &jambry::OfferLinks::GrantOwnContents;
    }
    ~OfferTest() override {
        jambry::IAPPackHelper::ownContents = {};
        delivery.reset();
        jambry::IAPStore::Set(nullptr);
        jambry::OfferLinks::Clear();
        jambry::PopupLinks::Clear();
        jambry::LevelSeams::Reset();
    }

    // A failed or cancelled purchase leaves the store's notice over the screen: a double tap
    // closes it, as it says.
    void DismissStoreNotice() {
        auto* status = jambry::IAPTransactionStatus::instance();
        if (!status || !status->shown()) return;
        for (int tap = 0; tap < 2; ++tap) {
            engine::Input::TapAt({540, 960});
            Frames(1);
        }
        EXPECT_FALSE(status->shown()) << "the store's notice stays";
    }

    // The player record as "data.dat" holds it now.
    jambry::GameData Saved() {
        auto bytes = engine::Files::ReadAll(SavePath());
        EXPECT_TRUE(bytes.has_value());
        auto saved = jambry::DataController::DecodeSave(bytes.value_or(""));
        EXPECT_TRUE(saved.has_value());
        return saved.value_or(jambry::GameData{});
    }

    std::unique_ptr<platform::LocalStore> store;
    std::unique_ptr<jambry::IAPSilentProcesser> delivery;
    jambry::UIController* ui = nullptr;
    engine::GameObject* canvas = nullptr;
};

}  // namespace shoptest
