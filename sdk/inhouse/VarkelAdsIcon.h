#pragma once
// A small house-ad icon placed in a scene: after a real-time delay it shows the controller's icon
// entry (reporting the show, which reloads the slot) or, with none, asks for one. A tap reports
// the click and opens the link.
#include "engine/GameObject.h"
#include "engine/Routine.h"
#include "sdk/inhouse/InhouseAdView.h"

namespace engine {
class Image;
}

namespace jambry {

class VarkelAdsIcon : public InhouseAdView {
public:
    engine::Ref<engine::Image> adsImage;
    engine::Ref<engine::GameObject> iconBackground;
    int delay = 10;

    void Start() override;
    // The icon tap: the click is reported and the link opened (no click event is raised).
    void OnClickIcon();

    // An icon at pos on parent's canvas.
    static engine::Template Template(engine::Vec2 pos);

private:
    engine::Routine ShowIcon();
};

}  // namespace jambry
