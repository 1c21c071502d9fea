#pragma once
// What the house-ad views share: the entry shown, its picture loaded into an image, and the tap
// that reports the click and opens the entry's link.
#include "engine/Component.h"
#include "engine/Object.h"
#include "sdk/inhouse/VarkelAdsData.h"

#include <functional>
#include <optional>

namespace engine {
class Image;
}

namespace jambry {

class InhouseAdView : public engine::Component {
public:
    std::optional<VarkelAdsData> adsData;

    // Reports the click and hands the entry to the controller (which raises its click event and
    // opens the link).
    void OnClickAds();

    // Decodes the entry's file off the main thread into image; done(shown) on the main thread.
    static void LoadPicture(const VarkelAdsData& entry, engine::Ref<engine::Image> image, std::function<void(bool)> done = {});
};

}  // namespace jambry
