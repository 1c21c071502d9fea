#include "tests/support/kitchen/HubPlayer.h"

#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/Scene.h"
#include "engine/World.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "kitchen/boosters/GamePlayBuyItemPanelController.h"
#include "kitchen/tutorials/PointerOverlay.h"

#include <algorithm>
#include <cstdlib>

namespace testsupport {

namespace {

bool Under(const engine::GameObject* g, const std::string& under) {
    if (under.empty()) return true;
    for (auto* p = g->parent(); p; p = p->parent())
        if (p->name() == under) return true;
    return false;
}

engine::GameObject* Search(engine::GameObject* g, const std::string& name, const std::string& under) {
    if (!g->activeInHierarchy()) return nullptr;
    if (g->name() == name && Under(g, under)) return g;
    for (int i = 0; i < g->childCount(); ++i)  // by index: children() copies the list at every object
        if (auto* hit = Search(g->GetChild(i), name, under)) return hit;
    return nullptr;
}

}  // namespace

engine::GameObject* HubPlayer::FindActive(const std::string& name, const std::string& under) {
    if (!engine::World::HasCurrent()) return nullptr;
    for (auto& s : engine::World::Current().scenes())
        if (s->isLoaded())
            for (auto* r : s->GetRootGameObjects())
                if (auto* hit = Search(r, name, under)) return hit;
    return nullptr;
}

long long HubPlayer::Number(const std::string& name, const std::string& under) {
    auto* obj = FindActive(name, under);
    auto* text = obj ? obj->GetComponent<engine::Text>() : nullptr;
    if (!text || text->text.empty()) return -1;
    char* end = nullptr;
    const long long n = std::strtoll(text->text.c_str(), &end, 10);
    return end && *end == '\0' ? n : -1;
}

bool HubPlayer::TapWhereShown(const engine::GameObject* obj, const char* action) {
    // Tapped at its place on the screen: two popups or pointers of one kind share a path.
    engine::Vec2 at;
    if (!obj || !obj->activeInHierarchy() || !engine::Input::ScreenCentre(obj, at)) return false;
    engine::Input::TapAt(at);
    last_ = action;
    return true;
}

bool HubPlayer::TapNamed(const std::string& name, const std::string& under, const char* action) {
    auto* obj = FindActive(name, under);
    if (!obj || !engine::Input::Tap(obj->Path())) return false;
    last_ = action;
    return true;
}

bool HubPlayer::TapRestaurant(const std::string& name) {
    auto* obj = FindActive(name, "ZoneCanvas");
    if (!obj || !engine::Input::Tap(obj->Path())) return false;
    last_ = "open restaurant";
    return true;
}

bool HubPlayer::Truck() {
    // The truck's tutorials and popups, whoever opened them: the hub's pointer to the truck first
    // (its hand opens the truck).
    if (TapNamed("Hand", "IceCreamTruckTutorial", "truck tutorial")) {
        truckOpened_ = true;
        cooldown_ = 2;
        return true;
    }
    if (TapNamed("TutorialBtn", "IceCreamClaimTutorial", "truck claim tutorial")) {
        ++claims_;
        return true;
    }
    if (TapNamed("TutorialBtn", "IceCreamUpgradeTutorial", "truck upgrade tutorial")) return true;
    if (FindActive("IceCreamPanel1")) {
        cooldown_ = 2;  // the popup takes a moment to close
        return TapNamed("CloseBtn", "IceCreamPanel1", "truck upgrade close");
    }
    if (FindActive("IceCreamPanel0")) {
        if (TapNamed("BtnClaimOn", "IceCreamPanel0", "truck claim")) {
            ++claims_;
            return true;
        }
        cooldown_ = 2;
        return TapNamed("CloseBtn", "IceCreamPanel0", "truck close");
    }
    // Once to see it, then whenever its badge says a batch is ready.
    const bool wanted = options_.truck && FindActive("Car", "IceCreamTruck") && (!truckOpened_ || FindActive("Badge", "IceCreamTruck"));
    if (!wanted) return false;
    if (FindActive("DetailPanel")) {
        // The restaurant's panel covers the map: close it first (its upgrades come first).
        if (options_.upgrade && Upgrades()) return true;
        cooldown_ = 2;
        return TapNamed("CloseBtn", "DetailPanel", "close restaurant");
    }
    if (TapNamed("Car", "IceCreamTruck", "open truck")) {
        truckOpened_ = true;
        cooldown_ = 2;
        return true;
    }
    return false;
}

bool HubPlayer::InTab(const std::string& tab) {
    if (openTab_ != tab) {
        openTab_ = tab;
        tried_ = 0;
    }
    // Rubies are not spent: the top-up popup is closed.
    if (FindActive("UpgradeWithRubyPanel")) return TapNamed("CloseBtn", "UpgradeWithRubyPanel", "ruby top-up close");
    const long long price = Number("Price", tab), gold = Number("Gold", "Coin");
    if (FindActive("UpgradeBtn", tab) && price >= 0 && gold >= price && TapNamed("UpgradeBtn", tab, "upgrade")) {
        ++upgrades_;
        cooldown_ = 3;  // the item shows its new level first
        tried_ = 0;
        return true;
    }
    // The selection is too dear: look at the next item of the strip.
    if (auto* strip = FindActive("Strip", tab); strip && tried_ < strip->children().size()) {
        auto* item = strip->children()[tried_++];
        if (engine::Input::Tap(item->Path())) last_ = "upgrade item";
        return true;
    }
    gaveUp_.insert(tab);
    return TapNamed("LevelSelectBtn", "Background", "levels tab");
}

bool HubPlayer::Upgrades() {
    if (!FindActive("DetailPanel")) {
        gaveUp_.clear();
        openTab_.clear();
        return false;
    }
    // A locked item explains itself in a message.
    if (TapNamed("OkBtn", "ItemMessagePanel", "message ok")) return true;
    for (const char* tab : {"MachineUpgrade", "IngredientUpgrade"})
        if (FindActive(tab)) return InTab(tab);
    // On the level list: a badge on an open tab says one of its upgrades is affordable.
    const struct {
        const char* button;
        const char* tab;
        const char* action;
    } tabs[] = {{"MachineBtn", "MachineUpgrade", "station tab"}, {"IngredientBtn", "IngredientUpgrade", "ingredient tab"}};
    for (const auto& t : tabs)
        if (!gaveUp_.count(t.tab) && FindActive("Badge", t.button) && !FindActive("Lock", t.button) &&
            TapNamed(t.button, "TabBar", t.action))
            return true;
    return false;
}

void HubPlayer::Step() {
    ++frame_;
    if (frame_ % std::max(1, options_.framesPerTap) != 0) return;
    auto* scene = engine::SceneManager::GetActiveScene();
    const std::string active = scene ? scene->name() : "";
    if (active != "MainMenu") {
        // A level that has ended: its win panel's continue button leads back to the hub; a lost
        // level is played again (through the boost panel its replay opens).
        if (TapNamed("ContinueBtn", "WinPanel", "win continue")) return;
        if (FindActive("ReplayPanel")) {
            if (TapNamed("ReplayBtn", "ReplayPanel", "boost panel replay")) ++plays_;
            return;
        }
        TapNamed("ReplayBtn", "LosePanel", "lose replay");
        return;
    }
    if (cooldown_ > 0) {
        --cooldown_;
        return;
    }
    // A tutorial pointer first: tap the ring of the one that shows (one shows at a time, the newest
    // on top), and while one is still to show, wait for it.
    auto pointers = engine::FindObjectsOfType<jambry::PointerOverlay>();
    bool pending = false;
    for (auto it = pointers.rbegin(); it != pointers.rend(); ++it) {
        if ((*it)->closed()) continue;
        pending = true;
        if (TapWhereShown(Search((*it)->gameObject(), "TutorialTap", ""), "tutorial pointer")) return;
    }
    if (pending) return;
    // A booster's buying popup (a pointer opened it): closed, the newest first.
    auto buying = engine::FindObjectsOfType<jambry::GamePlayBuyItemPanelController>();
    if (!buying.empty() && TapWhereShown(buying.back()->gameObject()->Find("Frame/CloseBtn"), "booster popup")) return;
    // What the hub shows on top, in the order a person would answer it.
    if (TapNamed("Hand", "RestaurantTutorial", "restaurant tutorial")) return;
    if (TapNamed("ClaimBtn", "LevelUpPanel", "level-up claim")) return;
    // The gacha's lesson: each step's target where it shows (the first opens the gacha, which is
    // closed after the reward it gives).
    if (FindActive("GachaTutorial")) {
        for (int n = 1; n <= 8; ++n)
            if (TapWhereShown(FindActive("TapTarget", "Step" + std::to_string(n)), "gacha tutorial")) return;
        return;
    }
    if (TapNamed("ClaimBtn", "RewardPopup", "reward claim")) return;
    if (TapNamed("Claim1Btn", "RewardPopup", "reward claim")) return;
    if (TapNamed("QuestBtn", "QuestTutorial", "quest tutorial")) return;
    // The skin shop's pointer opens the shop, which is closed unbought.
    if (TapWhereShown(FindActive("TapTarget", "CustomerPanelTut"), "skin shop tutorial")) return;
    if (FindActive("CustomerPanel")) {
        cooldown_ = 2;
        if (TapNamed("CloseBtn", "CustomerPanel", "skin shop close")) return;
    }
    if (FindActive("GachaPanel")) {
        cooldown_ = 2;
        if (TapNamed("CloseBtn", "GachaPanel", "gacha close")) return;
    }
    // The season pass: its invitation opens the pass, whose first-time steps are read through and
    // which is then closed.
    if (TapNamed("OpenBtn", "EventPassTutorial", "season pass invitation")) return;
    if (TapNamed("OkBtn", "FirstTut0", "season pass tutorial")) return;
    if (TapNamed("OkBtn", "FirstTut1", "season pass tutorial")) return;
    if (TapNamed("CloseBtn", "InfoLayer", "season pass info")) return;
    if (FindActive("EventPassPanel")) {
        cooldown_ = 2;
        if (TapNamed("CloseBtn", "EventPassPanel", "season pass close")) return;
    }
    // The reward popups: a claim when there is one to take, else their close button.
    if (last_ != "daily claim" && TapNamed("ClaimBtn", "DailyRewardPanel", "daily claim")) return;
    if (TapNamed("CloseBtn", "DailyRewardPanel", "daily close")) return;
    if (TapNamed("CloseBtn", "QuestPanel", "quest close")) return;
    if (TapNamed("CloseBtn", "AchivementPanel", "achievements close")) return;
    if (TapNamed("ContinueBtn", "KeyPanel", "key panel")) return;
    // The offers (the starter pack, no ads, the seasonal packs): nothing is bought.
    for (const char* layer : {"CanvasCamera", "Overlay"})
        if (auto* parent = FindActive(layer, "Canvas"))
            for (auto* panel : parent->children()) {
                const std::string& n = panel->name();
                if (panel->activeInHierarchy() && n.size() > 9 && n.compare(n.size() - 9, 9, "PackPanel") == 0 &&
                    TapNamed("CloseBtn", n, "offer close"))
                    return;
            }
    for (const char* page : {"PiggyIntro1", "PiggyIntro2", "PiggyIntro3"})
        if (TapNamed("NextBtn", page, "piggy bank intro")) return;
    for (int n = 1; n <= 8; ++n)  // the piggy popup the intro opens: nothing is bought
        if (TapNamed("CloseBtn", "PiggyBankPanel" + std::to_string(n), "piggy bank close")) return;
    if (TapNamed("CloseBtn", "RestaurantUnlockPanel", "lock popup")) return;
    if (TapNamed("CloseBtn", "LockedZonePanel", "zone popup")) return;
    if (Truck()) return;
    if (options_.upgrade && Upgrades()) return;
    // The restaurant to play: the one asked for, else the newest one open on the map.
    int chapter = options_.chapter;
    for (int n = 20; chapter == 0 && n >= 1; --n) {
        const std::string name = "Restaurant" + std::to_string(n);
        if (FindActive(name, "ZoneCanvas") && !FindActive("Lock", name)) chapter = n;
    }
    // The boost panel before a level lost before: play on (again, when it offers that).
    if (FindActive("ReplayPanel")) {
        if (options_.play && (TapNamed("PlayBtn", "ReplayPanel", "boost panel play") ||
                              TapNamed("ReplayBtn", "ReplayPanel", "boost panel play")))
            ++plays_;
        return;
    }
    if (FindActive("LevelMapPanel")) {
        if (options_.chapter == 0 && chapter > openedChapter_ && FindActive("DetailPanel")) {
            // A newer restaurant has opened: leave this one's map for it.
            cooldown_ = 2;
            TapNamed("CloseBtn", "DetailPanel", "close restaurant");
            return;
        }
        // The map selects the next level itself (a moment after it opens, its focus frame then
        // shows): play it once selected, so what its selection opens comes first.
        if (options_.play && FindActive("Focus", "Levels") && TapNamed("PlayBtn", "LevelMapPanel", "play")) ++plays_;
        return;
    }
    if (chapter > 0 && TapRestaurant("Restaurant" + std::to_string(chapter))) openedChapter_ = chapter;
}

}  // namespace testsupport
