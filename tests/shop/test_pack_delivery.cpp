// The pack table and the run-wide purchase delivery over the store stand-in: every pack granted
// once and saved, a kill between payment and grant delivered at the next start, nothing for a
// cancelled or failed purchase, and a pack table that does not parse falling back to the built-in.
#include "core/ConfigSource.h"
#include "core/ServiceLinks.h"
#include "platform/LocalStore.h"
#include "shop/packs/IAPPackHelper.h"
#include "shop/packs/IAPSilentProcesser.h"
#include "tests/core/DataFixture.h"

#include "engine/Files.h"

#include <gtest/gtest.h>

using jambry::IAPPackHelper;
using jambry::IAPSilentProcesser;
using jambry::Packs;
using platform::LocalStore;
using platform::StoreAnswer;

namespace {

// Drives purchases from a local store through the silent processer into the player data, and
// checks the result both in memory and in the save file read back from disk. The fixture starts
// from fresh data; the store keeps its state in the same data folder, so a second store opened in
// one test stands for the next start of the game. A processer holds what it receives until
// allowPurchaseDelivery is called, so the tests that grant something build the store, then the
// processer, and then open that gate. The first tests need no store: they feed pack tables as text
// and look up prices and amounts.
class PackDelivery : public coretest::DataTest {
protected:
    PackDelivery() { LoadFresh(); }
    // The links are static and outlive the fixture, so they are cleared here to keep one test's
    // hooks out of the next.
    ~PackDelivery() override { jambry::ServiceLinks::Clear(); }

    // The catalogue comes from the built-in pack text, not from whatever a test has put in the
    // remote table. Opening a second store on the same data path picks up purchases that an
    // earlier one left undelivered.
    std::unique_ptr<LocalStore> OpenStore(StoreAnswer answer) {
        auto text = jambry::ConfigSource::BuiltIn("iap_packs");
        return std::make_unique<LocalStore>(data.path(), LocalStore::CatalogueFromPacks(text.value_or("")), answer);
    }
    // Buys through the store while nobody takes the completion (the popup closed, the app died).
    static void BuyUnclaimed(LocalStore& store, const std::string& id) {
        // The empty completion never passes the transaction on, so a grant after this call can
        // come only from the run-wide handler.
        store.Purchase(id, [](const platform::StoreTransaction&) {}, {});
    }
    jambry::GameData Saved() {
        // EXPECT is used because the fatal ASSERT macros cannot stand in a function that returns a
        // value. On a missing or unreadable save the test is marked failed and goes on with
        // default data.
        auto bytes = engine::Files::ReadAll(SavePath());
        EXPECT_TRUE(bytes.has_value());
        auto saved = jambry::DataController::DecodeSave(bytes.value_or(""));
        EXPECT_TRUE(saved.has_value());
        return saved.value_or(jambry::GameData{});
    }
};

}  // namespace

TEST(PackTable, RefusesBadRecordsAndCutsItemArraysToTheirCommonLength) {
    // Three ids against two amounts leave two pairs, so id 3 is dropped. The lookup of "neg"
    // answers 0, just as an absent id does, and not -5.
    auto packs = Packs::Parse(R"({"packs":[
        {"id":"a","price":1.99,"rubyAmount":10,"itemIds":[1,2,3],"itemAmounts":[5,6]},
        {"id":"neg","rubyAmount":-5},
        {"id":"txt","price":"1.99"},
        {"price":1},
        {"id":"a","rubyAmount":999}]})");
    ASSERT_TRUE(packs);
    ASSERT_EQ(packs->packs.size(), 2u);
    EXPECT_EQ(packs->GetPackRubyAmount("a"), 10) << "the first record with the id wins";
    EXPECT_EQ(packs->GetPackItemIds("a"), (std::vector<int>{1, 2}));
    EXPECT_EQ(packs->GetPackItemAmounts("a"), (std::vector<int>{5, 6}));
    EXPECT_FLOAT_EQ(packs->GetPackPrice("a"), 1.99f);
    EXPECT_EQ(packs->GetPackRubyAmount("neg"), 0);
    EXPECT_FLOAT_EQ(packs->GetPackPrice("absent"), 0.f);
    EXPECT_TRUE(packs->GetPackItemIds("absent").empty());
    // A wrong outer shape gives no table at all, which is different from a table with no packs;
    // the fallback to the built-in table depends on telling them apart.
    EXPECT_FALSE(Packs::Parse("[1,2]"));
    EXPECT_FALSE(Packs::Parse(R"({"packs":"x"})"));
}

TEST_F(PackDelivery, MalformedRemoteTableFallsBackToTheBuiltInOne) {
    const std::string starter = "com.brenmo.game.cooking.quorvo.jambry.starterpack";
    float builtIn = IAPPackHelper::BuiltIn().GetPackPrice(starter);
    // An unknown id has price 0, so without this check the comparisons below could pass with the
    // pack missing from both tables.
    ASSERT_GT(builtIn, 0.f);
    // The three texts fail at different depths: not JSON, a "packs" that is no array, and an array
    // where the object should be.
    for (const char* bad : {"{not json", R"({"packs":5})", R"([{"id":"x"}])"}) {
        remote["iap_packs"] = bad;
        EXPECT_FLOAT_EQ(IAPPackHelper::GetPackPrice(starter), builtIn) << bad;
    }
    remote["iap_packs"] = R"({"packs":[{"id":")" + starter + R"(","price":9.99}]})";
    EXPECT_FLOAT_EQ(IAPPackHelper::GetPackPrice(starter), 9.99f) << "a good remote table counts at the next lookup";
    // A table kept from an earlier lookup gives way to every new text, good or bad.
    remote["iap_packs"] = R"({"packs":[{"id":")" + starter + R"(","price":4.99}]})";
    EXPECT_FLOAT_EQ(IAPPackHelper::GetPackPrice(starter), 4.99f);
    // The last good price was 4.99. The lookup must go back to the built-in price and not keep the
    // last table that parsed.
    remote["iap_packs"] = "{not json";
    EXPECT_FLOAT_EQ(IAPPackHelper::GetPackPrice(starter), builtIn);
}

// The attribution prices come from the built-in tracking table alone, whatever the remote table says.
TEST_F(PackDelivery, TrackingPricesComeFromTheBuiltInTrackingTable) {
    const std::string starter = "com.brenmo.game.cooking.quorvo.jambry.starterpack";
    remote["iap_packs"] = R"({"packs":[{"id":")" + starter + R"(","price":9.99}]})";
    // This has to hold before the next check means anything, since a missing price of 0 would also
    // differ from 9.99.
    EXPECT_GT(IAPPackHelper::GetTrackingPackPrice(starter), 0.f);
    EXPECT_NE(IAPPackHelper::GetTrackingPackPrice(starter), 9.99f);
    for (const auto& pack : IAPPackHelper::BuiltIn().packs)
        EXPECT_GT(IAPPackHelper::GetTrackingPackPrice(pack.id), 0.f) << pack.id << " has no tracking price";
    EXPECT_FLOAT_EQ(IAPPackHelper::GetTrackingPackPrice("absent"), 0.f);
}

TEST_F(PackDelivery, EveryPackIsGrantedOnceAndSaved) {
    auto store = OpenStore(StoreAnswer::Approve);
    IAPSilentProcesser processer(*store);
    jambry::ServiceLinks::allowPurchaseDelivery();
    for (const auto& pack : IAPPackHelper::BuiltIn().packs) {
        SCOPED_TRACE(pack.id);
        int ruby = dc->Ruby();
        // A negative stored value counts as nothing spent: from -1, a pack at 1.99 must lead to
        // 1.99, not 0.99.
        float value = dc->UserIapValue() < 0 ? 0 : dc->UserIapValue();
        std::vector<int> before;
        // Quantities are noted per position, so the check below expects a pack to list an id once.
        // The same id with amounts 2 and 3 would rise by 5 and match neither.
        for (int id : pack.itemIds) before.push_back(dc->GetItemQuantity(id));
        store->Purchase(pack.id, [&](const platform::StoreTransaction& t) { processer.OnCompletePurchase(t); }, {});
        EXPECT_EQ(dc->Ruby(), ruby + pack.rubyAmount);
        for (std::size_t i = 0; i < pack.itemIds.size(); ++i)
            EXPECT_EQ(dc->GetItemQuantity(pack.itemIds[i]), before[i] + pack.itemAmounts[i]);
        EXPECT_FLOAT_EQ(dc->UserIapValue(), value + pack.price);
        EXPECT_EQ(dc->RemoveAds(), 1);
        // Nothing is checked for packs without energy time, because the player data is shared by
        // the whole loop and an earlier pack's time may still be running.
        if (pack.unlimitedEnergyTime > 0) {
            EXPECT_TRUE(dc->IsUnlimitedEnergy());
        }
        EXPECT_EQ(Saved().ruby, dc->Ruby()) << "the grant is saved before it counts as delivered";
        EXPECT_TRUE(store->Owed().empty());
    }
    int ruby = dc->Ruby();
    store->Restore();
    EXPECT_EQ(dc->Ruby(), ruby) << "restore grants nothing already delivered";
}

TEST_F(PackDelivery, AKillBetweenPaymentAndGrantIsDeliveredOnceAtTheNextStart) {
    const std::string id = "com.brenmo.game.cooking.quorvo.jambry.ruby1";
    const int rubies = IAPPackHelper::BuiltIn().GetPackRubyAmount(id);
    ASSERT_GT(rubies, 0);
    const int start = dc->Ruby();
    {
        auto store = OpenStore(StoreAnswer::Approve);
        BuyUnclaimed(*store, id);  // the app dies here: paid, never granted
    }
    EXPECT_EQ(dc->Ruby(), start);
    // The first run must deliver the owed pack; the second opens the same store data again and
    // must find nothing left to deliver.
    for (int run = 0; run < 2; ++run) {
        auto store = OpenStore(StoreAnswer::Approve);
        IAPSilentProcesser processer(*store);
        EXPECT_EQ(dc->Ruby(), run == 0 ? start : start + rubies) << "nothing is granted before the player data is loaded";
        // In the first run the paid pack waits in this list until the gate opens; in the second
        // the list is empty because the delivery was settled.
        EXPECT_EQ(processer.iapPacks.size(), run == 0 ? 1u : 0u);
        jambry::ServiceLinks::allowPurchaseDelivery();
        EXPECT_EQ(dc->Ruby(), start + rubies) << "run " << run;
        EXPECT_EQ(Saved().ruby, start + rubies);
        EXPECT_EQ(Saved().RemoveAds, 1);
    }
}

TEST_F(PackDelivery, CancelledFailedAndLatePurchases) {
    const std::string id = "com.brenmo.game.cooking.quorvo.jambry.ruby1";
    const int rubies = IAPPackHelper::BuiltIn().GetPackRubyAmount(id);
    const int start = dc->Ruby();
    for (auto answer : {StoreAnswer::Cancel, StoreAnswer::Fail}) {
        auto store = OpenStore(answer);
        IAPSilentProcesser processer(*store);
        // The gate is opened before the purchase, so a missing grant is due to the store's answer
        // and not to a delivery still held back.
        jambry::ServiceLinks::allowPurchaseDelivery();
        BuyUnclaimed(*store, id);
        // The wait is as long as the one that brings the pending approval below, so a late grant
        // would show up here.
        store->Advance(60);
        EXPECT_EQ(dc->Ruby(), start);
        EXPECT_EQ(dc->RemoveAds(), 0);
    }
    auto store = OpenStore(StoreAnswer::Pending);
    IAPSilentProcesser processer(*store);
    jambry::ServiceLinks::allowPurchaseDelivery();
    BuyUnclaimed(*store, id);
    EXPECT_EQ(dc->Ruby(), start);
    store->Advance(60);
    EXPECT_EQ(dc->Ruby(), start + rubies) << "a late approval is granted by the run-wide handler";
    // More time and a restore are two chances for the store to report the same purchase again;
    // neither may pay twice.
    store->Advance(60);
    store->Restore();
    EXPECT_EQ(dc->Ruby(), start + rubies);
}
