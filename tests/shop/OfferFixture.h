#pragma once
// A loaded new player, the popup registry and a canvas to open offers on; the offers' links are
// dropped after each test.
#include "core/DataController.h"
#include "core/PopupLinks.h"
#include "core/UIController.h"
#include "engine/Files.h"
#include "engine/GameObject.h"
#include "kitchen/LevelSeams.h"
#include "shop/offers/OfferLinks.h"
#include "tests/core/DataFixture.h"

#include <gtest/gtest.h>

namespace shoptest {

class OfferTest : public coretest::DataTest {
protected:
    OfferTest() {
        LoadFresh();
        ui = services->AddComponent<jambry::UIController>();
        canvas = engine::GameObject::Create("Canvas");
        jambry::OfferLinks::cameraCanvas = [this] { return canvas; };
    }
    ~OfferTest() override {
        jambry::OfferLinks::Clear();
        jambry::PopupLinks::Clear();
        jambry::LevelSeams::Reset();
    }

    // The player record as "data.dat" holds it now.
    jambry::GameData Saved() {
        auto bytes = engine::Files::ReadAll(SavePath());
        EXPECT_TRUE(bytes.has_value());
        auto saved = jambry::DataController::DecodeSave(bytes.value_or(""));
        EXPECT_TRUE(saved.has_value());
        return saved.value_or(jambry::GameData{});
    }

    jambry::UIController* ui = nullptr;
    engine::GameObject* canvas = nullptr;
};

}  // namespace shoptest
