/*
 * Cuts configuration text into parts and reads numbers from it, answering a malformed number with
 * nullopt. Int cleans its input through Trim, and FormatIndexed reads its placeholder indexes
 * through Int.
 */
#include "core/TextParse.h"

#include <charconv>

namespace jambry {

std::vector<std::string> TextParse::Split(std::string_view text, char separator) {
    std::vector<std::string> out;
    size_t start = 0;
    while (true) {
        size_t p = text.find(separator, start);
        if (p == std::string_view::npos) {
            // The tail after the last separator is a part too, so "a_" ends with an empty one.
            out.emplace_back(text.substr(start));
            return out;
        }
        out.emplace_back(text.substr(start, p - start));
        start = p + 1;
    }
}

std::string TextParse::Trim(std::string_view text) {
    const char* ws = " \t\r\n\v\f";
    size_t b = text.find_first_not_of(ws);
    if (b == std::string_view::npos) return {};
    size_t e = text.find_last_not_of(ws);
    return std::string(text.substr(b, e - b + 1));
}

std::optional<int> TextParse::Int(std::string_view text) {
    std::string t = Trim(text);
    if (t.empty()) return std::nullopt;
    const char* b = t.data();
    const char* e = t.data() + t.size();
    // from_chars takes a minus sign but not a plus, so the plus is skipped here.
    if (*b == '+') ++b;
    int v = 0;
    auto r = std::from_chars(b, e, v);
    // Refuses trailing text ("12a") as well as values outside the int range.
    if (r.ec != std::errc() || r.ptr != e) return std::nullopt;
    return v;
}

std::string TextParse::FormatIndexed(std::string_view format, const std::vector<std::string>& args) {
    std::string out;
    out.reserve(format.size());
    for (size_t i = 0; i < format.size(); ++i) {
        if (format[i] == '{') {
            size_t close = format.find('}', i);
            if (close != std::string_view::npos) {
                auto n = Int(format.substr(i + 1, close - i - 1));
                if (n && *n >= 0 && static_cast<size_t>(*n) < args.size()) {
                    out += args[static_cast<size_t>(*n)];
                    // Resumes after the brace, so inserted text is not scanned again; an unmatched
                    // placeholder is copied literally.
                    i = close;
                    continue;
                }
            }
        }
        out += format[i];
    }
    return out;
}

}  // namespace jambry
