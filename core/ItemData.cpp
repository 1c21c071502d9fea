/*
 * Decides from "chapter_level" texts and the saved level states whether a booster is unlocked or
 * visible, and builds the text that names its unlock level. Nothing is cached, so each answer
 * follows the save as it stands.
 */
#include "core/ItemData.h"

#include "core/DataController.h"
#include "core/TextParse.h"
#include "engine/Localization.h"

namespace jambry {

namespace {
// Parts after the second are ignored; "2_5" gives {2, 5}.
std::optional<std::pair<int, int>> ReadPair(const std::string& text) {
    auto parts = TextParse::Split(text, '_');
    if (parts.size() < 2) return std::nullopt;
    auto c = TextParse::Int(parts[0]);
    auto l = TextParse::Int(parts[1]);
    if (!c || !l) return std::nullopt;
    return std::pair{*c, *l};
}
}  // namespace

bool ItemData::IsLevelReached(const std::string& chapterAndLevel) {
    auto p = ReadPair(chapterAndLevel);
    if (!p) return false;
    if (p->second == 1) return true;
    auto* dc = DataController::Instance.get();
    // For "2_5" this asks for the state of level 4 in chapter 2. Without a DataController only
    // first levels count as reached.
    return dc && dc->GetLevelState(p->first, p->second - 1) > 0;
}

bool ItemData::IsUnlock() const { return IsLevelReached(unlock); }

// An empty appear text means the item never appears by this rule.
bool ItemData::IsAppear() const { return !appear.empty() && IsLevelReached(appear); }

std::pair<int, int> ItemData::GetUnlockCondition() const { return ReadPair(unlock).value_or(std::pair{0, 0}); }

int ItemData::GetUnlockChapter() const { return GetUnlockCondition().first; }

// Returns the raw second part, so it can hold text that GetUnlockCondition would refuse as a
// number.
std::string ItemData::GetUnlockLevelName() const {
    auto parts = TextParse::Split(unlock, '_');
    return parts.size() >= 2 ? parts[1] : std::string();
}

std::string ItemData::GetItemUnlockMessage() const {
    std::string format = engine::Localization::Get("item_panel_message");
    std::string restaurant = engine::Localization::Get("res_name_" + std::to_string(GetUnlockChapter()));
    return TextParse::FormatIndexed(format, {GetUnlockLevelName(), restaurant});
}

}  // namespace jambry
