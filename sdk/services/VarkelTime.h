#pragma once
// The main service's UTC time: decimal 100-nanosecond ticks since 0001-01-01. Main thread.
#include "engine/Clock.h"

#include <functional>
#include <optional>
#include <string>

namespace jambry {

class VarkelTime {
public:
    // A reply that is not a decimal integer, or ticks outside the date range, call onFail with the
    // reason; a pipeline failure calls onFail with its text.
    static void GetUTCTime(std::function<void(engine::DateTime)> onSuccess, std::function<void(const std::string&)> onFail);
    // The reply's date-time, or the reason it is none.
    static std::optional<engine::DateTime> ParseTicks(const std::string& text, std::string& error);
};

}  // namespace jambry
