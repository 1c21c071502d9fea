#pragma once
// Small text helpers of the configuration formats ("1_5", "101_2-201_3"): splitting and strict
// integer reading in the C locale.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace jambry {

class TextParse {
public:
    // Parts between separators, empty parts kept ("a__b" -> a, "", b); "" -> one empty part.
    static std::vector<std::string> Split(std::string_view text, char separator);
    // The whole text (surrounding blanks allowed) as a 32-bit integer, else nullopt.
    static std::optional<int> Int(std::string_view text);
    static std::string Trim(std::string_view text);
    // C#-style "{0}" / "{1}" placeholders replaced by the arguments.
    static std::string FormatIndexed(std::string_view format, const std::vector<std::string>& args);
};

}  // namespace jambry
