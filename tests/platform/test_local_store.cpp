// The store stand-in: catalogue input, the answers and their failure reasons, pending purchases,
// and the receipts file that keeps a completed purchase owed across restarts until confirmed.
#include "platform/LocalStore.h"

#include "engine/Files.h"
#include "tests/support/EngineFixture.h"

#include <gtest/gtest.h>

#include <optional>

using platform::LocalStore;
using platform::PurchaseFailureReason;
using platform::StoreAnswer;
using platform::StoreTransaction;

namespace {

// One product of each type. The tests rely on this: the consumable may be bought repeatedly, the
// non-consumable once.
std::vector<platform::StoreProduct> Catalogue() {
    return {{"p.ruby1", "Rubies", "60 rubies", "$0.99", "consumable"},
            {"p.removead", "No ads", "No more ads", "$2.99", "non_consumable"}};
}

// What a purchase reported. Both fields empty means that it is still undecided, as with a pending
// one.
struct Outcome {
    std::optional<StoreTransaction> completed;
    std::optional<PurchaseFailureReason> failed;
};

// Buys with callbacks that write to a local variable, so it suits purchases that are settled,
// refused or left pending within the call. Where a callback fires later, as after a question, call
// Purchase directly with an outcome that outlives it.
Outcome Buy(LocalStore& store, const std::string& id) {
    Outcome o;
    store.Purchase(
        id, [&](const StoreTransaction& t) { o.completed = t; },
        [&](const std::string&, PurchaseFailureReason r) { o.failed = r; });
    return o;
}

}  // namespace

// Of the five entries only a and d survive: the others lack an id, give the price as text, or have
// a negative price. A missing type becomes consumable, and 1.5 is shown with two decimals.
// Unreadable JSON, or products that are not a list, give an empty catalogue.
TEST(LocalStoreCatalogue, RefusesEntriesWithoutIdOrNumericPriceAndReadsPackTables) {
    auto products = LocalStore::ParseCatalogue(R"({"products":[
        {"id":"a","title":"A","description":"d","price":1.5},
        {"title":"no id","price":1},
        {"id":"b","price":"cheap"},
        {"id":"c","price":-2},
        {"id":"d","price":0.99,"type":"non_consumable"}]})");
    ASSERT_EQ(products.size(), 2u);
    EXPECT_EQ(products[0].priceText, "$1.50");
    EXPECT_EQ(products[0].type, "consumable");
    EXPECT_EQ(products[1].type, "non_consumable");
    EXPECT_TRUE(LocalStore::ParseCatalogue("not json").empty());
    EXPECT_TRUE(LocalStore::ParseCatalogue(R"({"products":{}})").empty());

    // A pack gives only id and price, so title and type are derived from the id: x.y.ruby1 is
    // titled ruby1, and the removead id becomes non-consumable. The pack without a price is
    // dropped.
    auto fromPacks = LocalStore::CatalogueFromPacks(
        R"({"packs":[{"id":"x.y.removead","price":2.99},{"id":"x.y.ruby1","price":0.99},{"id":"x.bad"}]})");
    ASSERT_EQ(fromPacks.size(), 2u);
    EXPECT_EQ(fromPacks[0].type, "non_consumable");
    EXPECT_EQ(fromPacks[1].title, "ruby1");
    EXPECT_EQ(fromPacks[1].priceText, "$0.99");
}

TEST(LocalStoreAnswers, EachAnswerEndsInItsOwnWay) {
    // One row per way a purchase can end. A reason of nullopt means that the failure callback must
    // not run; in the Pending row neither callback does. The row with an initDelay of 3 buys
    // without advancing time, so the store is not ready yet.
    struct Case {
        StoreAnswer answer;
        std::string product;
        double initDelay;
        bool completes;
        std::optional<PurchaseFailureReason> reason;
    };
    const Case cases[] = {
        {StoreAnswer::Approve, "p.ruby1", 0, true, std::nullopt},
        {StoreAnswer::Cancel, "p.ruby1", 0, false, PurchaseFailureReason::UserCancelled},
        {StoreAnswer::Fail, "p.ruby1", 0, false, PurchaseFailureReason::PaymentDeclined},
        {StoreAnswer::Approve, "p.unknown", 0, false, PurchaseFailureReason::ProductUnavailable},
        {StoreAnswer::Approve, "p.ruby1", 3, false, PurchaseFailureReason::PurchasingUnavailable},
        {StoreAnswer::Pending, "p.ruby1", 0, false, std::nullopt},
    };
    for (const auto& c : cases) {
        // A new directory each time, since receipts left by an approved case would count as owed
        // in the next.
        testsupport::TempDir dir;
        LocalStore store(dir.path(), Catalogue(), c.answer, c.initDelay);
        auto o = Buy(store, c.product);
        SCOPED_TRACE(c.product + " answer " + std::to_string(static_cast<int>(c.answer)));
        EXPECT_EQ(o.completed.has_value(), c.completes);
        EXPECT_EQ(o.failed, c.reason);
        EXPECT_EQ(store.Owed().size(), c.completes ? 1u : 0u) << "only a completed purchase is owed";
        if (o.completed) {
            EXPECT_FALSE(o.completed->receiptId.empty());
            EXPECT_EQ(o.completed->productId, c.product);
        }
    }
    EXPECT_EQ(std::string(platform::PurchaseFailureReasonName(PurchaseFailureReason::DuplicateTransaction)),
              "DuplicateTransaction");
    EXPECT_EQ(platform::ParseStoreAnswer("pending"), StoreAnswer::Pending);
    EXPECT_EQ(platform::ParseStoreAnswer("yes"), std::nullopt);
}

TEST(LocalStorePending, CompletesLaterToTheUnclaimedListenerAndBlocksASecondPurchase) {
    testsupport::TempDir dir;
    // The last argument is the pending delay: 5 seconds of advanced time must pass before the
    // purchase completes.
    LocalStore store(dir.path(), Catalogue(), StoreAnswer::Pending, 0, 5);
    std::vector<StoreTransaction> late;
    store.SetUnclaimedListener([&](const StoreTransaction& t) { late.push_back(t); });
    // The buyer hears at once that it waits, and neither a completion nor a failure.
    Outcome first;
    std::vector<std::string> pending;
    store.Purchase(
        "p.ruby1", [&](const StoreTransaction& t) { first.completed = t; },
        [&](const std::string&, PurchaseFailureReason r) { first.failed = r; },
        [&](const std::string& id) { pending.push_back(id); });
    EXPECT_EQ(pending, std::vector<std::string>{"p.ruby1"});
    EXPECT_FALSE(first.completed);
    EXPECT_FALSE(first.failed);
    // While the first purchase waits, a second one for the same product is refused rather than
    // queued.
    EXPECT_EQ(Buy(store, "p.ruby1").failed, PurchaseFailureReason::ExistingPurchasePending);
    store.Advance(2);
    EXPECT_TRUE(late.empty());
    // 2 + 4 = 6 seconds, past the delay of 5, so the purchase completes now. It reaches the
    // unclaimed listener and not the buyer's own callback.
    store.Advance(4);
    ASSERT_EQ(late.size(), 1u);
    EXPECT_EQ(late[0].productId, "p.ruby1");
    store.Advance(10);
    EXPECT_EQ(late.size(), 1u) << "a completion is reported once per run";
}

TEST(LocalStoreReceipts, OwedUntilConfirmedAcrossRestarts) {
    testsupport::TempDir dir;
    std::string first, second;
    {
        // The inner blocks stand for separate runs: the store is destroyed at the closing brace,
        // so the next one knows only what the receipts file holds.
        LocalStore store(dir.path(), Catalogue(), StoreAnswer::Approve);
        first = Buy(store, "p.ruby1").completed->receiptId;
        second = Buy(store, "p.removead").completed->receiptId;
        EXPECT_NE(first, second);
        // Confirming succeeds only for a receipt that is still owed; a repeated or unknown id
        // gives false. The second receipt is left unconfirmed for the next run.
        EXPECT_TRUE(store.ConfirmDelivered(first));
        EXPECT_FALSE(store.ConfirmDelivered(first)) << "a receipt is delivered once";
        EXPECT_FALSE(store.ConfirmDelivered("LS-nope"));
    }
    {
        LocalStore store(dir.path(), Catalogue(), StoreAnswer::Approve);
        std::vector<StoreTransaction> handed;
        // Setting the listener hands over owed purchases within the call, so whatever the listener
        // uses must be ready beforehand. The confirmed first receipt does not come back.
        store.SetUnclaimedListener([&](const StoreTransaction& t) { handed.push_back(t); });
        ASSERT_EQ(handed.size(), 1u);
        EXPECT_EQ(handed[0].receiptId, second);
        store.Restore();
        EXPECT_EQ(handed.size(), 2u) << "restore hands the owed purchase again";
        EXPECT_NE(Buy(store, "p.ruby1").completed->receiptId, first) << "receipt ids are never reused";
        EXPECT_TRUE(store.ConfirmDelivered(second));
    }
    // An unreadable receipts file must not stop the store: it is set aside under a .bad name and
    // the store starts with nothing owed.
    engine::Files::WriteAtomic(dir.path() / LocalStore::kReceiptsFile, "{broken");
    LocalStore store(dir.path(), Catalogue(), StoreAnswer::Approve);
    EXPECT_TRUE(store.Owed().empty());
    EXPECT_TRUE(engine::Files::Exists(dir.path() / "store_receipts.json.bad"));
    // The counter starts over with the file gone; the ids still never meet one given before.
    const std::string after = Buy(store, "p.ruby1").completed->receiptId;
    EXPECT_NE(after, first);
    EXPECT_NE(after, second);
    // The same with no file at all, as after a deleted save folder: a new id must still differ
    // from the last one given.
    engine::Files::Remove(dir.path() / LocalStore::kReceiptsFile);
    LocalStore fresh(dir.path(), Catalogue(), StoreAnswer::Approve);
    EXPECT_NE(Buy(fresh, "p.ruby1").completed->receiptId, after);
}

// The receipts file as it is stored: keys in alphabetical order, one space of indent.
TEST(LocalStoreReceipts, TheFileKeepsItsLayout) {
    testsupport::TempDir dir;
    LocalStore store(dir.path(), Catalogue(), StoreAnswer::Approve);
    const std::string first = Buy(store, "p.ruby1").completed->receiptId;
    const std::string second = Buy(store, "p.removead").completed->receiptId;
    ASSERT_TRUE(store.ConfirmDelivered(first));
    // Compared byte for byte, without a trailing newline. Entries stand in order of purchase, and
    // a delivered one stays in the file with its state changed instead of being removed. After two
    // purchases the next number is 3.
    const std::string expected = "{\n \"next\": 3,\n \"transactions\": [\n  {\n   \"product\": \"p.ruby1\",\n   \"receipt\": \"" +
                                 first + "\",\n   \"state\": \"delivered\"\n  },\n  {\n   \"product\": \"p.removead\",\n" +
                                 "   \"receipt\": \"" + second + "\",\n   \"state\": \"completed\"\n  }\n ]\n}";
    EXPECT_EQ(engine::Files::ReadAll(dir.path() / LocalStore::kReceiptsFile), expected);
}

// Ownership of a non-consumable starts with the purchase, not with its completion or delivery, and
// is kept in the receipts file. That is why each stage is tried both in the same run and after a
// restart.
TEST(LocalStoreReceipts, ANonConsumableIsSoldOnceWhateverItsReceiptsState) {
    // Left: how far the first purchase got; the second purchase is refused in each case, before
    // and after a restart, while a consumable sells again.
    enum class Left { Pending, Owed, Delivered };
    for (Left left : {Left::Pending, Left::Owed, Left::Delivered}) {
        SCOPED_TRACE(static_cast<int>(left));
        testsupport::TempDir dir;
        {
            LocalStore store(dir.path(), Catalogue(), left == Left::Pending ? StoreAnswer::Pending : StoreAnswer::Approve);
            EXPECT_FALSE(store.Owns("p.removead"));
            auto first = Buy(store, "p.removead");
            if (left == Left::Delivered) {
                // Only reached with the Approve answer, so the completed transaction is there to
                // dereference.
                EXPECT_TRUE(store.ConfirmDelivered(first.completed->receiptId));
            }
            EXPECT_TRUE(store.Owns("p.removead"));
            EXPECT_FALSE(store.Owns("p.ruby1"));
            // With the store now approving, a refusal can only come from the earlier purchase. The
            // Pending case needs this, as its store was set to leave purchases waiting.
            store.SetAnswer(StoreAnswer::Approve);
            EXPECT_TRUE(Buy(store, "p.removead").failed.has_value());
        }
        LocalStore store(dir.path(), Catalogue(), StoreAnswer::Approve);
        EXPECT_TRUE(store.Owns("p.removead"));
        // The reason tells the stages apart: a purchase still waiting reports
        // ExistingPurchasePending, while a completed one, owed or delivered, reports
        // DuplicateTransaction.
        EXPECT_EQ(Buy(store, "p.removead").failed, left == Left::Pending ? PurchaseFailureReason::ExistingPurchasePending
                                                                         : PurchaseFailureReason::DuplicateTransaction);
        EXPECT_TRUE(Buy(store, "p.ruby1").completed.has_value());
        // The first of these two is still unconfirmed, so an owed receipt does not block a
        // consumable.
        EXPECT_TRUE(Buy(store, "p.ruby1").completed.has_value());
    }
}

TEST(LocalStoreAsk, WaitsForTheCardsAnswerAndTakesOnePurchaseAtATime) {
    testsupport::TempDir dir;
    LocalStore store(dir.path(), Catalogue(), StoreAnswer::Ask);
    Outcome o;
    // Purchase returns with the question open, and o is filled in later from within Answer, so it
    // must live until then.
    store.Purchase(
        "p.ruby1", [&](const StoreTransaction& t) { o.completed = t; },
        [&](const std::string&, PurchaseFailureReason r) { o.failed = r; });
    ASSERT_TRUE(store.HasQuestion());
    EXPECT_EQ(store.QuestionProduct(), "p.ruby1");
    // The open question blocks the whole store, not just its own product: this is a different id
    // and is refused too.
    EXPECT_EQ(Buy(store, "p.removead").failed, PurchaseFailureReason::ExistingPurchasePending);
    store.Answer(StoreAnswer::Ask);
    EXPECT_TRUE(store.HasQuestion()) << "asking again is no answer";
    store.Answer(StoreAnswer::Cancel);
    EXPECT_FALSE(store.HasQuestion());
    EXPECT_EQ(o.failed, PurchaseFailureReason::UserCancelled);
    EXPECT_FALSE(o.completed);

    // Clears the cancellation, so the outcome below belongs to the second purchase alone.
    o = {};
    // The failure callback is left empty, which is allowed here because the answer is an approval.
    store.Purchase("p.ruby1", [&](const StoreTransaction& t) { o.completed = t; }, {});
    store.Answer(StoreAnswer::Approve);
    ASSERT_TRUE(o.completed);
    // The cancelled attempt left nothing owed; only the approved one counts.
    EXPECT_EQ(store.Owed().size(), 1u);
}
