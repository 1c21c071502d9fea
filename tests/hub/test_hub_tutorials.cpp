// The play-button pointer opened by its trigger on the level map: its hand shows on the Play button
// 4 s later, and the tap starts the level; the back key is locked while it is open and unlocked
// after the tap also when the start stopped for want of energy.
#include "core/BackLock.h"
#include "core/MessageManager.h"
#include "core/PopupLinks.h"
#include "core/UIController.h"
#include "hub/map/LevelSelectorController.h"
#include "hub/tutorials/PlayBtnTutorialPanel.h"
#include "kitchen/tutorials/PlayBtnTutorial.h"
#include "tests/hub/HubFixture.h"

#include <gtest/gtest.h>

using namespace jambry;

namespace {

class HubTutorials : public hubtest::HubTest {};

TEST_F(HubTutorials, PlayButtonPointerShowsOnPlayAndGivesTheBackKeyBackAfterItsTap) {
    dc->GetTutorialData().push_back(202);
    for (bool energy : {false, true}) {
        SCOPED_TRACE(energy ? "with energy" : "without energy");
        auto* menu = OpenHub();
        ASSERT_TRUE(menu);
        dc->currentChapter = 1;
        auto* map = menu->levelSelectorController.get();
        ASSERT_TRUE(map);
        map->Init(1);
        Seconds(0.5);
        dc->SetEnergy(energy ? 3 : 0);
        dc->SetUnlimitedEnergyDuration(0);
        bool shop = false;
        PopupLinks::spawnEnergyPanel = [&shop](engine::GameObject*, std::function<void()>) { shop = true; };

        PlayBtnTutorial trigger(160, CookingMessageType::OnOpenLevelSelect, "PlayBtnTutorialTest");
        trigger.chapter = 1;
        trigger.level = 2;
        trigger.overlay = PlayBtnTutorialPanel::Template();
        trigger.Register();
        MessageManager::instance()->SendMessage(Message(CookingMessageType::OnOpenLevelSelect, {1, 2}));
        EXPECT_TRUE(trigger.isCompleted);
        auto* panel = engine::FindObjectOfType<PlayBtnTutorialPanel>();
        ASSERT_TRUE(panel);
        Frames(1);
        EXPECT_FALSE(UIController::Instance()->CanBack());
        Seconds(4.2);
        ASSERT_TRUE(panel->hand->activeSelf());
        const auto play = map->playBtn->transform().position();
        EXPECT_NEAR(panel->hand->transform().position().x, play.x + 60, 1);
        levels->LoadLevel(1, 2);
        panel->OnClick();
        Seconds(0.3);
        EXPECT_FALSE(engine::FindObjectOfType<PlayBtnTutorialPanel>());
        EXPECT_FALSE(BackLock::Held());
        EXPECT_EQ(shop, !energy);
        if (!energy) {
            EXPECT_TRUE(UIController::Instance()->CanBack());
        }
        PopupLinks::spawnEnergyPanel = nullptr;
        if (energy) break;  // the level scene is loading
    }
}

}  // namespace
