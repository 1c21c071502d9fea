#pragma once
// The Christmas art window (the hub's character, the loading screen, the level panels, the snow on
// the maps): read from "christmas_ui_calendar" at start-up, on from its first day to the day
// before its end day, by the local date. A persistent component; a later duplicate destroys itself.
#include "engine/Clock.h"
#include "engine/Component.h"
#include "engine/Object.h"
#include "rewards/christmas/ChristmasCalendarData.h"

namespace jambry {

class ChristmasCalendarDataController : public engine::Component {
public:
    inline static engine::Ref<ChristmasCalendarDataController> instance;

    ChristmasCalendarData christmasCalendarData;

    void Awake() override;
    void OnDestroy() override;
    void LoadDefaultChristmasCalendarData();
    bool GetActiveUI() const { return christmasCalendarData.christmas_ui.open; }
    // "2024/12/1" and "2025/1/1" when absent; unreadable: 0001-01-01.
    engine::DateTime GetDayStartUI() const;
    engine::DateTime GetDayEndUI() const;
    // The art is on today (local date).
    bool IsArtOn() const;
    // The instance's answer; false without one.
    static bool ArtOn();
};

}  // namespace jambry
