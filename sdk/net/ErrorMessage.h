#pragma once
// The body of an error reply (JSON).
#include "engine/Json.h"

#include <string>

namespace jambry {

struct ErrorMessage {
    std::string Message;
    bool operator==(const ErrorMessage&) const = default;
};

JAMBRY_JSON_RECORD(ErrorMessage, Message)

}  // namespace jambry
