/*
 * Turns the localisation's text files into a sorted list of languages and keeps the player's
 * choice in the preferences. A file name in upper case is the code that links the list, the stored
 * preference and the game's own table of codes. At start-up the stored code is looked up in the
 * list and its file becomes the current language; choosing a language sets the file and stores the
 * code together.
 */
#include "core/settings/Languages.h"

#include "core/LoginController.h"
#include "engine/Assets.h"
#include "engine/Localization.h"
#include "engine/Log.h"
#include "engine/Preferences.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <optional>

namespace jambry {

namespace {

std::string Upper(std::string s) {
    // The cast is needed because toupper is undefined for negative values, which a plain char may
    // hold.
    for (auto& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return s;
}

// Position in the game's order of codes; the codes it does not know come after it.
std::size_t Rank(const std::string& code) {
    const auto& codes = LoginController::LANGUAGE_CODE;
    for (std::size_t i = 0; i < codes.size(); ++i)
        if (code == codes[i]) return i;
    return codes.size();
}

}  // namespace

std::vector<Languages::Language> Languages::Available() {
    // Each language's own name is read from its whole text file, and every hub builds the list:
    // it is made once for a folder of assets and the text files it holds.
    struct Made {
        std::filesystem::path root;
        std::vector<std::string> files;
        std::vector<Language> list;
    };
    static std::optional<Made> made;
    auto root = engine::Assets::Root();
    auto files = engine::Localization::Languages();
    // The cache is keyed on the folder and the file names alone, so a name edited inside an
    // existing file is not picked up until the program restarts or the key changes. Callers get
    // their own copy.
    if (made && made->root == root && made->files == files) return made->list;
    std::vector<Language> out;
    for (const auto& file : files) {
        Language l;
        l.file = file;
        l.code = Upper(file);
        const std::size_t rank = Rank(l.code);
        l.label = engine::Localization::LanguageName(file);
        // LANGUAGE is read with the position found in LANGUAGE_CODE, so the two tables must keep
        // the same order. A code outside them falls back to the file's own label, then to the
        // code: a file "xx" with no name gets "XX" as both name and label.
        l.name = rank < LoginController::LANGUAGE.size() ? LoginController::LANGUAGE[rank]
                                                         : (l.label.empty() ? l.code : l.label);
        if (l.label.empty()) l.label = l.name;
        out.push_back(std::move(l));
    }
    std::stable_sort(out.begin(), out.end(), [](const Language& a, const Language& b) {
        const std::size_t ra = Rank(a.code), rb = Rank(b.code);
        // Unknown codes all share the same last rank, so the file name decides between them.
        return ra != rb ? ra < rb : a.file < b.file;
    });
    // The list is copied because it is still returned below, while root and files are no longer
    // needed and can be moved.
    made = Made{std::move(root), std::move(files), out};
    return out;
}

std::string Languages::StoredCode() {
    std::string code = engine::PlayerPrefs::GetString("language_code", "");
    return code.empty() ? "EN" : code;
}

// The result points into the list passed in, so that list must outlive it. Codes are compared
// exactly, in upper case.
const Languages::Language* Languages::Find(const std::vector<Language>& list, const std::string& code) {
    for (const auto& l : list)
        if (l.code == code) return &l;
    return nullptr;
}

void Languages::ApplyStored() {
    const auto list = Available();
    const std::string code = StoredCode();
    if (const Language* l = Find(list, code)) {
        engine::Localization::SetLanguage(l->file);
        return;
    }
    // The stored code is left as it is, so the choice takes effect again once its text file is
    // present.
    engine::Log::Info("No texts for the language \"{}\"; the game speaks English", code);
    engine::Localization::SetLanguage("en");
}

void Languages::Choose(const Language& language) {
    engine::Localization::SetLanguage(language.file);
    engine::PlayerPrefs::SetString("language_code", language.code);
}

}  // namespace jambry
