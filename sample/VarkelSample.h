#pragma once
// The main demo's event and live-operation calls: on login the notification claims and level logs;
// buttons for the event batch and the JSON check; the progress score, the ranking events, the
// finished-event claims and the "map_1" duration watcher by key (Escape, Backspace, Return, S, E:
// one a frame, in that order) or by their buttons.
#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/Routine.h"

#include <cstdint>
#include <functional>

namespace engine {
class Text;
}

namespace jambry::sample {

class VarkelSample : public engine::Component {
public:
    std::int32_t score = 700;
    engine::Ref<engine::Text> txtStatus, txtErrorMessage, txtJsonLibraryStatus;

    void Awake() override;
    // Reads the settings asset and logs the two banner units it names.
    void Start() override;
    void OnDestroy() override;
    void Update() override;
    void Sample();
    void SendEvent();
    void CheckJsonLibrary();
    void OnProgressScore();     // Escape
    void OnRankingEvents();     // Backspace
    void OnFinishedEvents();    // Return
    void OnStartWatch();        // S
    void OnStopWatch();         // E
    // Started by nothing: a second later, the "receiveData" property with an empty value.
    engine::Routine IEDelay();

private:
    void OnLoginSuccess();
    std::uint64_t loginId_ = 0, apiErrorId_ = 0, maintainId_ = 0;
};

}  // namespace jambry::sample
