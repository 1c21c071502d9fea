// The languages the game ships: every text file in the assets' "Localization" folder holds every
// English text, as a string, with the same places ("{0}", "{1}", ...) and the same rich-text tags,
// and no key English does not have; no text of the game is left in English, apart from the few words
// a language writes as English does.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <regex>
#include <string>
#include <vector>

#include "engine/Assets.h"
#include "engine/Json.h"
#include "engine/Localization.h"
#include "engine/ui/Text.h"

namespace {

using engine::Json;

// The matches of pattern in text, sorted: a translation may put its places and tags in another order.
std::vector<std::string> Sorted(const std::string& text, const std::regex& pattern) {
    std::vector<std::string> out;
    for (std::sregex_iterator it(text.begin(), text.end(), pattern), end; it != end; ++it) out.push_back(it->str());
    std::sort(out.begin(), out.end());
    return out;
}

std::string Joined(const std::vector<std::string>& parts) {
    std::string s;
    for (const auto& p : parts) s += (s.empty() ? "" : " ") + p;
    return s.empty() ? "none" : s;
}

// The texts each language writes as English does (names and loan words).
const std::map<std::string, std::set<std::string>> kSameAsEnglish = {
    {"fr", {"OK", "Combo x3", "Combo x4", "Combo x5", "Trattoria", "Izakaya", "Gacha", "Machine", "Vibration", "Packs"}},
    {"es", {"OK", "Combo x3", "Combo x4", "Combo x5", "Trattoria", "Izakaya", "Gacha", "Packs"}},
};

// What is wrong with a language's table against the English one, one line per fault; same holds
// the texts the language may leave as English has them.
std::vector<std::string> Problems(const Json& english, const Json& table, const std::set<std::string>& same = {}) {
    static const std::regex word("[A-Za-z]{2,}");
    static const std::regex place(R"(\{\d+\})"), tag(R"(<[^<>]+>)");
    std::vector<std::string> out;
    if (!table.is_object()) return {"not a JSON object"};
    for (const auto& [key, text] : english.items()) {
        const auto it = table.find(key);
        if (it == table.end()) {
            out.push_back(key + ": missing");
            continue;
        }
        if (!it->is_string()) {
            out.push_back(key + ": not a text");
            continue;
        }
        const std::string en = text.get<std::string>(), own = it->get<std::string>();
        if (own == en && key != "language_name" && std::regex_search(engine::Text::StripTags(en), word) && !same.count(en))
            out.push_back(key + ": left in English");
        if (Sorted(en, place) != Sorted(own, place))
            out.push_back(key + ": places " + Joined(Sorted(own, place)) + ", English has " + Joined(Sorted(en, place)));
        if (Sorted(en, tag) != Sorted(own, tag))
            out.push_back(key + ": tags " + Joined(Sorted(own, tag)) + ", English has " + Joined(Sorted(en, tag)));
    }
    for (const auto& [key, text] : table.items())
        if (!english.contains(key)) out.push_back(key + ": not an English key");
    if (!table.contains("language_name") || !table["language_name"].is_string() ||
        table["language_name"].get<std::string>().empty())
        out.push_back("language_name: no name for the language list");
    return out;
}

TEST(ShippedLanguages, TheCheckNamesEachKindOfFault) {
    const Json english = {{"language_name", "English"},
                          {"score", "{0} of {1}"},
                          {"tip", "<color=#005ed2>Tap</color> to go"},
                          {"plain", "Play"}};
    const Json good = {{"language_name", "Français"},
                       {"score", "{1} : {0}"},  // places in another order
                       {"tip", "Touchez <color=#005ed2>ici</color>"},
                       {"plain", "Jouer"}};
    EXPECT_TRUE(Problems(english, good).empty()) << Joined(Problems(english, good));

    struct Case {
        const char* what;
        const char* key;
        Json value;  // null: the key is removed
        std::string expected;
    } cases[] = {
        {"a missing text", "plain", nullptr, "plain: missing"},
        {"a number for a text", "plain", 3, "plain: not a text"},
        {"a lost place", "score", "{0}", "score: places {0}, English has {0} {1}"},
        {"a renumbered place", "score", "{0} sur {2}", "score: places {0} {2}, English has {0} {1}"},
        {"a lost tag", "tip", "Touchez ici", "tip: tags none, English has </color> <color=#005ed2>"},
        {"a changed tag", "tip", "<color=red>Touchez</color>", "tip: tags </color> <color=red>, English has </color> <color=#005ed2>"},
        {"a key English lacks", "old_key", "Vieux", "old_key: not an English key"},
        {"an empty language name", "language_name", "", "language_name: no name for the language list"},
        {"a text left in English", "plain", "Play", "plain: left in English"},
    };
    for (const auto& c : cases) {
        Json table = good;
        if (c.value.is_null()) table.erase(c.key);
        else table[c.key] = c.value;
        EXPECT_EQ(Problems(english, table), std::vector<std::string>{c.expected}) << c.what;
    }
    EXPECT_EQ(Problems(english, Json::array()), std::vector<std::string>{"not a JSON object"});
}

TEST(ShippedLanguages, EveryLanguageHasEveryEnglishTextWithItsPlacesAndTags) {
    engine::Assets::SetRoot({});  // the assets the game ships
    const auto codes = engine::Localization::Languages();
    ASSERT_NE(std::find(codes.begin(), codes.end(), "en"), codes.end());
    EXPECT_GE(codes.size(), 3u) << "English and at least two more languages";

    auto read = [](const std::string& code) {
        const auto text = engine::Assets::Text("Localization/" + code);
        const auto json = text ? engine::JsonParse(*text) : std::nullopt;
        return json ? *json : Json();
    };
    const Json english = read("en");
    ASSERT_TRUE(english.is_object());
    for (const auto& [key, text] : english.items()) EXPECT_TRUE(text.is_string()) << "en: " << key;
    for (const auto& code : codes) {
        if (code == "en") continue;
        const auto same = kSameAsEnglish.find(code);
        const auto problems = Problems(english, read(code), same == kSameAsEnglish.end() ? std::set<std::string>{} : same->second);
        std::string list;
        for (const auto& p : problems) list += "\n  " + p;
        EXPECT_TRUE(problems.empty()) << code << ".json:" << list;
    }
}

}  // namespace
