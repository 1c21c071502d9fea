/*
 * Checks the popup registry with its stack, the back key, and the timed closing of views. A setter
 * such as SetUIShop stores a view and pushes its kind, and the view pops the stack when it hides.
 * On the back key the controller takes the top kind, asks the current screen whether it handles
 * it, and hides the matching view; with an empty stack it calls the screen's fallback. The lock
 * stops only the key: pushes and pops go on under it, or the stack would no longer match what is
 * open.
 */
#include "core/UIController.h"
#include "core/UIView.h"
#include "engine/Animator.h"
#include "engine/Input.h"
#include "engine/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/Taps.h"

#include <algorithm>
#include <set>
#include <string>
#include <vector>

using namespace jambry;
using engine::GameObject;

namespace {

// A popup that counts its closes and pops itself, as every popup does.
struct Popup : UIView {
    void OnHide() override {
        ++hides;
        // The pop takes no kind and removes whatever is on top, so a popup has to be the top entry
        // when it hides.
        if (auto* ui = UIController::Instance()) ui->PopUiOutStack();
    }
    int hides = 0;
};

// A popup that closes with the common steps.
struct AnimatedPopup : UIView {
    void OnShow() override { ShowWithAppear(); }
    void OnHide() override {
        // HideAfterDisappear returns false while a close is already running. So accepted counts
        // the requests that started a close, and closed counts the closes that ran to their end.
        if (HideAfterDisappear({.after = [this] { ++closed; }})) ++accepted;
    }
    // Lets a test choose the steps, such as real time or destroying the object, which OnHide
    // leaves at their defaults.
    bool Close(HideSteps steps) { return HideAfterDisappear(std::move(steps)); }
    int accepted = 0, closed = 0;
};

// A screen component standing for the hub or the level.
struct Screen : engine::Component {};

// Gives each test a live UIController as the instance, together with helpers for building views
// and emptying the stack.
class Registry : public testsupport::EngineTest {
protected:
    Registry() { ui = GameObject::Create("UIController")->AddComponent<UIController>(); }
    template <class T = Popup>
    T* MakeView(const std::string& name) {
        return GameObject::Create(name)->AddComponent<T>();
    }
    // A popup on the screen with a close button, as a person closes it.
    AnimatedPopup* MakeClosable(const std::string& name) {
        // The button gets a canvas above it, a placed rectangle and an image, so that a simulated
        // tap has something on the screen to hit.
        auto* canvas = GameObject::Create(name + "Canvas");
        canvas->AddComponent<engine::Canvas>();
        auto* view = GameObject::Create(name, canvas)->AddComponent<AnimatedPopup>();
        auto* close = GameObject::Create("CloseBtn", view->gameObject());
        engine::RectTransform::Place(close, {0, 0}, {200, 100});
        close->AddComponent<engine::Image>();
        // The listener keeps a Ref and not the raw pointer, so a click after the view is destroyed
        // finds null and does nothing.
        engine::Ref<AnimatedPopup> ref(view);
        close->AddComponent<engine::Button>()->onClick.AddListener([ref] {
            if (auto* v = ref.get()) v->OnHide();
        });
        return view;
    }
    // Returns the kinds top first, and leaves the stack empty.
    std::vector<UIType> Drain() {
        std::vector<UIType> out;
        while (ui->StackLenght() > 0) {
            out.push_back(ui->GetCurrentUi());
            ui->PopUiOutStack();
        }
        return out;
    }
    UIController* ui = nullptr;
};

}  // namespace

// An empty stack reports none, and popping it changes nothing, so the length cannot go below zero.
// The back key starts unlocked.
TEST_F(Registry, EmptyStackAndTheLock) {
    EXPECT_EQ(ui->GetCurrentUi(), UIType::none);
    EXPECT_EQ(ui->StackLenght(), 0);
    ui->PopUiOutStack();
    EXPECT_EQ(ui->StackLenght(), 0);
    EXPECT_TRUE(ui->CanBack());
}

// Opens and closes, with the back key locked at any step: the stack holds exactly the popups still
// open, most recent on top, so the back key works again once the lock goes.
TEST_F(Registry, TheStackHoldsTheOpenPopupsWhateverTheLock) {
    // One action on the controller; kind matters only for Push.
    struct Step {
        enum { Lock, Unlock, Push, Pop, Shop } what;
        UIType kind = UIType::none;
    };
    using S = Step;
    const struct {
        const char* name;
        std::vector<Step> steps;
        std::vector<UIType> open;  // bottom first
    } table[] = {
        {"pause under the lock, closed after it", {{S::Lock}, {S::Push, UIType::PauseGamePanel}, {S::Unlock}, {S::Pop}}, {}},
        {"pause under the lock, still open", {{S::Lock}, {S::Push, UIType::PauseGamePanel}, {S::Unlock}}, {UIType::PauseGamePanel}},
        {"a popup over pause opened and closed under the lock",
         {{S::Lock}, {S::Push, UIType::PauseGamePanel}, {S::Push, UIType::BuyItemPanel}, {S::Pop}, {S::Unlock}},
         {UIType::PauseGamePanel}},
        {"a property shown and closed under the lock", {{S::Lock}, {S::Shop}, {S::Pop}, {S::Unlock}}, {}},
        {"opened before the lock, closed under it",
         {{S::Push, UIType::SettingPanel}, {S::Lock}, {S::Push, UIType::LanguagePanel}, {S::Pop}, {S::Unlock}},
         {UIType::SettingPanel}},
    };
    for (const auto& row : table) {
        // All rows share one controller, so each starts from an empty stack and an unlocked key.
        ui->ClearStack();
        ui->SetCanBack(true);
        for (const Step& s : row.steps) switch (s.what) {
            case S::Lock: ui->SetCanBack(false); break;
            case S::Unlock: ui->SetCanBack(true); break;
            case S::Push: ui->PushUitoStack(s.kind); break;
            case S::Pop: ui->PopUiOutStack(); break;
            // Opens through the property instead of a plain push, so that the setter's own push is
            // tested under the lock too.
            case S::Shop: ui->SetUIShop(MakeView("Shop")); break;
        }
        std::vector<UIType> top = row.open;
        // The table lists the open popups bottom first while Drain gives them top first, so the
        // expected list is turned round before comparing.
        std::reverse(top.begin(), top.end());
        EXPECT_EQ(Drain(), top) << row.name;
    }
}

TEST_F(Registry, PropertiesStoreTheViewAndPushTheirKind) {
    auto* reward = MakeView("Reward");
    auto* energy = MakeView("Energy");
    ui->SetUIReward(reward);
    ui->SetUIEnergy(energy);
    EXPECT_EQ(ui->GetCurrentUi(), UIType::EnergyPanel);
    // Popping removes only the stack entry. The energy view can still be read from its property
    // below.
    ui->PopUiOutStack();
    EXPECT_EQ(ui->GetCurrentUi(), UIType::RewardPanel);
    EXPECT_EQ(ui->UIReward().get(), reward);
    EXPECT_EQ(ui->UIEnergy().get(), energy);

    // A sample of the table, including the two ice-cream kinds and the last entries.
    auto* v = MakeView("V");
    // The reward entry is still on the stack and would otherwise turn up at the end of the drained
    // list.
    ui->ClearStack();
    ui->SetUICream0(v);
    ui->SetUICream1(v);
    ui->SetUIEventSeleclLevel(v);
    ui->SetUILogOut(v);
    ui->SetUISeleclLevel(v);
    ui->SetUIFeedback(v);
    ui->SetUIEventPassPanel(v);
    ui->SetUINoelDayPackPanel(v);
    // The reverse of the order of the calls. Setter and kind names do not always match:
    // SetUIEventSeleclLevel pushes EventDetailPanel, and SetUISeleclLevel pushes SelectLevelPanel.
    EXPECT_EQ(Drain(), (std::vector<UIType>{UIType::NoelDayPackPanel, UIType::EventPassPanel, UIType::FeedBackPanel,
                                           UIType::SelectLevelPanel, UIType::LogoutPanel, UIType::EventDetailPanel,
                                           UIType::IceCreamPanel1, UIType::IceCreamPanel0}));
    // Pins two numeric values, so that a change to the enum that shifts them is noticed.
    EXPECT_EQ(static_cast<int>(UIType::EventPassPanel), 60);
    EXPECT_EQ(static_cast<int>(UIType::ForceQuit), 43);

    // Kinds without a property.
    for (UIType k : {UIType::none, UIType::PauseGamePanel, UIType::WinGamePanel, UIType::LoseGamePanel,
                     UIType::ForceQuit, UIType::UpdatePanel, UIType::QuitGamePanel, UIType::LoginPanel})
        EXPECT_FALSE(UIController::HasProperty(k)) << static_cast<int>(k);
}

TEST_F(Registry, ClearStackKeepsTheRegistryAndTheSameKindMayStandTwice) {
    auto* shop = MakeView("Shop");
    ui->SetUIShop(shop);
    // Storing the same view again pushes a second entry; the stack does not look for duplicates.
    // Clearing it afterwards leaves the stored view in place.
    ui->SetUIShop(shop);
    EXPECT_EQ(ui->StackLenght(), 2);
    ui->ClearStack();
    EXPECT_EQ(ui->StackLenght(), 0);
    EXPECT_EQ(ui->UIShop().get(), shop);
}

TEST_F(Registry, DuplicateDestroysItselfAndTheFirstKeepsItsState) {
    auto* shop = MakeView("Shop");
    ui->SetUIShop(shop);
    auto* second = GameObject::Create("UIController2")->AddComponent<UIController>();
    // Taken before the frame in which the duplicate goes, since the raw pointer cannot be used
    // after that.
    engine::Ref<UIController> ref(second);
    Frames(1);
    EXPECT_FALSE(ref);
    EXPECT_EQ(UIController::Instance(), ui);
    EXPECT_EQ(ui->GetCurrentUi(), UIType::ShopPanel);
    EXPECT_EQ(ui->UIShop().get(), shop);
}

TEST_F(Registry, DestroyedViewReadsAsAbsent) {
    auto* shop = MakeView("Shop");
    ui->SetUIShop(shop);
    // The view is destroyed without OnHide, so nothing pops its entry. The property then reads as
    // absent while the kind stays on top.
    engine::Destroy(shop->gameObject());
    Frames(1);
    EXPECT_FALSE(ui->UIShop());
    EXPECT_EQ(ui->GetCurrentUi(), UIType::ShopPanel);  // the entry stays
}

// ---- the back key ----

namespace {

// One row of the back-key table: what is on the stack, the state of the lock and the screen, and
// then the expected counts after a single key press.
struct BackCase {
    const char* name;
    bool canBack;
    std::vector<UIType> pushed;  // kinds pushed through PushUitoStack
    bool shopOnTop;              // then the shop popup shown through its property
    bool destroyShop;            // and destroyed again
    bool screenSet;
    bool screenGone;
    // The kinds the screen says it handles; for a kind outside this set the key does nothing.
    std::set<UIType> handled;
    // expected
    int shopHides, pauseHides, fallbacks, stackAfter;
};

class BackKey : public Registry, public ::testing::WithParamInterface<BackCase> {};

}  // namespace

TEST_P(BackKey, Rules) {
    const BackCase& c = GetParam();
    auto* shop = MakeView("Shop");
    auto* pause = MakeView("Pause");
    auto* screen = GameObject::Create("Screen")->AddComponent<Screen>();
    int fallbacks = 0;
    for (UIType k : c.pushed) ui->PushUitoStack(k);
    // Comes after the plain pushes, so the shop is the top entry whenever a row asks for it.
    if (c.shopOnTop) ui->SetUIShop(shop);
    if (c.destroyShop) engine::Destroy(shop->gameObject());
    // The callbacks refer to locals of this test, which still exist when OnBackKey runs below.
    if (c.screenSet)
        ui->SetBackKeyScreen(BackKeyScreen{
            .owner = screen,
            .handles = [&](UIType k) { return c.handled.count(k) > 0; },
            .ownPanel = [&](UIType k) -> UIView* { return k == UIType::PauseGamePanel ? pause : nullptr; },
            .openFallback = [&] { ++fallbacks; },
        });
    if (c.screenGone) engine::Destroy(screen->gameObject());
    // Lets the destroyed objects go before the key is pressed. The lock is set only after that, so
    // it cannot affect how the stack was built.
    Frames(1);
    ui->SetCanBack(c.canBack);
    ui->OnBackKey();
    // A destroyed shop's counter must not be read, so 0 is used in its place.
    EXPECT_EQ(c.destroyShop ? 0 : shop->hides, c.shopHides) << c.name;
    EXPECT_EQ(pause->hides, c.pauseHides) << c.name;
    EXPECT_EQ(fallbacks, c.fallbacks) << c.name;
    EXPECT_EQ(ui->StackLenght(), c.stackAfter) << c.name;
}

// With reward and shop on the stack, the key hides the shop, which pops itself and leaves one
// entry. Pause has no property, so its view comes from the screen's ownPanel. When no view can be
// found, because it was never set, was destroyed, or ownPanel returns null, the entry stays. The
// fallback needs an empty stack, an unlocked key and a living screen.
INSTANTIATE_TEST_SUITE_P(
    Table, BackKey,
    ::testing::Values(
        //        name                         canBack pushed                      shop  dead  scr   gone  handled
        BackCase{"empty stack: fallback",      true,  {},                          false, false, true, false, {},                      0, 0, 1, 0},
        BackCase{"locked, empty: nothing",     false, {},                          false, false, true, false, {},                      0, 0, 0, 0},
        BackCase{"locked, shop: nothing",      false, {},                          true,  false, true, false, {UIType::ShopPanel},     0, 0, 0, 1},
        BackCase{"shop on top: hidden",        true,  {UIType::RewardPanel},       true,  false, true, false, {UIType::ShopPanel},     1, 0, 0, 1},
        BackCase{"kind not handled: nothing",  true,  {},                          true,  false, true, false, {UIType::EnergyPanel},   0, 0, 0, 1},
        BackCase{"own panel: pause hidden",    true,  {UIType::PauseGamePanel},    false, false, true, false, {UIType::PauseGamePanel},0, 1, 0, 0},
        BackCase{"own panel missing: nothing", true,  {UIType::WinGamePanel},      false, false, true, false, {UIType::WinGamePanel},  0, 0, 0, 1},
        BackCase{"property never set",         true,  {UIType::EnergyPanel},       false, false, true, false, {UIType::EnergyPanel},   0, 0, 0, 1},
        BackCase{"view destroyed: nothing",    true,  {},                          true,  true,  true, false, {UIType::ShopPanel},     0, 0, 0, 1},
        BackCase{"no screen: nothing",         true,  {},                          false, false, false, false, {},                     0, 0, 0, 0},
        BackCase{"screen destroyed: nothing",  true,  {},                          false, false, true, true,  {},                      0, 0, 0, 0}),
    [](const ::testing::TestParamInfo<BackCase>& i) {
        // GoogleTest wants letters, digits and underscores in these names, and no two alike.
        // "locked, empty: nothing" becomes "lockedemptynothing", so rows must differ in more than
        // spaces or punctuation.
        std::string n;
        for (const char* p = i.param.name; *p; ++p)
            if (std::isalnum(static_cast<unsigned char>(*p))) n += *p;
        return n;
    });

TEST_F(Registry, BackKeyPressReachesTheRegistry) {
    auto* shop = MakeView("Shop");
    auto* screen = GameObject::Create("Screen")->AddComponent<Screen>();
    // ownPanel and openFallback stay unset, as the shop is found through its property and the
    // stack is not empty.
    ui->SetBackKeyScreen({.owner = screen, .handles = [](UIType k) { return k == UIType::ShopPanel; }});
    ui->SetUIShop(shop);
    // Sends the press through the engine's input, so the controller has to pick it up in its own
    // frame; the table above calls OnBackKey directly.
    engine::Input::PressBack();
    Frames(1);
    EXPECT_EQ(shop->hides, 1);
    EXPECT_EQ(ui->StackLenght(), 0);
}

// ---- opening and closing a view ----

TEST_F(Registry, ViewClosesWithDisappearAfterAFifthOfASecond) {
    auto* view = MakeClosable("Popup");
    auto* anim = view->gameObject()->AddComponent<engine::Animator>();
    auto* close = view->gameObject()->Find("CloseBtn");
    view->OnShow();
    EXPECT_EQ(anim->GetCurrentStateName(), "Appear");
    ASSERT_TRUE(testsupport::TapTwice(close));  // a second close while closing is refused
    Frames(1);
    EXPECT_EQ(view->accepted, 1);
    EXPECT_TRUE(view->hiding());
    EXPECT_EQ(anim->GetCurrentStateName(), "Disappear");
    // Still inside the 0.2 s the close takes, so the view must stay active. The next wait brings
    // the total past it.
    Seconds(0.15);
    EXPECT_TRUE(view->gameObject()->activeSelf());
    Seconds(0.1);
    EXPECT_FALSE(view->gameObject()->activeSelf());
    // Two taps, but the closing step ran once.
    EXPECT_EQ(view->closed, 1);
    EXPECT_FALSE(view->hiding());

    view->OnShow();  // opens again and can close again
    EXPECT_TRUE(view->gameObject()->activeSelf());
    ASSERT_TRUE(testsupport::TapOn(close));
    Frames(1);
    EXPECT_EQ(view->accepted, 2);
}

// Time stands still first, then runs again. The scaled hide waits for that, the real-time one ends
// regardless, and the reopened view must survive both waits. None of the three has an Animator, so
// hiding must work without one.
TEST_F(Registry, ViewHideInScaledOrRealTimeAndShowCallsOffAPendingHide) {
    auto* scaled = MakeView<AnimatedPopup>("Scaled");
    auto* real = MakeView<AnimatedPopup>("Real");
    auto* reopened = MakeView<AnimatedPopup>("Reopened");
    engine::Time::SetTimeScale(0);
    scaled->Close({});
    real->Close({.realtime = true});
    reopened->Close({.destroy = true});
    // Showing the view calls off the whole pending hide, including the destroy it was asked to end
    // with.
    reopened->OnShow();
    EXPECT_FALSE(reopened->hiding());
    Seconds(1);
    EXPECT_TRUE(scaled->gameObject()->activeSelf());
    EXPECT_FALSE(real->gameObject()->activeSelf());
    // A Ref lets the check below see a destroyed view as false before anything is read from it.
    engine::Ref<AnimatedPopup> kept(reopened);
    engine::Time::SetTimeScale(1);
    Seconds(0.3);
    EXPECT_FALSE(scaled->gameObject()->activeSelf());
    EXPECT_TRUE(kept);
    EXPECT_TRUE(reopened->gameObject()->activeSelf());
}

TEST_F(Registry, DestroyedOnCloseWhenAsked) {
    auto* view = MakeView<AnimatedPopup>("Gone");
    // The raw pointer is no use once the close destroys the object, so the result is read through
    // the Ref.
    engine::Ref<AnimatedPopup> ref(view);
    ASSERT_TRUE(view->Close({.destroy = true}));
    Seconds(0.3);
    EXPECT_FALSE(ref);
}
