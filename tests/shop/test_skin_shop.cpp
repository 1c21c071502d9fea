// The customer-skin shop: what each tab lists and in which order, buying a skin for rubies (owned,
// saved, shown first in the next level), too few rubies sending the player to the ruby shop, and
// the menu button's one-time introduction.
#include "core/PlayerClassifyController.h"
#include "engine/Object.h"
#include "engine/Preferences.h"
#include "engine/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "shop/skins/CustomerConfigController.h"
#include "shop/skins/CustomerPanel.h"
#include "shop/skins/CustomerPanelTut.h"
#include "shop/skins/CustomerUIItem.h"
#include "tests/support/Taps.h"
#include "tests/shop/OfferFixture.h"

#include <vector>

using namespace jambry;

namespace {

constexpr int A = 900, B = 901, C = 902, D = 903;

class SkinShop : public shoptest::OfferTest {
protected:
    // Puts the four skins in place before a panel is opened. A (100) and D (30) are priced and
    // owned, C is free and owned, and B (50) is the one skin left to buy, so each sorting rule has
    // a case.
    SkinShop() {
        auto def = [](int id, int cost) {
            CustomerScriptable s;
            s.customerId = id;
            s.customerSprite = "customer_100";
            s.cost = cost;
            return s;
        };
        dc->customerScriptables = {def(A, 100), def(B, 50), def(C, 0), def(D, 30)};
        dc->gameData.customerDatas = {{A, true}, {B, false}, {C, true}, {D, true}};
        dc->gameData.customerShowOff.clear();
        // Records the requested tab instead of opening a shop. The lambda holds this fixture, so
        // it must not be called once the fixture is gone.
        OfferLinks::openShopPanel = [this](int tab) { shopTabs.push_back(tab); };
    }
    CustomerPanel* Open() {
        engine::Instantiate(CustomerPanel::Template(), canvas);
        Frames(2);
        return engine::FindObjectOfType<CustomerPanel>();
    }
    // Reads the ids in child order, which is the order on screen. Children already marked for
    // destruction are skipped: after a tab change the old entries could otherwise be counted
    // beside the new ones.
    std::vector<int> Listed(CustomerPanel* p) {
        std::vector<int> ids;
        for (auto* child : p->content->children())
            if (auto* item = child->GetComponent<CustomerUIItem>(); item && !child->destroyRequested()) ids.push_back(item->customerId);
        return ids;
    }
    // A failed ASSERT_TRUE leaves only this helper, not the calling test, which goes on to its own
    // checks.
    void TapBuy(CustomerPanel* p) {
        ASSERT_TRUE(testsupport::TapOn(p->btnBuy.get()));
        Frames(1);
    }
    std::vector<int> shopTabs;
};

TEST_F(SkinShop, TabsListForSaleUnownedFirstAndOwnedByRank) {
    auto* p = Open();
    ASSERT_TRUE(p);
    // C costs 0 and drops out. B comes first as the only unowned skin, and the owned A and D
    // follow in the order they were configured.
    EXPECT_EQ(p->customerShop, (std::vector<int>{B, A, D})) << "free skins are never for sale; unowned first";
    EXPECT_EQ(Listed(p), (std::vector<int>{B, A, D}));
    EXPECT_EQ(p->currentCustomerId, B) << "the first entry is selected";
    EXPECT_TRUE(p->btnBuy->activeSelf());
    EXPECT_EQ(p->txtCost->text, "50");
    // Set by hand, without a purchase, so the panel has to be told to rebuild its lists. D then
    // moves ahead of A, although A comes first in the configuration.
    dc->gameData.customerShowOff = {D};
    p->OnUpdateCustomerData();
    EXPECT_EQ(p->customerUnlocked, (std::vector<int>{D, A, C})) << "show-off, then bought, then free";
}

TEST_F(SkinShop, BuyingOwnsSavesAndShowsTheSkinFirst) {
    dc->SetRuby(60);
    auto* p = Open();
    // Counted with the panel open, so its own listener is included; that is why closing must leave
    // exactly one fewer.
    const std::size_t listeners = dc->onDataChange.size();
    TapBuy(p);  // B is selected
    EXPECT_EQ(dc->Ruby(), 10);
    EXPECT_EQ(p->txtGem->text, "10") << "the ruby text follows the balance";
    EXPECT_FALSE(p->btnBuy->activeSelf());
    ASSERT_FALSE(dc->gameData.customerShowOff.empty());
    EXPECT_EQ(dc->gameData.customerShowOff.front(), B);
    // Read back through Saved() and not from dc, so a purchase that changed only the memory would
    // fail here.
    const GameData saved = Saved();
    EXPECT_EQ(saved.ruby, 10);
    EXPECT_EQ(saved.customerShowOff.front(), B);
    bool owned = false;
    // True once an entry is both B and unlocked; the other owned skins do not count.
    for (const auto& c : saved.customerDatas) owned |= c.customerId == B && c.isUnlock;
    EXPECT_TRUE(owned);
    ASSERT_TRUE(testsupport::TapOn(testsupport::ShownNamed(p->gameObject(), "OwnedTab")));
    Frames(1);
    EXPECT_EQ(Listed(p).front(), B) << "the skin just bought leads the owned tab";

    // The second tap comes while the panel is closing and must do no harm; the half second lets
    // the closing finish before the panel is looked for.
    ASSERT_TRUE(testsupport::TapTwice(testsupport::ShownNamed(p->gameObject(), "CloseBtn")));
    Seconds(0.5);
    EXPECT_FALSE(engine::FindObjectOfType<CustomerPanel>());
    EXPECT_EQ(dc->onDataChange.size(), listeners - 1) << "a closed shop no longer hears ruby changes";
    EXPECT_EQ(ui->StackLenght(), 0) << "the skin shop is not on the back stack";
}

TEST_F(SkinShop, TooFewRubiesOpenTheRubyShopAndChangeNothing) {
    // Ten short of B's price of 50, and B is the skin selected on opening.
    dc->SetRuby(40);
    auto* p = Open();
    TapBuy(p);
    // Comparing the whole list also proves that the shop was asked for once only.
    EXPECT_EQ(shopTabs, std::vector<int>{3});
    EXPECT_EQ(dc->Ruby(), 40);
    EXPECT_TRUE(dc->gameData.customerShowOff.empty());
    EXPECT_TRUE(p->btnBuy->activeSelf());
}

TEST_F(SkinShop, TheMenuButtonIsIntroducedOnce) {
    classify->customerPanelConfig = {true, 1, 10};
    // The 1 and 10 are those of the configuration above. With both in place CheckCanShowCustomer
    // says yes while the button is still hidden; it takes CheckTut to show it and store the flag.
    dc->SetLevelState(1, 10, 1);
    auto* camera = engine::GameObject::Create("CanvasCamera", canvas);
    auto* row = engine::GameObject::Create("btnsContainer", camera);
    auto* ctl = CustomerConfigController::Build(row, camera, {0, 0});
    Frames(1);
    EXPECT_FALSE(ctl->customerBtn->activeSelf());
    EXPECT_TRUE(ctl->CheckCanShowCustomer());
    ctl->CheckTut();
    EXPECT_TRUE(ctl->customerBtn->activeSelf());
    EXPECT_EQ(engine::PlayerPrefs::GetInt("HasShowCustomer"), 1);
    Seconds(1);
    auto* tut = engine::FindObjectOfType<CustomerPanelTut>();
    ASSERT_TRUE(tut);
    ASSERT_TRUE(testsupport::TapOn(tut->interactBtns[0]->gameObject()));  // the tap on the pointed-at button opens the shop
    Seconds(1);
    EXPECT_TRUE(engine::FindObjectOfType<CustomerPanel>());
    EXPECT_FALSE(engine::FindObjectOfType<CustomerPanelTut>());
    EXPECT_FALSE(ctl->CheckCanShowCustomer());

    // The configuration switched off later: the introduced button still shows at hub start.
    classify->customerPanelConfig.isActive = false;
    // A second controller stands for a new hub start. It has none of the first one's fields and
    // CheckTut is not called on it, so the button must come back from what was stored.
    auto* again = CustomerConfigController::Build(row, camera, {0, 0});
    Frames(2);
    EXPECT_TRUE(again->customerBtn->activeSelf());
}

}  // namespace
