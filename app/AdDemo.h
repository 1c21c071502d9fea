#pragma once
// Development: shows one interstitial or rewarded video through the ad policy's show road as soon
// as the mediation wrapper has one loaded, or one cached cross-promotion picture (--show-ad), and
// logs when the caller's flow goes on.
#include "engine/Component.h"

#include <string>

namespace jambry {

class AdDemo : public engine::Component {
public:
    std::string kind;  // "interstitial", "rewarded" or "promo"

    static bool IsKind(const std::string& text) {
        return text == "interstitial" || text == "rewarded" || text == "promo";
    }
    // A persistent object that shows the ad once.
    static void Start(const std::string& kind);

    void Update() override;

private:
    bool shown_ = false;
};

}  // namespace jambry
