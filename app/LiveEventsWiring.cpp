/*
 * Connects the season pass, the event maps and the Christmas event to the hub, the core and the
 * store. Link fills static function slots whose lambdas look up their controller when called, so
 * they can be set before a hub exists and cope with its absence. AddToHub then attaches the
 * visible parts to a built hub and gives the event maps their booster toggles. AddToStartScene
 * makes the calendar controller, and Unlink empties the slots for the hub, the core and the
 * Christmas event.
 */
#include "app/LiveEventsWiring.h"

#include "core/DataController.h"
#include "core/ItemEventPassDataController.h"
#include "core/ServiceLinks.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Preferences.h"
#include "hub/HubProviders.h"
#include "hub/boosters/ItemBtnController.h"
#include "hub/boosters/LevelBoostersBuilder.h"
#include "core/dialogs/ItemMessagePanel.h"
#include "hub/MainMenuController.h"
#include "rewards/LiveEventLinks.h"
#include "rewards/christmas/ChristmasBuilder.h"
#include "rewards/events/EventLevelSelectorController.h"
#include "rewards/events/EventMapBuilder.h"
#include "rewards/events/EventMapPlan.h"
#include "rewards/events/EventRewardIntroController.h"
#include "rewards/christmas/ChristmasCalendarDataController.h"
#include "rewards/christmas/ChristmasEventController.h"
#include "rewards/pass/EventPassBuilder.h"
#include "rewards/pass/EventPassClaims.h"
#include "rewards/pass/EventPassController.h"
#include "rewards/pass/EventPassSchedule.h"
#include "shop/packs/CookingIAPButton.h"
#include "shop/packs/IAPStore.h"

namespace jambry {

void LiveEventsWiring::Link() {
    HubProviders::eventPassActive = [] { return EventPassSchedule::Active(); };
    HubProviders::eventPassInvitationDue = [] { return EventPassSchedule::InvitationDue(); };
    HubProviders::showEventPassInvitation = [] {
        if (auto* c = EventPassController::instance.get()) c->ShowInvitation();
        else engine::Log::Info("Season pass: no hub button for the invitation");
    };
    // Gives the ticket requirement of the last pass entry, or 0 when the data controller is absent
    // or its list is empty; calling back() on an empty list would be undefined.
    HubProviders::eventPassLastTicketRequire = [] {
        auto* t = ItemEventPassDataController::instance.get();
        return t && !t->itemEventPassDataDefaults.ItemEventPass.empty() ? t->itemEventPassDataDefaults.ItemEventPass.back().ticketRequire
                                                                        : 0;
    };
    HubProviders::eventPassIcon = []() -> engine::GameObject* {
        auto* c = EventPassController::instance.get();
        return c ? c->epBtn.get() : nullptr;
    };
    HubProviders::openEventLevelSelector = [](int chapter) {
        if (auto* map = EventLevelSelectorController::ForChapter(chapter)) map->Init(chapter);
        else engine::Log::Info("Event map: none for restaurant {}", chapter);
    };
    HubProviders::spawnEventIntro = [](int index, engine::GameObject* parent) {
        // The intro shows what the first stage's key box holds.
        const auto r = EventMapPlan::Preview(0);
        // Index 1 selects restaurant number 52 and every other index 51. Only the first item
        // amount is passed on, with 0 standing in when the preview has no items.
        EventRewardIntroController::Spawn(EventMapBuilder::IntroTemplate(), index == 1 ? 52 : 51, r.gold, r.ruby,
                                          r.minutes, r.itemAmounts.empty() ? 0 : r.itemAmounts.front(), parent);
    };
    // One test serves both the core's window question and the hub's decoration, so the two can't
    // disagree about whether Christmas is showing.
    auto artOn = [] { return ChristmasCalendarDataController::ArtOn(); };
    ServiceLinks::isChristmasWindow = artOn;
    HubProviders::christmasDecorationActive = artOn;
    ServiceLinks::loadChristmasCalendar = [] {
        if (auto* c = ChristmasCalendarDataController::instance.get()) c->LoadDefaultChristmasCalendarData();
    };
    ChristmasEventController::canClaimDailyReward = [] {
        return HubProviders::Ask<bool>(HubProviders::canClaimDailyReward, "daily login", false);
    };
    ChristmasEventController::openDailyReward = [] { HubProviders::Run(HubProviders::openDailyReward, "daily login"); };
    // A new run: its first hub in the window opens the Christmas popup again, whatever an earlier
    // run in this process (a hub outside the window, a popup closed) left.
    ChristmasEventController::isFirstOpen = true;
    // The panel belongs to the current hub menu, so it is fetched at each call; callers get null
    // when there is no menu.
    LiveEventLinks::rewardPanel = []() -> RewardPanelController* {
        auto* m = MainMenuController::Instance();
        return m ? m->UiRewardPanel.get() : nullptr;
    };
    LiveEventLinks::openMaxResInZone = [] {
        if (auto* m = MainMenuController::Instance()) m->OnOpenMaxResInZone();
    };
    // A live-event purchase that completed with its popup gone is granted by the shop's run-wide
    // delivery (the pack table's rubies); it is marked bought there too.
    IAPStore::onUnclaimedGranted = [shop = IAPStore::onUnclaimedGranted.function()](const std::string& productId) {
        if (shop) shop(productId);
        if (productId == EventPassClaims::GoldPassProduct) EventPassClaims::GrantGoldPass();
        // rfind with start position 0 can match only at the beginning, so this is a prefix test:
        // an id that merely contains the prefix further on doesn't count.
        if (productId.rfind(ChristmasBuilder::PackPrefix, 0) == 0) {
            // The mark goes through the save data when its controller exists, and otherwise
            // straight to the preferences under the same key, so it isn't lost when no controller
            // is alive.
            if (auto* data = DataController::Instance.get()) data->SetMark(productId, 1);
            else engine::PlayerPrefs::SetInt(productId, 1);
        }
    };
    // The shop's purchase road: its overlay, the store, the receipt kept with the grant in the save.
    LiveEventLinks::purchase = [](const std::string& productId, std::function<bool()> grant, std::function<void()> onFail) {
        // The grant is handed to the store and not run here. The failure reason is only logged,
        // since the live events' onFail takes no argument, and an empty onFail is allowed.
        CookingIAPButton::Buy(productId, std::move(grant), [onFail](platform::PurchaseFailureReason why) {
            engine::Log::Info("Live events: purchase did not complete ({})", platform::PurchaseFailureReasonName(why));
            if (onFail) onFail();
        });
    };
}

// Needs a hub scene with its main menu already built, and does nothing without one. The order
// inside matters: the event maps are attached before the loop below looks them up by name.
void LiveEventsWiring::AddToHub(engine::Scene& scene) {
    auto* menu = MainMenuController::InScene(scene, "the live events' buttons");
    if (!menu) return;
    engine::GameObject* canvas = menu->gameObject();
    engine::GameObject* hud = canvas->Find("Hud");
    engine::GameObject* overlay = menu->overlayCanvas.get();
    // The buttons go into the hud when the canvas has one, and otherwise directly onto the canvas.
    EventPassBuilder::Attach(hud ? hud : canvas, overlay);
    ChristmasBuilder::Attach(hud ? hud : canvas, overlay);
    EventMapBuilder::Attach(overlay ? overlay : canvas);
    // The event maps choose boosters before play as the level map does.
    engine::GameObject* popups = menu->cameraCanvas.get();
    // Stays an empty function when the hub has no message panel, and is passed to the toggles in
    // that state.
    std::function<void(const std::string&)> message;
    if (auto* m = canvas->GetComponentInChildren<ItemMessagePanel>(true)) {
        // The lambda outlives this function, so it holds a Ref and tests it at each call in place
        // of keeping a raw pointer to the panel.
        engine::Ref<ItemMessagePanel> ref(m);
        message = [ref](const std::string& text) {
            if (auto* p = ref.get()) p->Show(text);
        };
    }
    // Must be the same parent that EventMapBuilder::Attach was given above, or the maps would not
    // be found.
    engine::GameObject* maps = overlay ? overlay : canvas;
    for (const char* name : {"EventLevelSelector", "EventLevelSelector2"}) {
        engine::GameObject* root = maps->Find(name);
        auto* map = root ? root->GetComponent<EventLevelSelectorController>() : nullptr;
        if (!map) continue;
        auto toggles = LevelBoostersBuilder::Toggles(map->levelSelectPanel.get(), popups ? popups : canvas, message);
        // The toggles come back as plain pointers but are used long after this call, whenever the
        // level selection changes. Wrapping them in Refs lets the handler skip a toggle that is no
        // longer there.
        std::vector<engine::Ref<ItemBtnController>> refs(toggles.begin(), toggles.end());
        map->onSelectLevelChange = [refs] {
            for (const auto& t : refs)
                if (auto* b = t.get()) b->OnSelectLevelChange();
        };
    }
}

// HubProviders and ServiceLinks also carry links of other features, so the entries set by Link are
// emptied one by one and the rest left alone.
void LiveEventsWiring::Unlink() {
    LiveEventLinks::Clear();
    HubProviders::eventPassActive = {};
    HubProviders::eventPassInvitationDue = {};
    HubProviders::showEventPassInvitation = {};
    HubProviders::eventPassLastTicketRequire = {};
    HubProviders::eventPassIcon = {};
    HubProviders::openEventLevelSelector = {};
    HubProviders::spawnEventIntro = {};
    ServiceLinks::isChristmasWindow = {};
    ServiceLinks::loadChristmasCalendar = {};
    HubProviders::christmasDecorationActive = {};
    ChristmasEventController::canClaimDailyReward = {};
    ChristmasEventController::openDailyReward = {};
}

// The loadChristmasCalendar link does nothing while the calendar controller has no instance, so
// this object has to exist before the calendar is loaded.
void LiveEventsWiring::AddToStartScene() {
    engine::GameObject::Create("ChristmasCalendarDataController")->AddComponent<ChristmasCalendarDataController>();
}

}  // namespace jambry
