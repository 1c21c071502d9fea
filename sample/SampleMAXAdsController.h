#pragma once
// The demo's stand-in for the mediation service's ad source (never ready).
#include "sample/SampleStubAdsSource.h"

namespace jambry::sample {

class SampleMAXAdsController : public SampleStubAdsSource {};

}  // namespace jambry::sample
