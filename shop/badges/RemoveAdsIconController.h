#pragma once
// The registry of the live no-ads badges on store buttons: every badge registers while it is
// active, and once the saved remove-ads flag is set (any completed purchase sets it) the registry
// removes them all. It watches every 0.5 s of game time while badges are registered.
#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Object.h"

#include <vector>

namespace jambry {

class RemoveAdsIconController : public engine::Component {
public:
    inline static engine::Ref<RemoveAdsIconController> Instance;

    engine::Template _removeAdsIconTemplate;
    std::vector<engine::Ref<engine::GameObject>> _removeAdsIcons;
    bool _checking = false;

    void Awake() override;
    void OnDestroy() override;

    void AddToList(engine::GameObject* icon);
    void RemoveFromList(engine::GameObject* icon);
    void DestroyAllIcons();
    // A copy of the badge template under host (a store button's picture), at its centre and on top
    // of the host's other children.
    engine::GameObject* SpawnIcon(engine::GameObject* host);

    // The badge as drawn in code.
    static engine::Template Template();

private:
    engine::Routine Watch();
};

}  // namespace jambry
