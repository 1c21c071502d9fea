/*
 * Runs the restaurant panel and its three tabs: the level list, a separate controller that is
 * initialised and hidden from here, and two upgrade tabs that are spawned when opened and dropped
 * when left. OpenDetailPanel settles which tab is allowed and starts Opening, which calls that
 * tab's click method; currentTab follows, with 0 for no tab. OnHide clears open_ at once and
 * leaves the rest until the panel has disappeared. Meanwhile an idle timer in Update brings up the
 * hint hand, and the next press hides it.
 */
#include "hub/detail/DetailPanelController.h"

#include "core/DataController.h"
#include "core/LevelDataController.h"
#include "core/MessageManager.h"
#include "core/PopupLinks.h"
#include "core/ServiceLinks.h"
#include "core/TextParse.h"
#include "core/UIController.h"
#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/Preferences.h"
#include "engine/Random.h"
#include "engine/Time.h"
#include "hub/HubProviders.h"
#include "hub/MainMenuController.h"
#include "hub/map/LevelSelectorController.h"
#include "hub/popups/HubPopupBuild.h"
#include "hub/upgrades/IngredientUpgradeController.h"
#include "hub/upgrades/MachineUpgradeController.h"
#include "hub/upgrades/UpgradeItemBtn.h"
#include "kitchen/LevelSeams.h"
#include "platform/Device.h"
#include "platform/Services.h"

#include <algorithm>

namespace jambry {

namespace {
// Tolerates an empty reference, so the callers can switch optional parts without testing them.
void Show(const engine::Ref<engine::GameObject>& obj, bool on) {
    if (auto* o = obj.get()) o->SetActive(on);
}
}  // namespace

// Turns false as soon as OnHide starts, although the panel is still disappearing then.
bool DetailPanelController::IsShowDetailLevel() {
    auto* p = detailPanelController.get();
    return p && p->open_ && p->currentTab == LevelTab;
}

// Without a live panel the request is dropped, not remembered for the next one.
void DetailPanelController::SetCanShowHand(bool on) {
    if (auto* p = detailPanelController.get()) p->canShowHand = on;
}

void DetailPanelController::Awake() { detailPanelController = this; }

void DetailPanelController::OnDestroy() {
    // The comparison keeps a panel being destroyed from clearing the pointer when a newer panel
    // has already put itself there in Awake.
    if (detailPanelController.get() == this) detailPanelController = nullptr;
}

void DetailPanelController::OnEnable() {
    if (auto* bus = MessageManager::instance()) {
        // These two subscriptions have to mirror the removals in OnDisable; one left behind would
        // keep a disabled panel on the bus.
        bus->AddSubcriber(CookingMessageType::OnCoinChange, this);
        bus->AddSubcriber(CookingMessageType::OnTutorialToolPanelActive, this);
    }
}

void DetailPanelController::OnDisable() {
    if (auto* bus = MessageManager::instance()) {
        bus->RemoveSubcriber(CookingMessageType::OnCoinChange, this);
        bus->RemoveSubcriber(CookingMessageType::OnTutorialToolPanelActive, this);
    }
}

void DetailPanelController::Update() {
    if (open_) OnUpdateCoin();
    if (!Panel || !Panel->activeInHierarchy()) return;
    // State 0 lets the idle timer run. OnHide sets 1 to stop it, and Opening or any press sets it
    // back to 0.
    if (currentState == 0) {
        if (canShowHand) {
            timeShowHand += engine::Time::deltaTime();
            if (timeShowHand >= HandDelay) {
                // The timer starts over, so while nobody presses the hand is aimed again every
                // HandDelay seconds and follows changes in the tab.
                timeShowHand = 0;
                SetupHandTut();
            }
        } else {
            timeShowHand = 0;
        }
    }
    // Checked after the timer, so a press in the very frame that showed the hand still hides it.
    if (engine::Input::GetMouseButtonDown(0)) {
        timeShowHand = 0;
        currentState = 0;
        Show(hand, false);
    }
}

void DetailPanelController::Handle(const Message& message) {
    // The coin counter follows the data itself; only the tool tutorial's reveal needs an answer.
    if (message.type == CookingMessageType::OnTutorialToolPanelActive) StartRoutine(UnlockTabs());
}

// Changes only the look of the tabs: the locks give way after 0.75 s and the glow lasts another
// second. Whether a tap opens a tab is decided by IsActiveUpgradeBtn.
engine::Routine DetailPanelController::UnlockTabs() {
    co_await engine::WaitForSeconds(0.75f);
    Show(lockIcon1, false);
    Show(lockIcon2, false);
    Show(unlockIcon1, true);
    Show(unlockIcon2, true);
    Show(fx1, true);
    Show(fx2, true);
    co_await engine::WaitForSeconds(1.0f);
    Show(fx1, false);
    Show(fx2, false);
}

void DetailPanelController::PointHandAt(engine::GameObject* target, engine::Vec2 offset) {
    auto* h = hand.get();
    // A missing target leaves the hand where it was. Otherwise only x and y change, and the hand
    // keeps its own depth.
    if (!h || !target) return;
    const engine::Vec3 p = target->transform().position();
    h->transform().SetPosition({p.x + offset.x, p.y + offset.y, h->transform().position().z});
}

// Picks a target from the open tab, moves the hand there and shows it. It relies on at most one
// upgrade tab being open: with both references set, no branch applies and the hand is not moved.
void DetailPanelController::SetupHandTut() {
    auto* h = hand.get();
    auto* dc = Data();
    if (!h || !dc) return;
    auto* ingredients = activeIngredientUpgrade.get();
    auto* machines = activeMachineUpgrade.get();
    engine::GameObject* levelTabBtn = gameObject()->Find("Background/LevelSelectBtn");
    if (currentTab == LevelTab && !ingredients && !machines) {
        // The level list: the play button starts the selected level.
        auto* map = levelSelectorController.get();
        PointHandAt(map ? map->playBtn.get() : nullptr);
    } else if (UpgradeTabController* tab = ingredients && !machines ? static_cast<UpgradeTabController*>(ingredients)
                                             : machines && !ingredients ? static_cast<UpgradeTabController*>(machines)
                                                                        : nullptr;
               tab && currentTab != LevelTab) {
        // The recommended item when its upgrade is affordable (the upgrade button once it is the
        // selection); the level list when it is not, or when every item is at level 3.
        auto* selected = tab->current.get();
        // With nothing selected this is false, and a recommended item then sends the hand to the
        // level list.
        const bool affordable = selected && dc->Gold() >= tab->Price(selected->itemId);
        // Counts items at level 3 or above that are not recommended. With four such buttons the
        // fourth raises it to 4, equal to the list size, and the hand goes to the level list. One
        // lower item, or one empty reference, keeps it from getting there.
        size_t maxed = 0;
        for (const auto& ref : tab->buttons) {
            auto* btn = ref.get();
            if (!btn) continue;
            const bool recommended = btn->recommendTag && btn->recommendTag->activeSelf();
            if (recommended && affordable) {
                // The focus frame marks the item as selected already, so the next useful tap is
                // the upgrade button rather than the item.
                if (btn->focusFrame && btn->focusFrame->activeSelf())
                    PointHandAt(tab->upgradeBtn ? tab->upgradeBtn->gameObject() : nullptr);
                else
                    PointHandAt(btn->gameObject());
            } else if (recommended) {
                PointHandAt(levelTabBtn);
            } else if (btn->lvl >= 3 && ++maxed == tab->buttons.size()) {
                PointHandAt(levelTabBtn);
            }
        }
    }
    // Any other combination: the hand shows where it last was.
    h->SetActive(true);
}

// Both conditions are needed: the level of restaurant 1 has been reached with state 1 or more, and
// entry 203 is in the tutorial list. Without data the tabs count as locked.
bool DetailPanelController::IsActiveUpgradeBtn() {
    auto* dc = Data();
    if (!dc) return false;
    const auto& tuts = dc->GetTutorialData();
    return dc->GetLevelState(1, UpgradeTabsLevel) >= 1 && std::find(tuts.begin(), tuts.end(), 203) != tuts.end();
}

void DetailPanelController::SetupUpgradeBtn() {
    const bool open = IsActiveUpgradeBtn();
    Show(lockIcon1, !open);
    Show(lockIcon2, !open);
    Show(unlockIcon1, open);
    Show(unlockIcon2, open);
}

void DetailPanelController::OnUpdateCoin() {
    if (auto* t = cointext.get(); t && Data()) t->text = std::to_string(Data()->Gold());
}

void DetailPanelController::OpenDetailPanel(int panelIndex) {
    auto* dc = Data();
    if (!dc) return;
    OnUpdateCoin();
    const bool upgradesOpen = IsActiveUpgradeBtn();
    // Registered only when not open yet, because OnHide pops the panel just once; a second call on
    // an open panel merely changes the tab.
    if (!open_)
        if (auto* ui = UIController::Instance()) ui->SetUISeleclLevel(this);
    SetupUpgradeBtn();
    ShowLevel6_2Tutorial();
    Show(cheatBtn, testToolsEnabled && dc->IsTestUser());
    ShowWithAppear();  // the opening steps run on the panel's own object
    // While the upgrades are locked every request becomes the level tab. The upgrade openers would
    // return early and leave the panel with no tab.
    StartRoutine(Opening(upgradesOpen ? panelIndex : LevelTab));
}

void DetailPanelController::ShowLevel6_2Tutorial() {
    // Level 1-6 played once: its pointer leads to the second sub-level, once.
    auto* dc = Data();
    if (!dc) return;
    auto& tuts = dc->GetTutorialData();
    // Reads the list anew at each call, so the entry added just below already counts in the check
    // after it.
    auto recorded = [&tuts] { return std::find(tuts.begin(), tuts.end(), Level6_2Tutorial) != tuts.end(); };
    // A flag in the preferences also counts as having seen the pointer; it is carried over into
    // the tutorial list, and the method then ends at the next check.
    if (engine::PlayerPrefs::GetInt("level6_2_tut", 0) == 1 && !recorded()) {
        tuts.push_back(Level6_2Tutorial);
        canShowHand = false;
    }
    if (recorded() || dc->currentChapter != 1 || dc->GetFocusKeyLevel(1) != 6 || dc->GetLevelState(1, 6) != 1) return;
    // Returns before anything is recorded, so the pointer can still appear at a later opening.
    if (!level6_2TutorialPanelTemplate) {
        engine::Log::Warning("Detail panel: no level 1-6 pointer; skipped");
        return;
    }
    // The pointer holds the back key from its copy on and gives it back after its Play tap.
    engine::Instantiate(level6_2TutorialPanelTemplate);
    // Recorded and saved as soon as it is shown, not when it is finished, so leaving halfway does
    // not bring it back. The hint hand is turned off so that two pointers do not compete.
    tuts.push_back(Level6_2Tutorial);
    canShowHand = false;
    dc->SaveData();
}

engine::Routine DetailPanelController::Opening(int panelIndex) {
    open_ = true;
    co_await engine::WaitForSeconds(0.1f);
    // Looked up again after the wait, since the data may have gone in the meantime.
    auto* dc = Data();
    if (!dc) co_return;
    ShowWithAppear();
    Show(Panel, true);
    const int chapter = dc->currentChapter;
    if (auto* t = restaurantName.get()) {
        // The restaurant's own name is the fallback for a missing translation; an unknown
        // restaurant falls back to an empty title.
        const RestaurantData* res = dc->GetRestaurantById(chapter);
        t->text = HubPopupBuild::Loc("res_name_" + std::to_string(chapter), res ? res->restaurantName : "");
    }
    ShowBadges();
    currentTab = 0;  // the tab asked for opens even when it was the last one shown
    // Any index other than the ingredient and level tabs opens the machine tab.
    if (panelIndex == IngredientTab)
        OnClickIngredientUpgrade();
    else if (panelIndex == LevelTab)
        OnClickLevelSelect();
    else
        OnClickMachineUpgrade();
    // Clears what was left of the hand from the last visit, so the idle time counts from this
    // opening.
    Show(hand, false);
    timeShowHand = 0;
    currentState = 0;
}

void DetailPanelController::ShowBadges() {
    // The badges ask tabs that are not open: a hidden probe of each kind answers.
    auto* dc = Data();
    if (!dc) return;
    // A locked tab has nothing to offer yet: no badge on it.
    const bool open = IsActiveUpgradeBtn();
    // These two live on the stack just for the question and are gone at the end of the method.
    // While the tabs are locked, the test of open comes first and they are not asked at all.
    IngredientUpgradeController ingredients;
    MachineUpgradeController machines;
    Show(ingredientNotiIcon, open && ingredients.IsUpgradeAvailable());
    Show(machineNotiIcon, open && machines.IsUpgradeAvailable());
}

// The tap handler explains a locked tab, whereas OnClickIngredientUpgrade, which Opening calls
// directly, returns without a word.
void DetailPanelController::OnClickIngredientTab() {
    if (IsActiveUpgradeBtn())
        OnClickIngredientUpgrade();
    else
        ShowTabsLockedMessage();
}

void DetailPanelController::OnClickMachineTab() {
    if (IsActiveUpgradeBtn())
        OnClickMachineUpgrade();
    else
        ShowTabsLockedMessage();
}

void DetailPanelController::ShowTabsLockedMessage() {
    // The upgrade tabs open with the first restaurant's level that ends its tool tutorial.
    const std::string text = TextParse::FormatIndexed(HubPopupBuild::Loc("item_panel_message", "Unlocks at level {0} of {1}"),
                                                      {std::to_string(UpgradeTabsLevel), HubPopupBuild::Loc("res_name_1", "")});
    // Without a message handler the text goes to the log, so the tap still leaves a trace.
    if (showMessage)
        showMessage(text);
    else
        engine::Log::Info("Detail panel: {}", text);
}

void DetailPanelController::HideUpgradeTabs() {
    if (auto* t = activeIngredientUpgrade.get()) t->HidePanel();
    if (auto* t = activeMachineUpgrade.get()) t->HidePanel();
    // The references are cleared at once, so SetupHandTut no longer takes a hidden tab for an open
    // one.
    activeIngredientUpgrade = nullptr;
    activeMachineUpgrade = nullptr;
}

void DetailPanelController::OnClickLevelSelect() {
    // Opening resets currentTab to 0 beforehand, as this test would otherwise skip filling the map
    // again.
    if (currentTab == LevelTab) return;
    currentTab = LevelTab;
    Show(coinObj, false);
    // Hiding the frame uncovers the level map, which Init then fills for the current restaurant.
    Show(background, false);
    HideUpgradeTabs();
    if (auto* map = levelSelectorController.get(); map && Data()) map->Init(Data()->currentChapter);
}

void DetailPanelController::OnClickIngredientUpgrade() {
    // A tap on the tab already open does nothing (no second copy with live handlers).
    if (!IsActiveUpgradeBtn() || currentTab == IngredientTab) return;
    currentTab = IngredientTab;
    Show(coinObj, true);
    Show(background, true);
    if (auto* map = levelSelectorController.get()) map->HidePanel();
    // Has to run before the spawn: it hides any tab still open and empties both references, and
    // the new tab is stored after that.
    HideUpgradeTabs();
    if (spawnIngredientTab) {
        auto* tab = spawnIngredientTab(content.get());
        if (tab) tab->showMessage = showMessage;
        activeIngredientUpgrade = tab;
    } else {
        engine::Log::Warning("Detail panel: no ingredient tab for restaurant {}", Data() ? Data()->currentChapter : 0);
    }
}

void DetailPanelController::OnClickMachineUpgrade() {
    // Follows the same steps as the ingredient tab, so a change to the order there belongs here
    // too.
    if (!IsActiveUpgradeBtn() || currentTab == MachineTab) return;
    currentTab = MachineTab;
    Show(coinObj, true);
    Show(background, true);
    if (auto* map = levelSelectorController.get()) map->HidePanel();
    HideUpgradeTabs();
    if (spawnMachineTab) {
        auto* tab = spawnMachineTab(content.get());
        if (tab) tab->showMessage = showMessage;
        activeMachineUpgrade = tab;
    } else {
        engine::Log::Warning("Detail panel: no station tab for restaurant {}", Data() ? Data()->currentChapter : 0);
    }
}

void DetailPanelController::OnShow() {
    Show(Panel, true);
    ShowWithAppear();
}

void DetailPanelController::OnHide() {
    // A second tap during the disappearing stops here; otherwise the UI stack would be popped
    // twice.
    if (!open_) return;
    open_ = false;
    if (auto* ui = UIController::Instance()) ui->PopUiOutStack();
    // The closing step runs 0.25 s later, when the panel or this controller may be gone. Both are
    // therefore held as Refs and tested before use.
    engine::Ref<engine::GameObject> panel = Panel;
    engine::Ref<DetailPanelController> self(this);
    HideAfterDisappear({.delay = 0.25f, .after = [panel, self] {
                            if (auto* p = panel.get()) p->SetActive(false);
                            auto* d = self.get();
                            if (!d) return;
                            d->currentState = 1;
                            Show(d->hand, false);
                            if (auto* map = d->levelSelectorController.get()) map->HidePanel();
                            d->HideUpgradeTabs();
                            // No tab counts as open from here on, matching the map and upgrade
                            // tabs hidden just above.
                            d->currentTab = 0;
                            auto* dc = Data();
                            if (dc && dc->currentChapter < 1) {
                                // No restaurant chosen since launch: a level won may have
                                // unlocked the daily quests, and then their one-time pointer.
                                if (ServiceLinks::initiateQuest) ServiceLinks::initiateQuest();
                                HubProviders::Run(HubProviders::displayQuestTutorial, "quests");
                            } else {
                                d->OfferFreeCoin();
                            }
                        }});
}

// With r drawn evenly from 0 to 100 the bands come up at about 70, 20, 8 and 2 percent. For
// example r = 93 fails the first two tests and gives 300, and the amount is then drawn between 300
// and 400.
int DetailPanelController::FreeCoinBand(float r) {
    if (r < 70) return 100;
    if (r < 90) return 200;
    if (r < 98) return 300;
    return 400;
}

void DetailPanelController::OfferFreeCoin() {
    auto* dc = Data();
    // Offered at most once in this controller's lifetime, and only with a restaurant chosen.
    if (!dc || dc->currentChapter < 1 || hasShowFreeCoin) return;
    bool nothingToUpgrade = dc->GetAllUpgradeableMachines().empty() && dc->GetAllUpgradeableIngredients().empty();
    if (engine::PlayerPrefs::GetInt("close_ruby_upgrade", 0) == 1) {
        // The flag is used up on reading, even if one of the checks below then refuses the offer.
        // While set, it makes the offer possible although upgrades are left.
        engine::PlayerPrefs::SetInt("close_ruby_upgrade", 0);
        nothingToUpgrade = true;
    }
    // The ad check is optional: when none is installed it does not block the offer, but a ready
    // video and a connection are still required.
    const auto& canShowAds = LevelSeams::Get().canShowAds;
    if (!nothingToUpgrade || !PopupLinks::RewardVideoReady() || (canShowAds && !canShowAds("menuRewardCoin")) ||
        !platform::Services::device().isReachable())
        return;
    const int band = FreeCoinBand(engine::Random::Range(0.0f, 100.0f));
    const int amount = engine::Random::Range(band, band + 100);
    auto* menu = MainMenuController::Instance();
    // The popup needs a parent outside this panel, which has just been switched off; without the
    // menu's overlay the panel's own parent serves.
    engine::GameObject* parent = menu && menu->overlayCanvas ? menu->overlayCanvas.get() : gameObject()->parent();
    if (!HubProviders::showFreeCoin) {
        HubProviders::Absent("free-gold popup");
        return;
    }
    HubProviders::showFreeCoin(amount, parent);
    // Set only after the popup was really shown, so an offer refused above can be made at a later
    // closing.
    hasShowFreeCoin = true;
}

void DetailPanelController::CheatKey() {
    // Checked here too, not only by hiding the button.
    auto* dc = Data();
    if (!testToolsEnabled || !dc || !dc->IsTestUser()) {
        engine::Log::Warning("Detail panel: the key cheat is for test users in test builds only");
        return;
    }
    auto* levels = LevelDataController::instance.get();
    // The cheat works on the selected level and does nothing without one.
    if (!levels || !levels->currentLevel) return;
    const LevelData& level = *levels->currentLevel;
    // Each tap adds one step and stops at 3: a state of 2 becomes 3, and 3 stays 3.
    dc->SetLevelState(level.chapter, level.id, std::min(dc->GetLevelState(level.chapter, level.id) + 1, 3));
    // The map is filled again so that it shows the new state.
    if (auto* map = levelSelectorController.get()) map->Init(dc->currentChapter);
}

}  // namespace jambry
