// The live events' links into the shop: a gold pass or Christmas pack that the shop's run-wide
// delivery grants (its popup gone before the store answered) is marked bought as well, on top of
// what the shop itself marks.
#include "app/LiveEventsWiring.h"
#include "engine/Preferences.h"
#include "shop/packs/IAPStore.h"
#include "tests/support/EngineFixture.h"

#include <gtest/gtest.h>

namespace {

class LiveEventsWiringTest : public testsupport::EngineTest {
protected:
    LiveEventsWiringTest() {
        engine::PlayerPrefs::Open(data.str());
        engine::PlayerPrefs::DeleteAll();
    }
    ~LiveEventsWiringTest() override {
        jambry::LiveEventsWiring::Unlink();
        jambry::IAPStore::onUnclaimedGranted = {};
    }
};

TEST_F(LiveEventsWiringTest, LateDeliveredPassAndPacksAreMarkedBought) {
    std::vector<std::string> shopSaw;
    jambry::IAPStore::onUnclaimedGranted = [&](const std::string& id) { shopSaw.push_back(id); };
    jambry::LiveEventsWiring::Link();
    const std::string prefix = "com.brenmo.game.cooking.quorvo.jambry.";
    jambry::IAPStore::onUnclaimedGranted(prefix + "goldpass");
    jambry::IAPStore::onUnclaimedGranted(prefix + "christmas2");
    jambry::IAPStore::onUnclaimedGranted(prefix + "ruby1");
    EXPECT_EQ(engine::PlayerPrefs::GetInt("ep_BuyPack"), 1);
    EXPECT_EQ(engine::PlayerPrefs::GetInt(prefix + "christmas2"), 1);
    EXPECT_EQ(engine::PlayerPrefs::GetInt(prefix + "christmas1"), 0);
    EXPECT_FALSE(engine::PlayerPrefs::HasKey(prefix + "ruby1"));
    EXPECT_EQ(shopSaw.size(), 3u) << "the shop's own marks still run";
}

}  // namespace
