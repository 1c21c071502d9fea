/*
 * Keeps one quest's progress in memory, lets bus messages raise it and mirrors it to a JSON file.
 * Messages count between Register and UnRegister, and SaveToJson puts the result on disk. Active
 * and Deactive save by themselves, while Reset leaves the file alone. Loading takes back just the
 * progress: texts, reward and threshold are written to the file too, but the definition in memory
 * stays the source for them.
 */
#include "rewards/quests/Quest.h"

#include "core/MessageManager.h"
#include "engine/Files.h"
#include "engine/Json.h"
#include "engine/Localization.h"
#include "engine/Log.h"

#include <fmt/format.h>

#include <algorithm>

namespace jambry {

namespace {

// The localised text of key, or fallback when the table has none.
std::string TextOr(const std::string& key, const std::string& fallback) {
    return engine::Localization::GetOr(key, fallback);
}

}  // namespace

// The bus was given a raw pointer to this quest, so the subscription has to end before the object
// does.
Quest::~Quest() {
    if (registered_) UnRegister();
}

int Quest::CompareTo(const Quest* other) const {
    if (!other) return 1;
    return id < other->id ? -1 : (id > other->id ? 1 : 0);
}

void Quest::setTexts(std::string nameKey, std::string defaultName, std::string descriptionKey,
                     std::string description) {
    nameKey_ = std::move(nameKey);
    defaultName_ = std::move(defaultName);
    descriptionKey_ = std::move(descriptionKey);
    description_ = std::move(description);
}

std::string Quest::Name() const { return TextOr(nameKey_, defaultName_); }

std::string Quest::Description() const {
    std::string format = TextOr(descriptionKey_, description_);
    std::string value = std::to_string(rewardThreshold);
    // The search resumes behind the inserted number, so replaced text is not scanned again. With a
    // threshold of 3, "Win {0} levels" becomes "Win 3 levels".
    for (std::size_t at = format.find("{0}"); at != std::string::npos; at = format.find("{0}", at + value.size()))
        format.replace(at, 3, value);
    return format;
}

std::string Quest::Progress() const {
    if (IsCompleted()) return TextOr("achi_complete", "Completed");
    return fmt::format("{}/{}", count, rewardThreshold);
}

// Without a bus registered_ stays false, so a later call can still subscribe. The message type
// must be set before this, as UnRegister uses the same value to find the subscription.
void Quest::Register() {
    if (registered_) return;
    if (auto* bus = MessageManager::instance()) {
        bus->AddSubcriber(messageType_, this);
        registered_ = true;
    } else {
        engine::Log::Warning("Quest {}: no message bus, it does not count", definitionName_);
    }
}

void Quest::UnRegister() {
    if (!registered_) return;
    if (auto* bus = MessageManager::instance()) bus->RemoveSubcriber(messageType_, this);
    registered_ = false;
}

void Quest::Active() {
    isActivated = true;
    SaveToJson();
}

void Quest::Deactive() {
    UnRegister();
    Reset();
    SaveToJson();
}

void Quest::Reset() {
    count = 0;
    isClaimed = false;
    isActivated = false;
}

namespace {

// The file name of a definition name: spaces as "_"; empty when it is not a plain name.
std::string FileName(const std::string& name) {
    // "No burned dish" gives "No_burned_dish.quest". The explicit length 4 below keeps the NUL
    // character in the refused set; without it the string would end at the backslash-zero and hold
    // three characters.
    std::string file = name;
    std::replace(file.begin(), file.end(), ' ', '_');
    // Only a plain file name: no folder parts, so a definition can never write outside the folder.
    if (file.empty() || file == "." || file == ".." ||
        file.find_first_of(std::string("/\\:\0", 4)) != std::string::npos)
        return {};
    return file + ".quest";
}

}  // namespace

bool Quest::FilePathIsPlain() const { return !FileName(definitionName_).empty(); }

std::optional<std::filesystem::path> Quest::FilePath() const {
    auto data = engine::Files::DataPath();
    std::string file = FileName(definitionName_);
    if (data.empty() || file.empty()) return std::nullopt;
    return engine::Files::SafeJoin(data / kSaveFolder, file);
}

// The ordered type keeps keys in the order of insertion, so an unchanged record gives the same
// text each time. SaveToJson relies on that when it compares the text with the file.
nlohmann::ordered_json Quest::ToJson() const {
    nlohmann::ordered_json j;
    j["id"] = id;
    j["tier"] = tier;
    j["coinReward"] = coinReward;
    j["rewardThreshold"] = rewardThreshold;
    j["count"] = count;
    j["tmpCount"] = tmpCount;
    j["isClaimed"] = isClaimed;
    j["isActivated"] = isActivated;
    j["nameKey"] = nameKey_;
    j["defaultName"] = defaultName_;
    j["descriptionKey"] = descriptionKey_;
    j["description"] = description_;
    j["messageType"] = static_cast<int>(messageType_);
    WriteOwnField(j);
    return j;
}

// True means that the disk needs nothing more, not that a write took place. A blank record still
// replaces an existing file: after Deactive the old count must go, or the next LoadFromJson would
// bring it back.
bool Quest::SaveToJson() const {
    auto path = FilePath();
    if (!path) {
        engine::Log::Warning("Quest '{}' is not saved: its name is not a plain file name or no data folder is set",
                             definitionName_);
        return false;
    }
    const std::string text = engine::JsonDump(ToJson());
    // Most saves (each quest's at the quest day's draw and at the quit) find the file as it is, or
    // need none: a read costs far less than a synced write.
    if (engine::Files::Holds(*path, text)) return true;
    // A blank record (not drawn, nothing counted or claimed) reads the same from no file at all.
    if (count == 0 && !isClaimed && !isActivated && !engine::Files::Exists(*path)) return true;
    // The error code is not read, because a folder that could not be made shows up as a failed
    // write just below.
    std::error_code ec;
    std::filesystem::create_directories(path->parent_path(), ec);
    if (!engine::Files::WriteAtomic(*path, text)) {
        engine::Log::Warning("Quest '{}' could not be saved to {}", definitionName_, path->string());
        return false;
    }
    return true;
}

void Quest::LoadFromJson() {
    auto path = FilePath();
    if (!path || !engine::Files::Exists(*path)) return;
    auto text = engine::Files::ReadAll(*path);
    auto parsed = text ? engine::JsonParse(*text) : std::nullopt;
    if (!parsed || !parsed->is_object()) {
        engine::Log::Warning("Quest file {} is unreadable; moved aside, the quest starts afresh", path->string());
        engine::Files::MoveAside(*path);
        return;
    }
    const engine::Json& j = *parsed;
    // A missing key or a value that is not a boolean reads as false, so one bad field does not
    // cost the rest of the record.
    auto flag = [&](const char* key) {
        auto it = j.find(key);
        return it != j.end() && it->is_boolean() && it->get<bool>();
    };
    auto it = j.find("count");
    // A negative count is raised to 0, and a missing or non-integer one becomes 0.
    count = (it != j.end() && it->is_number_integer()) ? std::max(0, it->get<int>()) : 0;
    tmpCount = count;
    isClaimed = flag("isClaimed");
    isActivated = flag("isActivated");
}

// Gives nullopt when the message has no data, the index is past its end or the value there is not
// an int, so the kinds' rules need no checks of their own.
std::optional<int> Quest::IntAt(const Message& message, std::size_t index) {
    if (!message.data || message.data->size() <= index) return std::nullopt;
    if (auto* v = std::get_if<int>(&(*message.data)[index])) return *v;
    return std::nullopt;
}

}  // namespace jambry
