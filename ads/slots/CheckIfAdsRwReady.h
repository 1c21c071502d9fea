#pragma once
// Dims a video button while no rewarded video is loaded: once a second (game time) every listed
// text and picture gets alpha 1 when a video is ready and 0.5 when not.
#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/Routine.h"

#include <vector>

namespace engine {
class Image;
class Text;
}  // namespace engine

namespace jambry {

class CheckIfAdsRwReady : public engine::Component {
public:
    std::vector<engine::Ref<engine::Text>> txts;
    std::vector<engine::Ref<engine::Image>> images;

    void OnEnable() override;
    void OnDisable() override;
    // One pass: the alpha for the wrapper's readiness now.
    void Refresh();

private:
    engine::Routine Loop();
    engine::RoutineHandle loop_ = 0;
};

}  // namespace jambry
