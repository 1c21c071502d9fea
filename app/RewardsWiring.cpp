/*
 * Fills the hub's provider slots with callbacks into the quest and daily-reward code, and builds
 * the reward buttons on the main menu's object. The two opening callbacks look their controller up
 * when they run, so they do nothing while it has no instance. AddToHub needs the main menu to be
 * in the scene already and builds nothing when it finds none.
 */
#include "app/RewardsWiring.h"

#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/World.h"
#include "hub/HubProviders.h"
#include "hub/MainMenuController.h"
#include "hub/menu/SandwichPanelController.h"
#include "rewards/achievements/AchivementPanel.h"
#include "rewards/RewardsHubController.h"
#include "rewards/achievements/AchivementLinks.h"
#include "rewards/daily/DailyRewardController.h"
#include "rewards/quests/QuestController.h"
#include "rewards/quests/QuestMenuController.h"

namespace jambry {

void RewardsWiring::Link() {
    AchivementLinks::Link();
    HubProviders::isQuestUnlocked = [] { return QuestController::IsQuestUnlocked(); };
    HubProviders::displayQuestTutorial = [] {
        if (auto* menu = QuestMenuController::Instance()) menu->DisplayQuestTutorial();
    };
    HubProviders::canClaimDailyReward = [] { return DailyRewardController::CanClaimReward(); };
    HubProviders::openDailyReward = [] {
        if (auto* hub = RewardsHubController::Instance()) hub->OpenDailyReward();
    };
}

void RewardsWiring::AddToHub(engine::Scene& hub) {
    auto* menu = MainMenuController::InScene(hub, "the reward buttons");
    if (!menu) return;
    engine::GameObject* canvas = menu->gameObject();
    // The callback below outlives this call, so it holds a Ref and tests it each time; once the
    // menu is gone it answers false.
    engine::Ref<MainMenuController> ref(menu);
    RewardsHubController* rewards = RewardsHubController::Build(
        canvas,
        [ref] {
            auto* m = ref.get();
            return m && m->isRewarding;
        },
        [](int tab) { HubProviders::OpenShop(tab); });
    // The badge on the achievements entry is the side menu's achievement badge.
    if (auto* side = canvas->GetComponentInChildren<SandwichPanelController>(true); side && rewards)
        side->achievementNoti = rewards->achivementNoti;
    // The side menu's badge follows the achievements too.
    if (auto* panel = rewards ? rewards->achivementPanel.get() : nullptr) {
        // Keeps the handler already set and runs it first, then redraws the side menu's badge. The
        // side menu is searched for on each refresh, so no pointer to it is held.
        auto own = panel->refreshBadge;
        panel->refreshBadge = [own] {
            if (own) own();
            if (auto* side = engine::FindObjectOfType<SandwichPanelController>()) side->DisplaySanwichNotify();
        };
    }
}

}  // namespace jambry
