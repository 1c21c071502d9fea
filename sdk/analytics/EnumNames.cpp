#include "sdk/analytics/EnumNames.h"

namespace jambry {

std::string EnumNames::Of(AdType t) {
    switch (t) {
        case AdType::interstitial: return "interstitial";
        case AdType::videoReward: return "videoReward";
        case AdType::banner: return "banner";
        case AdType::interstitialReward: return "interstitialReward";
        case AdType::native: return "native";
        case AdType::appOpenAd: return "appOpenAd";
        case AdType::collapsibleBanner: return "collapsibleBanner";
        case AdType::MREC: return "MREC";
        case AdType::offerWall: return "offerWall";
        case AdType::banner300x250: return "banner300x250";
    }
    return std::to_string(static_cast<int>(t));
}

std::string EnumNames::Of(AdPlatform p) {
    switch (p) {
        case AdPlatform::Ironsource: return "Ironsource";
        case AdPlatform::Applovin: return "Applovin";
        case AdPlatform::GoogleMobileAds: return "GoogleMobileAds";
    }
    return std::to_string(static_cast<int>(p));
}

std::string EnumNames::Of(LevelTrackingStatus s) {
    switch (s) {
        case LevelTrackingStatus::start:
        case LevelTrackingStatus::win:
        case LevelTrackingStatus::lose:
        case LevelTrackingStatus::quit: return ToString(s);
    }
    return std::to_string(static_cast<int>(s));
}

std::string EnumNames::Of(TaskQuestStatus s) {
    switch (s) {
        case TaskQuestStatus::start:
        case TaskQuestStatus::candone:
        case TaskQuestStatus::done: return ToString(s);
    }
    return std::to_string(static_cast<int>(s));
}

}  // namespace jambry
