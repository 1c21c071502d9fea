#pragma once
// One user property: a preset name and any JSON value (text, number or flag).
#include "sdk/ISdkEventSink.h"
#include "engine/Json.h"

#include <utility>

namespace jambry {

struct Property {
    PropertyPreset name = PropertyPreset::name;
    engine::Json value;

    Property() = default;
    Property(PropertyPreset n, engine::Json v) : name(n), value(std::move(v)) {}
};

}  // namespace jambry
