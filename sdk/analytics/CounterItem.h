#pragma once
// One counter of "counter_log": a name (the field is spelled so) and a value.
#include "engine/Json.h"

#include <cstdint>
#include <string>
#include <utility>

namespace jambry {

struct CounterItem {
    std::string paramterName;
    std::int64_t value = 0;

    CounterItem() = default;
    CounterItem(std::string name, std::int64_t v) : paramterName(std::move(name)), value(v) {}
};

JAMBRY_JSON_RECORD(CounterItem, paramterName, value)

}  // namespace jambry
