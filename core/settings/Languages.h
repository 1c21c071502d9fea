#pragma once
// The languages the player can choose: one per text file in the assets' "Localization" folder
// (see engine/Localization.h for the file format), English first, then the game's own order of
// codes, then any other file by name. The choice is kept as "language_code" (the file's code in
// upper case) and applied at start-up.
#include <string>
#include <vector>

namespace jambry {

class Languages {
public:
    struct Language {
        std::string file;   // "fr": the text file's name and the localisation's language
        std::string code;   // "FR": what "language_code" keeps
        std::string name;   // "French": the toggle's name in the language list
        std::string label;  // "Français": the language's own name, shown in the list
    };

    static std::vector<Language> Available();
    // The stored "language_code", "EN" when missing or empty.
    static std::string StoredCode();
    // The language for a stored code; none when no text file has that code.
    static const Language* Find(const std::vector<Language>& list, const std::string& code);
    // The localisation follows the stored code (English when it has no text file).
    static void ApplyStored();
    // Switches the localisation to the language and stores its code.
    static void Choose(const Language& language);
};

}  // namespace jambry
