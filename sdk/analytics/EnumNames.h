#pragma once
// Member names of the SDK's event enumerations; a number that is no member gives its digits.
#include "sdk/ISdkEventSink.h"
#include "sdk/SdkAdLinks.h"

#include <string>

namespace jambry {

class EnumNames {
public:
    static std::string Of(AdType t);
    static std::string Of(AdPlatform p);
    static std::string Of(LevelTrackingStatus s);
    static std::string Of(TaskQuestStatus s);
};

}  // namespace jambry
