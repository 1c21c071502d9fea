#pragma once
// The islands screen "Zones": a looping carousel of four islands. A first tap centres and selects
// an island; a second tap on the selected one enters its zone when the keys allow (island 1 above
// 204 keys, island 2 from 325) and the zone is built, storing it in "zone_index" and loading the
// hub. The back key returns to the hub once.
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

    // The scene "Zones".
    static void BuildScene(engine::Scene& scene);

private:
    engine::Routine ScrollTo(int index, float duration);
    engine::Routine DelayClose();
    engine::RoutineHandle scroll_ = 0;
};

}  // namespace jambry
