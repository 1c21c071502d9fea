#pragma once
// Small text helpers shared by the wire records.
#include <string>
#include <string_view>

namespace jambry {

class WireText {
public:
    // Removes leading and trailing white space (blank, tab, line breaks, form feed, vertical tab).
    static std::string Trim(std::string_view text);
};

}  // namespace jambry
