/*
 * Gives shop tests a freshly loaded player, a UI controller, a stretched canvas and a working
 * purchase route. The constructor loads the data first, then builds the UI, then opens the store.
 * A purchase passes through the global IAPStore pointer to LocalStore, is delivered by the
 * IAPSilentProcesser, and can be checked on disk through Saved. Tap drives the panels by object
 * path and lets frames run, so a test reads settled state. The processer refers to the store, so
 * teardown and reopening both drop the processer first.
 */
#pragma once
// The game core's services, the popup registry, a canvas and the store stand-in answering from a
// settable answer, for the shop's panels and offers.
#include "core/ServiceLinks.h"
#include "core/UIController.h"
#include "engine/Assets.h"
#include "engine/Files.h"
#include "engine/Input.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "platform/LocalStore.h"
#include "shop/ShopLinks.h"
#include "shop/packs/IAPPackHelper.h"
#include "shop/packs/IAPSilentProcesser.h"
#include "shop/packs/IAPStore.h"
#include "tests/core/DataFixture.h"

#include <memory>
#include <string>

namespace shoptest {

inline const std::string kPrefix = "com.brenmo.game.cooking.quorvo.jambry.";

class ShopTest : public coretest::DataTest {
protected:
    ShopTest() {
        LoadFresh();
        ui = services->AddComponent<jambry::UIController>();
        canvas = engine::GameObject::Create("Canvas");
        canvas->AddComponent<engine::Canvas>();
        engine::RectTransform::Stretch(canvas);
        OpenStore(platform::StoreAnswer::Approve);
    }
    ~ShopTest() override {
        // The processer was built on a reference to the store, and IAPStore holds a raw pointer to
        // it, so both let go before the store itself is destroyed.
        processer.reset();
        jambry::IAPStore::Set(nullptr);
        store.reset();
        jambry::ShopLinks::Clear();
        jambry::ServiceLinks::Clear();
    }
    // A new run of the store over the same data folder (a restart), with the run-wide handler.
    void OpenStore(platform::StoreAnswer answer) {
        // Same order as in the destructor. On the constructor's call the members are still null
        // and the resets do nothing.
        processer.reset();
        jambry::IAPStore::Set(nullptr);
        store.reset();
        auto text = engine::Assets::Text("Store/products.json");
        store = std::make_unique<platform::LocalStore>(data.path(), platform::LocalStore::ParseCatalogue(text.value_or("")),
                                                       answer);
        jambry::IAPStore::Set(store.get());
        processer = std::make_unique<jambry::IAPSilentProcesser>(*store);
        jambry::ServiceLinks::allowPurchaseDelivery();
    }
    // Reads the record back from disk, so a change that was made in memory but not saved shows up.
    // A failed decode is reported as a test failure and yields a default record.
    jambry::GameData Saved() {
        auto bytes = engine::Files::ReadAll(SavePath());
        auto saved = jambry::DataController::DecodeSave(bytes.value_or(""));
        EXPECT_TRUE(saved.has_value());
        return saved.value_or(jambry::GameData{});
    }
    // The two frames run even when the tap fails; the result tells only whether the tap itself
    // succeeded.
    bool Tap(const std::string& path) {
        bool ok = engine::Input::Tap(path);
        Frames(2);
        return ok;
    }

    jambry::UIController* ui = nullptr;
    engine::GameObject* canvas = nullptr;
    std::unique_ptr<platform::LocalStore> store;
    // Declared after store, so that even default member destruction would end it first.
    std::unique_ptr<jambry::IAPSilentProcesser> processer;
};

}  // namespace shoptest
