#pragma once
// The localisation keys, first-time explanation and sprite slot of each continue item.
#include <string>

namespace jambry {

struct ContinueItemTexts {
    std::string title;             // the offer's title
    std::string description;       // the item choice
    std::string videoDescription;  // the video choice
    std::string useName;           // the use popup's item name
    int tutorialId = 0;            // the first-time explanation
    std::string tutorialText;
    int spriteIndex = -1;          // -1: no sprite

    // For a continue item; the Second_Chance title follows the level's condition type. Any other
    // item gives empty texts and no sprite.
    static ContinueItemTexts For(int itemId, int conditionType);
    // The localised text of a key (empty for an empty key).
    static std::string Text(const std::string& key);
};

}  // namespace jambry
