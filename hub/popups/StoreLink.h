#pragma once
// The store page the hub's popups open: the configured address, and only an http(s) address or the
// store's own "market://" scheme; anything else is refused with a log line.
#include <string>
#include <string_view>

namespace jambry {

class StoreLink {
public:
    static constexpr const char* kDefaultUrl = "market://details?id=com.brenmo.game.cooking.quorvo.jambry";
    static bool IsAllowed(std::string_view url);
    // Opens url when it is allowed; false when refused or the device could not open it.
    static bool Open(const std::string& url);
};

}  // namespace jambry
