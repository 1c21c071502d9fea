#include "kitchen/LevelSeams.h"

#include "core/EventPassDataController.h"
#include "engine/Log.h"
#include "kitchen/GameController.h"
#include "engine/Preferences.h"
#include "platform/Analytics.h"
#include "platform/Services.h"

#include <memory>
#include <type_traits>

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

// The default of a seam that runs every frame or every serve: it logs its first call in the run
// (so a missing link shows once) and does nothing.
// A seam with a result answers its type's zero value (false: nothing was done).
template <class R, class... A>
std::function<R(A...)> LogsFirstCall(const char* seam) {
    auto logged = std::make_shared<bool>(false);
    return [logged, seam](A...) -> R {
        if (!*logged) {
            *logged = true;
            engine::Log::Info("Level: {} called; not linked yet, nothing done", seam);
        }
        if constexpr (!std::is_void_v<R>) return R{};
    };
}

}  // namespace

LevelSeams LevelSeams::Defaults() {
    LevelSeams s;
    s.setupTopBar = LogsFirstCall<void, GameController&>("setupTopBar");
    s.displayGameLimit = LogsFirstCall<void, GameController&>("displayGameLimit");
    s.scaleObjecttiveIcon = LogsFirstCall<void, GameController&>("scaleObjecttiveIcon");
    s.displayActiveIcon = LogsFirstCall<void, GameController&>("displayActiveIcon");
    s.delayFindObject = LogsFirstCall<void, GameController&>("delayFindObject");
    s.onCollectLike = LogsFirstCall<void>("onCollectLike");
    s.onDoCombo = LogsFirstCall<void, int>("onDoCombo");
    s.onServeFood = LogsFirstCall<void, int>("onServeFood");
    s.checkAchivementWinAllChapter = LogsFirstCall<void, int>("checkAchivementWinAllChapter");
    s.onWinUseItems = LogsFirstCall<void, const std::vector<int>&>("onWinUseItems");
    // No ice cream is used while the booster is not linked.
    s.canUseIceCreamToCustomer = LogsFirstCall<bool, CustomerController&>("canUseIceCreamToCustomer");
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
