#pragma once
// One message of the bus: a type code and an optional array of values.
// Values are integers, floats, world positions or scene objects (held weakly, so a receiver sees
// a destroyed station or bin as null rather than freed memory).
#include "core/CookingMessageType.h"
#include "engine/Math.h"
#include "engine/Object.h"

#include <optional>
#include <utility>
#include <variant>
#include <vector>

namespace jambry {

using MessageValue = std::variant<int, float, engine::Vec3, engine::Ref<engine::Object>>;

class Message {
public:
    explicit Message(CookingMessageType type_) : type(type_) {}
    Message(CookingMessageType type_, std::vector<MessageValue> data_) : type(type_), data(std::move(data_)) {}

    CookingMessageType type;
    std::optional<std::vector<MessageValue>> data;  // absent when the sender gave none
};

}  // namespace jambry
