/*
 * Rewrites URLs, headers and JSON text so that secret values become kMask while the rest stays
 * readable. IsSecretName decides for all three forms, so a name added there takes effect
 * everywhere. JSON is parsed, masked in place by Mask and written out again; URLs are cut up as
 * plain text.
 */
#include "sdk/net/LogRedactor.h"

#include "engine/Json.h"

#include <algorithm>
#include <cctype>

namespace jambry {

namespace {

std::string Lower(std::string_view s) {
    std::string out(s);
    // tolower is undefined for negative values, hence the unsigned char parameter.
    std::transform(out.begin(), out.end(), out.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return out;
}

bool EndsWith(std::string_view s, std::string_view tail) {
    return s.size() >= tail.size() && s.substr(s.size() - tail.size()) == tail;
}

void Mask(engine::Json& j) {
    if (j.is_object()) {
        for (auto it = j.begin(); it != j.end(); ++it) {
            // A secret member is replaced whole, even when it is an object or array. Null stays,
            // so the log still shows that no value was set.
            if (LogRedactor::IsSecretName(it.key()) && !it.value().is_null()) {
                it.value() = std::string(LogRedactor::kMask);
            } else {
                Mask(it.value());
            }
        }
    } else if (j.is_array()) {
        for (auto& e : j) Mask(e);
    }
}

constexpr std::string_view kGiftPath = "/api/giftcode/sdk/check/";

}  // namespace

bool LogRedactor::IsSecretName(std::string_view name) {
    auto n = Lower(name);
    // The ending is compared in lower case, so "sdkKey" matches through "sdkkey", and so does any
    // other word that ends in "key".
    return EndsWith(n, "token") || EndsWith(n, "key") || n == "authorization" || n == "password" ||
           n == "secret" || n == "giftcode" || n == "code";
}

std::string LogRedactor::RedactUrl(std::string_view url) {
    auto q = url.find('?');
    auto frag = url.find('#');
    // npos is the largest value, so min picks whichever mark comes first, or the whole URL when
    // there is neither.
    std::string_view path = url.substr(0, std::min(q, frag));
    std::string out;
    auto g = path.find(kGiftPath);
    if (g != std::string_view::npos) {
        auto start = g + kGiftPath.size();
        auto end = path.find('/', start);
        out += path.substr(0, start);
        out += kMask;
        if (end != std::string_view::npos) out += path.substr(end);
    } else {
        out += path;
    }
    // A question mark after '#' belongs to the fragment and starts no query. The fragment itself
    // is left out of the result.
    if (q == std::string_view::npos || (frag != std::string_view::npos && frag < q)) return out;
    std::string_view query = url.substr(q + 1, frag == std::string_view::npos ? std::string_view::npos : frag - q - 1);
    out += '?';
    bool first = true;
    while (true) {
        auto amp = query.find('&');
        auto pair = query.substr(0, amp);
        if (!first) out += '&';
        first = false;
        auto eq = pair.find('=');
        if (eq != std::string_view::npos && IsSecretName(pair.substr(0, eq))) {
            out += pair.substr(0, eq + 1);
            out += kMask;
        } else {
            out += pair;
        }
        // The test comes after the pair is written, so the last pair, or an empty query, is still
        // handled once.
        if (amp == std::string_view::npos) break;
        query = query.substr(amp + 1);
    }
    return out;
}

std::string LogRedactor::RedactJsonText(std::string_view json) {
    if (json.empty()) return {};
    auto j = engine::JsonParse(json);
    if (!j) return "[body withheld: not JSON]";
    Mask(*j);
    return engine::JsonDump(*j);
}

std::string LogRedactor::RedactHeader(std::string_view name, std::string_view value) {
    std::string out(name);
    out += ": ";
    if (IsSecretName(name)) {
        out += kMask;
    } else {
        out += value;
    }
    return out;
}

}  // namespace jambry
