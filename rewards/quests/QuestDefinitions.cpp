/*
 * Turns JSON text into the list of quest objects that the controller owns. Load tries the asset
 * first and falls back to the built-in text when that yields no quest; both go through Parse, so
 * the same checks apply to each. Parse has Make build one object per entry and drops bad entries
 * singly, so one mistake does not lose the rest of the list.
 */
#include "rewards/quests/QuestDefinitions.h"

#include "engine/Assets.h"
#include "engine/Json.h"
#include "engine/Log.h"
#include "rewards/quests/CoinQuest.h"
#include "rewards/quests/CommonQuest.h"
#include "rewards/quests/ItemQuest.h"
#include "rewards/quests/LevelQuest.h"
#include "rewards/quests/UpgradeQuest.h"

#include <set>

namespace jambry {

namespace {

// Two quests for each tier, so a row has one other candidate for a renewal. The messageType
// numbers must match CookingMessageType and the questType numbers the cases in LevelQuest::Count.
// "name" also names the progress file, so renaming an entry makes its quest start afresh.
const char* kBuiltIn = R"([
 {"name":"Win 3 levels","kind":"level","id":1,"tier":1,"coinReward":100,"rewardThreshold":3,"questType":0,
  "nameKey":"quest_win_levels","defaultName":"Winner","descriptionKey":"quest_win_levels_desc","description":"Win {0} levels","messageType":2},
 {"name":"Earn gold","kind":"coin","id":2,"tier":1,"coinReward":100,"rewardThreshold":500,
  "nameKey":"quest_earn_gold","defaultName":"Gold digger","descriptionKey":"quest_earn_gold_desc","description":"Earn {0} gold","messageType":7},
 {"name":"No burned dish","kind":"level","id":3,"tier":2,"coinReward":200,"rewardThreshold":3,"questType":1,
  "nameKey":"quest_no_burn","defaultName":"Careful cook","descriptionKey":"quest_no_burn_desc","description":"Win {0} levels without burning a dish","messageType":2},
 {"name":"No thrown dish","kind":"level","id":4,"tier":2,"coinReward":200,"rewardThreshold":3,"questType":2,
  "nameKey":"quest_no_throw","defaultName":"No waste","descriptionKey":"quest_no_throw_desc","description":"Win {0} levels without throwing a dish away","messageType":2},
 {"name":"Spend gold on upgrades","kind":"upgrade","id":5,"tier":3,"coinReward":300,"rewardThreshold":1000,"isLevelQuest":false,
  "nameKey":"quest_upgrade_gold","defaultName":"Investor","descriptionKey":"quest_upgrade_gold_desc","description":"Spend {0} gold on upgrades","messageType":15},
 {"name":"Serve everyone","kind":"level","id":6,"tier":3,"coinReward":300,"rewardThreshold":5,"questType":3,
  "nameKey":"quest_serve_all","defaultName":"Full house","descriptionKey":"quest_serve_all_desc","description":"Win {0} levels with no customer left unserved","messageType":2}
])";

// A missing key takes the default given here, while a value of the wrong type throws and is caught
// in Parse. Some defaults are meant to fail there: an entry without rewardThreshold gets 0 and is
// refused, whereas one without a tier gets 1 and passes.
std::unique_ptr<Quest> Make(const engine::Json& r) {
    std::string kind = r.value("kind", "");
    std::unique_ptr<Quest> q;
    if (kind == "coin") q = std::make_unique<CoinQuest>();
    else if (kind == "common") q = std::make_unique<CommonQuest>();
    else if (kind == "item") {
        auto item = std::make_unique<ItemQuest>();
        item->itemType = static_cast<ItemType>(r.value("itemType", ItemId(ItemType::Anti_OverCook)));
        q = std::move(item);
    } else if (kind == "level") {
        auto level = std::make_unique<LevelQuest>();
        level->questType = r.value("questType", 0);
        q = std::move(level);
    } else if (kind == "upgrade") {
        auto up = std::make_unique<UpgradeQuest>();
        up->isLevelQuest = r.value("isLevelQuest", false);
        q = std::move(up);
    } else {
        // An unknown kind gives null, which Parse treats like any other bad entry.
        return nullptr;
    }
    q->setDefinitionName(r.value("name", ""));
    q->id = r.value("id", 0);
    q->tier = r.value("tier", 1);
    q->coinReward = r.value("coinReward", 0);
    q->rewardThreshold = r.value("rewardThreshold", 0);
    q->setMessageType(static_cast<CookingMessageType>(r.value("messageType", 0)));
    q->setTexts(r.value("nameKey", ""), r.value("defaultName", ""), r.value("descriptionKey", ""),
                r.value("description", ""));
    return q;
}

}  // namespace

QuestDefinitions::List QuestDefinitions::Parse(const std::string& text, std::string* error) {
    List out;
    auto parsed = engine::JsonParse(text);
    if (!parsed || !parsed->is_array()) {
        if (error) *error = "not a JSON list";
        return out;
    }
    std::set<int> ids;
    std::set<std::string> names;
    for (const auto& r : *parsed) {
        std::unique_ptr<Quest> q;
        try {
            if (r.is_object()) q = Make(r);
        } catch (const engine::Json::exception&) {
            q = nullptr;  // a field of the wrong type
        }
        // The null test comes first, so the tests after it can use q. A threshold of 0 would make
        // the quest complete before anything is counted, tiers outside 1 to 3 would not be drawn,
        // and a name that is not a plain file name could not be saved.
        bool bad = !q || q->definitionName().empty() || q->rewardThreshold <= 0 || q->coinReward < 0 ||
                   q->tier < 1 || q->tier > 3 || !q->FilePathIsPlain() || ids.count(q->id) ||
                   names.count(q->definitionName());
        if (bad) {
            engine::Log::Warning("Quest definition skipped (bad kind, name, tier, counts or a repeated id): {}",
                                 engine::JsonDump(r).substr(0, 200));
            continue;
        }
        // Ids and names are recorded for accepted entries alone. Of two good entries with id 4 the
        // first wins, but a refused entry with id 4 does not block a later good one.
        ids.insert(q->id);
        names.insert(q->definitionName());
        out.push_back(std::move(q));
    }
    if (out.empty() && error) *error = "no usable quest";
    return out;
}

QuestDefinitions::List QuestDefinitions::Load() {
    // Stays "missing" when the asset has no text; otherwise Parse replaces it with its own reason
    // before the warning uses it.
    std::string error = "missing";
    if (auto text = engine::Assets::Text("quest_data.json")) {
        auto list = Parse(*text, &error);
        if (!list.empty()) return list;
    }
    engine::Log::Warning("Quest definitions \"quest_data.json\" unusable ({}): the built-in quests are used", error);
    return BuiltIn();
}

// Passes no error pointer, which is why Parse tests it before each write.
QuestDefinitions::List QuestDefinitions::BuiltIn() { return Parse(kBuiltIn); }

}  // namespace jambry
