#pragma once
// The registry of the scripted game events: resets them on the first run on a device, and at Play
// loads their completion and subscribes those still to do. It lives on a start-scene object kept
// across scene changes; the data service finds it in the loaded scenes.
#include "core/GameEvent.h"
#include "engine/Component.h"
#include "engine/Link.h"

#include <functional>
#include <memory>
#include <vector>

namespace jambry {

class EventManager : public engine::Component {
public:
    static constexpr const char* FirstTimeInitGameEvent = "FirstTimeInitGameEvent";

    std::vector<std::unique_ptr<GameEvent>> registerEvents;
    // The game's event definitions, set by the app; a registry that wakes with none takes them.
    inline static engine::Link<std::vector<std::unique_ptr<GameEvent>>()> definitions{"EventManager::definitions", "core"};
    bool hasInit = false;

    void Awake() override;

    // First-run reset: every event cleared once per device.
    void Delay();
    // Once per run: unregister pass, load pass, register pass.
    void InitiateGameEvent();
    void UnRegisterGameEvent();
    void LoadFromJson();
    void RegisterGameEvent();

    // The one EventManager of the loaded scenes, or null.
    static EventManager* Find();
};

}  // namespace jambry
