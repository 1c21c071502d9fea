// The Christmas window and packs: the event's yearly window by UTC day across day 330, the year end
// and day 6, the countdown to the end of the window that holds today, the art window of the
// configuration, and a bought pack's rubies saved before its "bought" mark.
#include "core/FirebaseServiceController.h"
#include "engine/Files.h"
#include "core/UIController.h"
#include "engine/Input.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "rewards/christmas/ChristmasBuilder.h"
#include "rewards/christmas/ChristmasCalendarDataController.h"
#include "rewards/christmas/ChristmasEventController.h"
#include "rewards/christmas/ChristmasPackController.h"
#include "tests/core/DataFixture.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

using jambry::ChristmasEventController;
using engine::DateTime;

class ChristmasTest : public coretest::DataTest {
protected:
    ChristmasTest() { LoadFresh(); }
    void At(int y, int m, int d, int h = 12) { nowTicks = DateTime::FromYmd(y, m, d, h, 0, 0).ticks; }
};

TEST_F(ChristmasTest, EventWindowAcrossDay330TheYearEndAndDay6) {
    struct Row {
        int y, m, d;
        bool active;
        const char* end;  // the countdown's end for that day
    };
    const Row rows[] = {
        {2026, 11, 26, false, ""},                      // day 330
        {2026, 11, 27, true, "2027-01-06 00:00:00"},    // day 331
        {2026, 12, 31, true, "2027-01-06 00:00:00"},
        {2027, 1, 1, true, "2027-01-06 00:00:00"},      // across the year end
        {2027, 1, 5, true, "2027-01-06 00:00:00"},      // day 5
        {2027, 1, 6, false, ""},                        // day 6
        {2028, 11, 26, true, "2029-01-06 00:00:00"},    // a leap year: 26 November is day 331
    };
    At(2026, 12, 20);
    EXPECT_FALSE(ChristmasEventController::IsEventActive()) << "level 1-12 not played";
    dc->SetLevelState(1, 12, 1);
    for (const auto& r : rows) {
        At(r.y, r.m, r.d);
        EXPECT_EQ(ChristmasEventController::IsEventActive(), r.active) << r.y << "-" << r.m << "-" << r.d;
        if (r.active) {
            EXPECT_EQ(ChristmasEventController::WindowEnd(engine::Clock::UtcNow()).ToString(), r.end);
        }
    }
}

TEST_F(ChristmasTest, CountdownText) {
    EXPECT_EQ(ChristmasEventController::CountdownText(86400 + 2 * 3600 + 5 * 60 + 30), "1d2h 5m");
    EXPECT_EQ(ChristmasEventController::CountdownText(59), "0d0h 0m");
    EXPECT_EQ(ChristmasEventController::CountdownText(-10), "0d0h 0m");
}

TEST_F(ChristmasTest, ArtWindowFromTheConfiguration) {
    auto* cal = services->AddComponent<jambry::ChristmasCalendarDataController>();
    remote["christmas_ui_calendar"] = R"({"christmas_ui":{"open":true,"day_start":"2024/12/1","day_end":"2025/1/1"}})";
    cal->LoadDefaultChristmasCalendarData();
    const struct {
        int y, m, d;
        bool on;
    } rows[] = {{2024, 11, 30, false}, {2024, 12, 1, true}, {2024, 12, 31, true}, {2025, 1, 1, false}};
    for (const auto& r : rows) {
        At(r.y, r.m, r.d, 0);
        EXPECT_EQ(cal->IsArtOn(), r.on) << r.m << "/" << r.d;
    }
    remote["christmas_ui_calendar"] = R"({"christmas_ui":{"open":true,"day_end":"2025/1/1"}})";
    cal->LoadDefaultChristmasCalendarData();
    EXPECT_EQ(cal->GetDayStartUI().ToString(), "2024-12-01 00:00:00") << "absent start";
    remote["christmas_ui_calendar"] = R"({"christmas_ui":{"open":true,"day_start":"2024/12/1","day_end":"soon"}})";
    cal->LoadDefaultChristmasCalendarData();
    At(2024, 12, 10);
    EXPECT_FALSE(cal->IsArtOn()) << "an unreadable end closes the window";
    remote["christmas_ui_calendar"] = "{not json";
    cal->LoadDefaultChristmasCalendarData();
    EXPECT_FALSE(cal->GetActiveUI());
}

TEST_F(ChristmasTest, APackSavesItsRubiesBeforeItIsMarkedBought) {
    auto* pack = services->AddComponent<jambry::ChristmasPackController>();
    pack->packSku = "com.brenmo.game.cooking.quorvo.jambry.christmas2";
    pack->rubyAmount = 450;
    const int before = dc->Ruby();

    // The save cannot be written: nothing is marked bought and the rubies are not kept in play.
    std::filesystem::remove(SavePath());
    std::filesystem::create_directories(SavePath());
    EXPECT_FALSE(pack->OnCompleteBuyPack());  // not a tap: the store's completion calls it
    EXPECT_FALSE(pack->HasPurchased());
    EXPECT_EQ(dc->Ruby(), before);
    std::filesystem::remove_all(SavePath());

    ASSERT_TRUE(pack->OnCompleteBuyPack());
    EXPECT_TRUE(pack->HasPurchased());
    const auto saved = jambry::DataController::DecodeSave(*engine::Files::ReadAll(SavePath()));
    ASSERT_TRUE(saved);
    EXPECT_EQ(saved->ruby, before + 450) << "the rubies are in the save file once the pack reads bought";
}

}  // namespace

namespace {

// The event popup in a scene, driven by taps: it opens by itself once in a run, its first close
// hands over to the daily reward, a later close does not, and with every pack bought the button
// stays hidden.
class ChristmasPopupTest : public ChristmasTest {
protected:
    ChristmasPopupTest() {
        ui = services->AddComponent<jambry::UIController>();
        ChristmasEventController::isFirstOpen = true;
        ChristmasEventController::canClaimDailyReward = [] { return true; };
        ChristmasEventController::openDailyReward = [this] { ++dailyOpened; };
        At(2026, 12, 20);
        dc->SetLevelState(1, 12, 1);
        dc->SetLevelState(1, 6, 2);
    }
    ~ChristmasPopupTest() override {
        ChristmasEventController::canClaimDailyReward = {};
        ChristmasEventController::openDailyReward = {};
    }
    ChristmasEventController* Build() {
        auto* canvas = engine::GameObject::Create("Canvas");
        canvas->AddComponent<engine::Canvas>();
        engine::RectTransform::Stretch(canvas);
        auto* event = jambry::ChristmasBuilder::Attach(canvas, canvas);
        Frames(2);
        return event;
    }
    jambry::UIController* ui = nullptr;
    int dailyOpened = 0;
};

TEST_F(ChristmasPopupTest, OpensItselfOnceAndHandsOverToTheDailyRewardOnce) {
    auto* event = Build();
    Seconds(1.5);
    EXPECT_TRUE(event->eventBtn->activeSelf());
    EXPECT_EQ(ui->GetCurrentUi(), jambry::UIType::ChrismateEventPanel);
    EXPECT_EQ(event->eventPanelCountDown->text, "16d12h 0m");  // to 6 January 00:00 UTC
    ASSERT_TRUE(engine::Input::Tap("Canvas/ChristmasEvent/Panel/Frame/CloseBtn"));
    Seconds(1);
    EXPECT_EQ(dailyOpened, 1);
    EXPECT_EQ(ui->GetCurrentUi(), jambry::UIType::none);
    ASSERT_TRUE(engine::Input::Tap("Canvas/ChristmasBtn"));
    Frames(2);
    EXPECT_EQ(ui->GetCurrentUi(), jambry::UIType::ChrismateEventPanel);
    ASSERT_TRUE(engine::Input::Tap("Canvas/ChristmasEvent/Panel/Frame/CloseBtn"));
    Seconds(1);
    EXPECT_EQ(dailyOpened, 1) << "only after the first opening";
}

TEST_F(ChristmasPopupTest, EveryPackBoughtKeepsTheButtonHidden) {
    for (int i = 1; i <= 3; ++i)
        engine::PlayerPrefs::SetInt(std::string(jambry::ChristmasBuilder::PackPrefix) + std::to_string(i), 1);
    auto* event = Build();
    Seconds(1.5);
    EXPECT_FALSE(event->eventBtn->activeSelf());
    EXPECT_EQ(ui->GetCurrentUi(), jambry::UIType::none) << "nor does the popup open itself";
}

}  // namespace
