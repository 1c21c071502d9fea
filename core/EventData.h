#pragma once
// The seasonal offer windows ("event_data"), one setting per offer family.
#include "core/EventSetting.h"
#include "engine/Json.h"

namespace jambry {

struct EventData {
    EventSetting valentine, womenday, easterday, earthday, fatherday, motherday, usday, lammasday,
        cheeseburgerday, internationalchefday, halloweenday, singleday, thanksgivingday, blackfriday, noelday;
};
JAMBRY_JSON_RECORD(EventData, valentine, womenday, easterday, earthday, fatherday, motherday, usday, lammasday,
                   cheeseburgerday, internationalchefday, halloweenday, singleday, thanksgivingday, blackfriday, noelday)

}  // namespace jambry
