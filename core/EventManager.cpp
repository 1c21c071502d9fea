/*
 * Walks one shared list of events in separate passes, skipping null entries; a stored preference
 * guards the reset and hasInit guards the start.
 */
#include "core/EventManager.h"

#include "engine/GameObject.h"
#include "engine/Preferences.h"
#include "engine/World.h"

namespace jambry {

void EventManager::Awake() {
    engine::DontDestroyOnLoad(gameObject());
    if (registerEvents.empty() && definitions) registerEvents = definitions();
}

void EventManager::Delay() {
    if (engine::PlayerPrefs::GetInt(FirstTimeInitGameEvent, 0) != 0) return;
    for (auto& e : registerEvents)
        if (e) e->Reset();
    // Set after the loop, so a run cut short among the resets repeats them next time.
    engine::PlayerPrefs::SetInt(FirstTimeInitGameEvent, 1);
}

void EventManager::InitiateGameEvent() {
    if (hasInit) return;
    hasInit = true;
    // Loading must come before registering, because RegisterGameEvent reads isCompleted to skip
    // finished events.
    UnRegisterGameEvent();
    LoadFromJson();
    RegisterGameEvent();
}

void EventManager::UnRegisterGameEvent() {
    for (auto& e : registerEvents)
        if (e) e->UnRegister();
}

void EventManager::LoadFromJson() {
    for (auto& e : registerEvents)
        if (e) e->LoadFromJson();
}

void EventManager::RegisterGameEvent() {
    for (auto& e : registerEvents)
        if (e && !e->isCompleted) e->Register();
}

EventManager* EventManager::Find() { return engine::FindObjectOfType<EventManager>(true); }

}  // namespace jambry
