#pragma once
// The four text providers that the mediation wrapper gives the revenue sinks: target level, group,
// sub-group and user type. A missing provider is an empty function.
#include <functional>
#include <string>

namespace jambry {

using TextProvider = std::function<std::string()>;

}  // namespace jambry
