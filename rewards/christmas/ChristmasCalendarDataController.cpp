/*
 * Holds the Christmas art settings and answers whether the art shows today.
 * LoadDefaultChristmasCalendarData has to run before the answer can be true, because a fresh
 * record has open set to false.
 */
#include "rewards/christmas/ChristmasCalendarDataController.h"

#include "core/FirebaseServiceController.h"
#include "core/SingletonSlot.h"
#include "core/ToolHelper.h"
#include "engine/GameObject.h"
#include "engine/Log.h"

namespace jambry {

void ChristmasCalendarDataController::Awake() {
    if (SingletonSlot::Claim(instance, this, SingletonSlot::Duplicate::DestroyObject)) engine::DontDestroyOnLoad(gameObject());
}

void ChristmasCalendarDataController::OnDestroy() {
    // The check keeps a duplicate that is being destroyed from clearing the slot of the instance
    // in use.
    if (instance.get() == this) instance = {};
}

void ChristmasCalendarDataController::LoadDefaultChristmasCalendarData() {
    ChristmasCalendarData data;
    const std::string text = FirebaseServiceController::GetChristmasCalendarData();
    if (!text.empty() && !engine::FromJsonText(text, data)) {
        engine::Log::Error("Configuration \"christmas_ui_calendar\" does not parse; the Christmas art stays off");
        // A failed parse may already have filled some fields, so the record goes back to its
        // defaults.
        data = {};
    }
    christmasCalendarData = data;
}

engine::DateTime ChristmasCalendarDataController::GetDayStartUI() const {
    const auto& s = christmasCalendarData.christmas_ui.day_start;
    return ToolHelper::ToDateTime(s.empty() ? "2024/12/1" : s, '/', ':', ',');
}

engine::DateTime ChristmasCalendarDataController::GetDayEndUI() const {
    const auto& s = christmasCalendarData.christmas_ui.day_end;
    return ToolHelper::ToDateTime(s.empty() ? "2025/1/1" : s, '/', ':', ',');
}

bool ChristmasCalendarDataController::IsArtOn() const {
    const engine::DateTime today = engine::Clock::Now().Date();
    // Comparing dates leaves the time of day out: with the default days, 31 December 2024 is on
    // and 1 January 2025 is off.
    return GetActiveUI() && today >= GetDayStartUI().Date() && today < GetDayEndUI().Date();
}

bool ChristmasCalendarDataController::ArtOn() {
    auto* c = instance.get();
    return c && c->IsArtOn();
}

}  // namespace jambry
