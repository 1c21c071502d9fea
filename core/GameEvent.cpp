/*
 * Ties a game event to the message bus and to the player's list of completed tutorials.
 * LoadCompletion sets isCompleted from that list or, failing that, from an older file per event;
 * SaveToJson adds the id once the event is completed. UnRegister saves before it leaves the bus.
 */
#include "core/GameEvent.h"

#include "core/DataController.h"
#include "core/MessageManager.h"
#include "engine/Files.h"
#include "engine/Json.h"
#include "engine/Log.h"

#include <algorithm>

namespace jambry {

namespace {
bool Holds(const std::vector<int>& list, int id) { return std::find(list.begin(), list.end(), id) != list.end(); }
}  // namespace

void GameEvent::Register() {
    if (auto* bus = MessageManager::instance()) bus->AddSubcriber(messageType, this);
}

void GameEvent::UnRegister() {
    SaveToJson();
    if (auto* bus = MessageManager::instance()) bus->RemoveSubcriber(messageType, this);
}

void GameEvent::SaveToJson() {
    auto* data = DataController::Instance.get();
    if (!isCompleted || !data) return;
    auto& done = data->GetTutorialData();
    // Keeps the id from being listed twice and spares a save when nothing is new.
    if (Holds(done, id)) return;
    done.push_back(id);
    data->SaveData(false);
}

int GameEvent::CompareTo(const GameEvent* other) const {
    // A null event sorts before any other.
    if (!other) return 1;
    return id < other->id ? -1 : (id > other->id ? 1 : 0);
}

// An empty path means that the join failed; LoadCompletion then treats the event as having no
// older file.
std::string GameEvent::LegacyFilePath() const {
    auto path = engine::Files::SafeJoin(engine::Files::DataPath(), "GameEvent/Tutorials/" + name + ".gev");
    return path ? path->string() : std::string();
}

void GameEvent::LoadCompletion() {
    auto* data = DataController::Instance.get();
    if (!data) return;
    auto& done = data->GetTutorialData();
    if (Holds(done, id)) {
        isCompleted = true;
        return;
    }
    std::string path = LegacyFilePath();
    if (path.empty() || !engine::Files::Exists(path)) return;
    auto text = engine::Files::ReadAll(path);
    auto json = text ? engine::JsonParse(*text) : std::nullopt;
    if (!json || !json->is_object()) {
        engine::Log::Warning("Game event \"{}\": the legacy file is unreadable and is ignored", name);
        return;
    }
    auto it = json->find("isCompleted");
    if (it == json->end() || !it->is_boolean() || !it->get<bool>()) return;
    // Carries the older file's result into the list in memory; no save is started here.
    done.push_back(id);
    isCompleted = true;
}

}  // namespace jambry
