#pragma once
// Mediation platforms as the SDK's ad events name them.
namespace jambry {

enum class AdPlatform : int { Ironsource = 1, Applovin = 2, GoogleMobileAds = 3 };

}  // namespace jambry
