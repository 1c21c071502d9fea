#include "kitchen/LevelSeams.h"

#include "core/EventPassDataController.h"
#include "engine/Log.h"
#include "kitchen/GameController.h"
#include "engine/Preferences.h"
#include "platform/Analytics.h"
#include "platform/Services.h"

namespace jambry {

namespace {

const char* StatusName(LevelTrackingStatus s) {
    switch (s) {
        case LevelTrackingStatus::start: return "start";
        case LevelTrackingStatus::win: return "win";
        case LevelTrackingStatus::lose: return "lose";
        case LevelTrackingStatus::quit: return "quit";
    }
    return "unknown";
}

}  // namespace

LevelSeams LevelSeams::Defaults() {
    LevelSeams s;
    s.openPausePanel = [](GameController&) { engine::Log::Info("Level: pause panel requested"); };
    s.showAdsPause = [](GameController&) { engine::Log::Info("Level: pause button"); };
    // Without the offer panel the offer counts as declined, so the level still ends.
    s.openContinueOffer = [](GameController& game, int item) {
        engine::Log::Info("Level: continue offer {} requested; declined", item);
        game.OnPlayerCancelItemPanel();
    };
    s.openWinPanel = [](GameController&, int gold, int exp) {
        engine::Log::Info("Level: win panel requested (gold {}, experience {})", gold, exp);
    };
    s.openLosePanel = [](GameController&, int goal, const std::string& progress, bool violated, int cond) {
        engine::Log::Info("Level: lose panel requested (goal {}, progress {}, violated {}, condition {})", goal,
                          progress, violated, cond);
    };
    s.logEventLevelStart = [](const std::string& level) {
        platform::Services::analytics().LogEvent("level_start", {{"level_name", level}});
    };
    s.logEventLevelEnd = [](const std::string& level) {
        platform::Services::analytics().LogEvent("level_end", {{"level_name", level}});
    };
    s.levelLog = [](int chapter, int id, LevelTrackingStatus status, int duration) {
        engine::Log::Info("Level log: {}-{} {} after {} s", chapter, id, StatusName(status), duration);
    };
    s.setProperty = [](const std::string& name, const std::string& value) {
        platform::Services::analytics().SetUserProperty(name, value);
    };
    s.seasonPassActive = [] {
        auto* pass = EventPassDataController::instance.get();
        return engine::PlayerPrefs::GetInt("HasShowEventPass", 0) == 1 &&
               engine::PlayerPrefs::GetInt("EP_Set_Active_False", 0) == 0 && pass && pass->GetActiveEvent();
    };
    return s;
}

LevelSeams& LevelSeams::Get() {
    static LevelSeams seams = Defaults();
    return seams;
}

void LevelSeams::Reset() { Get() = Defaults(); }

}  // namespace jambry
