#pragma once
// Localised texts from the assets "Localization/<code>.json".
//
// One file per language; the list of languages the game offers is the list of these files, so a
// new language is one new file. The file name is the language's code in lower case ("en", "fr",
// "de", ...): the settings store it in upper case as the player's language ("EN", "FR", ...).
// The file is one flat JSON object of key -> text, UTF-8:
//
//     {
//       "language_name": "Français",           the language's own name, shown in the language list
//       "hub_play": "Jouer",
//       "item_panel_message": "Débloqué au niveau {0} de {1}",
//       ...
//     }
//
// Every key of "en.json" should be there; a key the file lacks (or whose value is not a string)
// reads as its English text, and a key that English lacks too reads as the key itself. "{0}",
// "{1}", ... are the places the game fills in, and rich-text tags such as <b> or <color=...> are
// kept; both must stay as they are in English.
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Localization {
public:
    // The text in the current language, else in English ("en"), else the key itself.
    static std::string Get(std::string_view key);
    // The text of key as Get finds it, or fallback when no table has a text for it (or it is empty).
    static std::string GetOr(std::string_view key, std::string_view fallback);
    // Switches the language (default "en") and loads its table.
    static void SetLanguage(std::string_view code);
    static std::string CurrentLanguage();
    // Reads the tables again (after the assets root changed, for example).
    static void Reload();
    // The codes of the languages the assets hold texts for (their file names), sorted.
    static std::vector<std::string> Languages();
    // The "language_name" text of a language's own file ("" when it has none).
    static std::string LanguageName(std::string_view code);
};

}  // namespace engine
