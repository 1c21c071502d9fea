/*
 * Cuts blanks off both ends of a text and leaves those inside.
 */
#include "sdk/wire/WireText.h"

namespace jambry {

std::string WireText::Trim(std::string_view text) {
    constexpr std::string_view kBlank = " \t\r\n\f\v";
    auto first = text.find_first_not_of(kBlank);
    // Empty or all-blank text ends here, so last below is always found.
    if (first == std::string_view::npos) return {};
    auto last = text.find_last_not_of(kBlank);
    return std::string(text.substr(first, last - first + 1));
}

}  // namespace jambry
