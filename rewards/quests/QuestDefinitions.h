#pragma once
// The authored quest definitions: read from the asset "quest_data.json" (an array of records with
// "name", "kind" — coin, common, item, level or upgrade — and the quest's fields), else built in.
#include "rewards/quests/Quest.h"

#include <memory>
#include <string>
#include <vector>

namespace jambry {

class QuestDefinitions {
public:
    using List = std::vector<std::unique_ptr<Quest>>;
    // The records of text; empty with *error set when the text is not a usable list (bad records
    // are skipped, each with a log line).
    static List Parse(const std::string& text, std::string* error = nullptr);
    // The asset's list, or the built-in one (with one log line) when the asset is missing or unusable.
    static List Load();
    static List BuiltIn();
};

}  // namespace jambry
