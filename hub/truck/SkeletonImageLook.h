#pragma once
// The picture of a UI image by the skeleton on its object, as no bones are drawn: while track 0
// plays an animation named in `byAnimation` (a looping one, or a one-off until it completes) the
// image shows that picture; otherwise the picture of the skeleton's skin in `bySkin`; otherwise
// `rest` (the image's own picture when it awakes). The ice-cream truck, its vendor and the upgrade
// tabs' mystery boxes use it.
#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/SkeletonAnimation.h"
#include "engine/ui/Image.h"

#include <map>
#include <string>

namespace jambry {

class SkeletonImageLook : public engine::Component {
public:
    std::map<std::string, std::string> byAnimation;  // animation name: sprite
    std::map<std::string, std::string> bySkin;       // skin name: sprite
    std::string rest;

    void Awake() override;
    void LateUpdate() override;
    // The picture the skeleton asks for now.
    const std::string& Wanted() const;

private:
    engine::Ref<engine::SkeletonAnimation> skeleton_;
    engine::Ref<engine::Image> image_;
};

}  // namespace jambry
