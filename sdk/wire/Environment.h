#pragma once

namespace jambry {

// Selects the service base addresses.
enum class Environment { Production = 0, Development = 1 };

}  // namespace jambry
