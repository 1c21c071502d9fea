#pragma once
// Checks on service base addresses that come from outside (the configuration reply).
#include <optional>
#include <string>
#include <string_view>

namespace jambry {

class ServiceAddress {
public:
    // The address without a trailing slash when it is an absolute http(s) URL with a host and no
    // blanks or control characters; plain http only to a loopback host unless allowPlainHttp.
    // nullopt otherwise.
    static std::optional<std::string> Accept(std::string_view url, bool allowPlainHttp);
    static bool IsLoopbackHost(std::string_view host);
};

}  // namespace jambry
