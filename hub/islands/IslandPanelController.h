#pragma once
// The islands screen "Zones": a looping carousel of four islands. A swipe drags the carousel and
// snaps it to the nearest island, which becomes the selected one; a first tap centres and selects
// an island; a second tap on the selected one enters its zone when the keys allow (the hub's zone
// gates) and the zone is built, storing it in "zone_index" and loading the hub. The back key
// returns to the hub once.
#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Object.h"
#include "engine/Routine.h"

#include <memory>

namespace engine {
class Scene;
}
#include <vector>

namespace jambry {

struct Context;
class IslandElement;

class IslandPanelController : public engine::Component {
public:
    float cellInterval = 0.2f;
    float scrollOffset = 0.5f;
    bool loop = true;
    int itemCount = 4;
    engine::Ref<engine::GameObject> rootZone;
    std::vector<engine::Ref<IslandElement>> pool;
    float currentPosition = 0;
    std::shared_ptr<Context> context;
    bool isQuit = false;
    bool entering = false;

    IslandPanelController();
    void Start() override;
    void Update() override;
    // The back key and the back button: the hub, once.
    void OnBack();
    void SelectCell(int index);
    void UpdatePosition(float position);
    void UpdateCells(float firstPosition, int firstIndex);
    void UpdateSelection(int index);
    static int CircularIndex(int i, int size);
    // Whether the island may be entered with this many keys (and has a built zone).
    static bool CanEnter(int island, int keys);

    // Screen units a swipe travels per island, and how far a press moves before it is a swipe.
    static constexpr float SwipeUnitsPerCell = 400;
    static constexpr float SwipeThreshold = 20;
    static constexpr float SnapSeconds = 0.25f;

    // The scene "Zones".
    static void BuildScene(engine::Scene& scene);

private:
    engine::Routine ScrollTo(int index, float duration);
    engine::Routine DelayClose();
    void Swipe();
    engine::RoutineHandle scroll_ = 0;
    bool pressing_ = false, swiping_ = false;
    float pressX_ = 0, pressPosition_ = 0;
};

}  // namespace jambry
