#pragma once
// What the three promotion views share: the medium they show, loading its cached picture, and the
// tap-through that opens the promoted app's link and reports it to the campaign server when the
// player comes back to the game.
#include "ads/promo/AdsElement.h"
#include "engine/Component.h"
#include "engine/Object.h"

#include <functional>

namespace engine {
class Image;
}

namespace jambry {

class TindroAdsView : public engine::Component {
public:
    AdsElement adsData;
    bool shouldUpdateAdsStatus = false;

    // Opens the medium's link (http or https only) and marks the tap for its report.
    void OnClickAds();
    void OnApplicationPause(bool paused) override;

    // Decodes the cached picture of element off the main thread and shows it in image; done(shown)
    // runs on the main thread (also when the file is missing or undecodable, with false).
    static void LoadPicture(const AdsElement& element, engine::Ref<engine::Image> image,
                            std::function<void(bool shown)> done = {});
    // The medium kind as the report's number.
    static int TypeNumber(const AdsElement& element);
};

}  // namespace jambry
