#pragma once
// UTF-8 validation for text read from outside (save streams, event files).
#include <string_view>

namespace engine {

// True when s is well-formed UTF-8: no overlong forms, surrogates or values beyond U+10FFFF.
bool IsValidUtf8(std::string_view s);

}  // namespace engine
