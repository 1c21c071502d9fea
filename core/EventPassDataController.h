#pragma once
// The season pass settings ("event_pass_data"). A later duplicate destroys its own object.
#include "core/EventPassData.h"
#include "engine/Component.h"
#include "engine/Object.h"

#include <string>
#include <utility>

namespace jambry {

class EventPassDataController : public engine::Component {
public:
    inline static engine::Ref<EventPassDataController> instance;

    EventPassData eventPassData;

    void Awake() override;
    void LoadDefaultEventPassData();
    bool GetActiveEvent() const { return eventPassData.active; }
    std::string GetDayStartEvent() const { return eventPassData.dayStart; }
    std::string GetDayEndEvent() const { return eventPassData.dayEnd; }
    // {chapter, level} of the level that opens the pass; {2, 5} when it is not set.
    std::pair<int, int> GetLevelOpenEvent() const;
};

}  // namespace jambry
