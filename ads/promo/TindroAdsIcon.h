#pragma once
// The promotion icon of a scene: 1.5 s after it starts it shows one cached campaign icon at random
// (once level 1-1 is finished) and reports the show; a tap opens the promoted app. Its frame stays
// hidden when no icon could be shown.
#include "ads/promo/TindroAdsView.h"
#include "engine/GameObject.h"
#include "engine/Routine.h"

namespace jambry {

class TindroAdsIcon : public TindroAdsView {
public:
    engine::Ref<engine::Image> adsImage;

    void Start() override;
    // Whether an icon is shown (tests).
    bool shown() const { return shown_; }

    static engine::Template Template();

private:
    engine::Routine ShowIcon();
    bool shown_ = false;
};

}  // namespace jambry
