/*
 * Screens an address by length, characters and scheme before the device gets it; Open runs the
 * check itself, so callers need not.
 */
#include "hub/popups/StoreLink.h"

#include "engine/Log.h"
#include "platform/Device.h"
#include "platform/Services.h"

#include <algorithm>
#include <cctype>

namespace jambry {

bool StoreLink::IsAllowed(std::string_view url) {
    if (url.empty() || url.size() > 2048) return false;
    // The cast keeps UTF-8 bytes of 0x80 and above from comparing as negative chars and passing
    // for control characters.
    if (std::any_of(url.begin(), url.end(), [](char c) {
            const auto u = static_cast<unsigned char>(c);
            return u <= 0x20 || u == 0x7f;
        }))
        return false;
    for (std::string_view scheme : {"https://", "http://", "market://"}) {
        if (url.size() > scheme.size() && url.substr(0, scheme.size()) == scheme) return true;
    }
    return false;
}

bool StoreLink::Open(const std::string& url) {
    if (!IsAllowed(url)) {
        engine::Log::Warning("Store link refused: only http(s) and market:// addresses open");
        return false;
    }
    return platform::Services::device().OpenLink(url);
}

}  // namespace jambry
