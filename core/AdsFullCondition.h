#pragma once
#include "engine/Json.h"

namespace jambry {

// When interstitial ads may start for one player class.
struct AdsFullCondition {
    int Chap = 0;
    int Level = 0;
    int PauseCount = 0;
    int FailCount = 0;
    int WinCount = 0;
    int TimeCheck = 0;
};
JAMBRY_JSON_RECORD(AdsFullCondition, Chap, Level, PauseCount, FailCount, WinCount, TimeCheck)

}  // namespace jambry
