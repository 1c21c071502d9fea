#pragma once
// Percent-encoding of values placed into a URL's query or path segment.
#include <string>
#include <string_view>

namespace platform {

class UriEscape {
public:
    // Every byte except the unreserved characters A-Z a-z 0-9 - . _ ~ becomes %XX (upper-case hex),
    // so "/", "?", "&", "=", "#", "+" and blanks cannot change the URL's structure.
    static std::string Escape(std::string_view value);
};

}  // namespace platform
