/*
 * Vets a base address as text alone, without resolving the host. Accept checks characters, then
 * scheme, then cuts out the authority and the host, and last applies the plain http rule through
 * IsLoopbackHost; the first check that fails gives nullopt.
 */
#include "sdk/net/ServiceAddress.h"

#include <algorithm>
#include <cctype>

namespace jambry {

namespace {

// The prefix must be lower case, since only s is folded.
bool StartsWithNoCase(std::string_view s, std::string_view prefix) {
    if (s.size() < prefix.size()) return false;
    for (size_t i = 0; i < prefix.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(s[i])) != prefix[i]) return false;
    return true;
}

}  // namespace

bool ServiceAddress::IsLoopbackHost(std::string_view host) {
    std::string h(host);
    std::transform(h.begin(), h.end(), h.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    if (h == "localhost" || h == "[::1]") return true;
    if (h.rfind("127.", 0) != 0) return false;
    // 127.a.b.c with digits only
    int dots = 0;
    // Digits and dots only, so a name such as "127.example.com" does not pass as loopback.
    for (char c : h) {
        if (c == '.') ++dots;
        else if (!std::isdigit(static_cast<unsigned char>(c))) return false;
    }
    return dots == 3;
}

std::optional<std::string> ServiceAddress::Accept(std::string_view url, bool allowPlainHttp) {
    // Read as unsigned, bytes above 0x7f pass; as negative chars they would fall under the 0x20
    // limit.
    for (unsigned char c : url)
        if (c <= 0x20 || c == 0x7f) return std::nullopt;
    bool secure = false;
    std::string_view rest;
    if (StartsWithNoCase(url, "https://")) {
        secure = true;
        rest = url.substr(8);
    } else if (StartsWithNoCase(url, "http://")) {
        rest = url.substr(7);
    } else {
        return std::nullopt;
    }
    const auto end = rest.find_first_of("/?#");
    std::string_view authority = rest.substr(0, end);
    if (end != std::string_view::npos && rest[end] != '/') return std::nullopt;  // a base has no query
    if (authority.empty() || authority.find('@') != std::string_view::npos) return std::nullopt;
    std::string_view host = authority;
    // An IPv6 host holds colons itself, so it is cut after the bracket, not at the first colon:
    // "[::1]:8080" gives "[::1]".
    if (host.front() == '[') {
        const auto close = host.find(']');
        if (close == std::string_view::npos) return std::nullopt;
        host = host.substr(0, close + 1);
    } else if (const auto colon = host.find(':'); colon != std::string_view::npos) {
        host = host.substr(0, colon);
    }
    if (host.empty()) return std::nullopt;
    if (!secure && !allowPlainHttp && !IsLoopbackHost(host)) return std::nullopt;
    std::string out(url);
    while (!out.empty() && out.back() == '/') out.pop_back();
    return out;
}

}  // namespace jambry
