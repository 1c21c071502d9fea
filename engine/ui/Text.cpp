/*
 * Removes known rich-text tags in one pass from left to right. StripTagsInto finds each candidate
 * between angle brackets and IsRichTag decides whether it is dropped or copied as plain
 * characters. Tags are not checked for pairing.
 */
#include "engine/ui/Text.h"

#include <cctype>

namespace engine {

namespace {

std::string Lower(std::string_view s) {
    std::string out(s);
    // std::tolower is undefined for negative values, so bytes above 0x7F go through unsigned char.
    for (auto& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

// Whether inner (the text between '<' and '>') is a tag the renderer understands.
bool IsRichTag(std::string_view inner) {
    const std::string t = Lower(inner);
    if (t == "b" || t == "i" || t == "/b" || t == "/i" || t == "/color" || t == "/size" || t == "/material")
        return true;
    // The strict size test demands a value: <size=> stays in the text.
    for (std::string_view name : {"color=", "size=", "material="})
        if (t.size() > name.size() && t.compare(0, name.size(), name) == 0) return true;
    return t.rfind("quad", 0) == 0 && (t.size() == 4 || t[4] == ' ' || t[4] == '/');
}

}  // namespace

std::string Text::StripTags(std::string_view s) {
    std::string out;
    StripTagsInto(s, out);
    return out;
}

void Text::StripTagsInto(std::string_view s, std::string& out) {
    // s must not view out's own storage, which is cleared here.
    out.clear();
    out.reserve(s.size());
    size_t i = 0;
    while (i < s.size()) {
        if (s[i] == '<') {
            const size_t close = s.find('>', i + 1);
            if (close != std::string_view::npos) {
                const auto inner = s.substr(i + 1, close - i - 1);
                // In "a < b <b>" the first candidate holds another '<', so only that one character
                // is copied and the real tag is still found later.
                if (inner.find('<') == std::string_view::npos && IsRichTag(inner)) {
                    i = close + 1;
                    continue;
                }
            }
        }
        out.push_back(s[i++]);
    }
}

}  // namespace engine
