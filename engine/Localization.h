#pragma once
// Localised texts from the assets "Localization/<code>.json" (a flat object: key -> text).
#include <string>
#include <string_view>

namespace engine {

class Localization {
public:
    // The text in the current language, else in English ("en"), else the key itself.
    static std::string Get(std::string_view key);
    // Switches the language (default "en") and loads its table.
    static void SetLanguage(std::string_view code);
    static std::string CurrentLanguage();
    // Reads the tables again (after the assets root changed, for example).
    static void Reload();
};

}  // namespace engine
