/*
 * Turns one event into one line of JSON and back. Append writes a fixed compact shape directly,
 * and FastRead walks exactly that shape with a Cursor, giving up at the first difference. Both
 * hand over to the general JSON code whenever text falls outside what they handle, so the short
 * path affects speed and not which lines are accepted.
 */
#include "sdk/events/EventLineCodec.h"

#include "engine/Json.h"
#include "engine/Utf8.h"

namespace jambry {

namespace {

// Quotes, backslashes and control characters are escaped, so a line break inside a value can't
// split the record across two lines of the file. Other bytes, including UTF-8 sequences, are
// copied as they are.
void AppendString(std::string& out, std::string_view s) {
    static constexpr char kHex[] = "0123456789abcdef";
    out += '"';
    for (char ch : s) {
        unsigned char c = static_cast<unsigned char>(ch);
        switch (c) {
            case '"': out += "\\\""; break;
            case '\\': out += "\\\\"; break;
            case '\b': out += "\\b"; break;
            case '\f': out += "\\f"; break;
            case '\n': out += "\\n"; break;
            case '\r': out += "\\r"; break;
            case '\t': out += "\\t"; break;
            default:
                if (c < 0x20) {
                    out += "\\u00";
                    out += kHex[c >> 4];
                    out += kHex[c & 15];
                } else {
                    out += ch;
                }
        }
    }
    out += '"';
}

bool AllValid(const EventItem& item) {
    if (!engine::IsValidUtf8(item.eventName)) return false;
    if (item.parameters)
        for (const auto& p : *item.parameters)
            if (!engine::IsValidUtf8(p.name) || !engine::IsValidUtf8(p.value)) return false;
    return true;
}

// A cursor over the exact compact shape the writer produces.
struct Cursor {
    std::string_view s;
    std::size_t i = 0;

    bool Literal(std::string_view lit) {
        // The position moves only on a match, so a failed Literal can be followed by a try at
        // another one. It never passes the end of the text, which keeps substr from throwing.
        if (s.substr(i, lit.size()) != lit) return false;
        i += lit.size();
        return true;
    }
    // A string with only the short escapes; \u escapes are left to the general reader.
    bool String(std::string& out) {
        if (i >= s.size() || s[i] != '"') return false;
        ++i;
        out.clear();
        while (i < s.size()) {
            char c = s[i++];
            if (c == '"') return true;
            if (static_cast<unsigned char>(c) < 0x20) return false;
            if (c != '\\') {
                out += c;
                continue;
            }
            if (i >= s.size()) return false;
            switch (s[i++]) {
                case '"': out += '"'; break;
                case '\\': out += '\\'; break;
                case '/': out += '/'; break;
                case 'b': out += '\b'; break;
                case 'f': out += '\f'; break;
                case 'n': out += '\n'; break;
                case 'r': out += '\r'; break;
                case 't': out += '\t'; break;
                // Ends the fast path; Read then parses the whole line again with the general
                // reader.
                default: return false;
            }
        }
        return false;
    }
};

bool FastRead(std::string_view line, EventItem& out) {
    Cursor c{line};
    std::string name;
    if (!c.Literal(R"({"eventName":)") || !c.String(name) || !c.Literal(R"(,"parameters":)")) return false;
    std::optional<std::vector<Parameter>> params;
    // A null list and an empty list stay distinct: "null" leaves params without a value, while
    // "[]" gives a vector with no elements.
    if (c.Literal("null")) {
        params.reset();
    } else {
        if (!c.Literal("[")) return false;
        params.emplace();
        if (!c.Literal("]")) {
            while (true) {
                Parameter p;
                if (!c.Literal(R"({"name":)") || !c.String(p.name) || !c.Literal(R"(,"value":)") || !c.String(p.value) ||
                    !c.Literal("}"))
                    return false;
                params->push_back(std::move(p));
                if (c.Literal("]")) break;
                if (!c.Literal(",")) return false;
            }
        }
    }
    if (!c.Literal("}")) return false;
    // Only trailing blanks (a CR of a CRLF line) may follow.
    for (; c.i < line.size(); ++c.i)
        if (line[c.i] != ' ' && line[c.i] != '\r' && line[c.i] != '\t') return false;
    // The result is assigned only after the full line matched, so a failed attempt leaves out
    // untouched for the general reader.
    out = EventItem(std::move(name), std::move(params));
    return true;
}

}  // namespace

void EventLineCodec::Append(std::string& out, const EventItem& item) {
    // AppendString doesn't check encoding, so an item with invalid UTF-8 in any name or value goes
    // to the general writer as a whole.
    if (!AllValid(item)) {
        out += engine::ToJsonText(item);
        return;
    }
    out += R"({"eventName":)";
    AppendString(out, item.eventName);
    out += R"(,"parameters":)";
    if (!item.parameters) {
        out += "null";
    } else {
        out += '[';
        bool first = true;
        for (const auto& p : *item.parameters) {
            if (!first) out += ',';
            first = false;
            out += R"({"name":)";
            AppendString(out, p.name);
            out += R"(,"value":)";
            AppendString(out, p.value);
            out += '}';
        }
        out += ']';
    }
    out += '}';
}

EventLineCodec::ReadResult EventLineCodec::Read(std::string_view line, EventItem& out) {
    // Cursor copies bytes above 0x1f without looking at them, so the encoding must be checked
    // beforehand.
    if (engine::IsValidUtf8(line) && FastRead(line, out)) return ReadResult::Record;
    auto j = engine::JsonParse(line);
    if (!j) return ReadResult::Unreadable;
    if (j->is_null()) return ReadResult::NoRecord;
    EventItem item;
    if (!j->is_object() || !engine::FromJson(*j, item)) return ReadResult::Unreadable;
    out = std::move(item);
    return ReadResult::Record;
}

}  // namespace jambry
