#pragma once
// The demo's stand-in for the second mediation service's ad source (never ready).
#include "sample/SampleStubAdsSource.h"

namespace jambry::sample {

class SampleIronSourceAdsController : public SampleStubAdsSource {};

}  // namespace jambry::sample
