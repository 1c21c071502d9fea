#pragma once
// The tracking-permission step of the start scene. This platform asks for no tracking permission,
// so its start-up does nothing.
#include "engine/Component.h"

namespace jambry {

class ATTController : public engine::Component {};

}  // namespace jambry
