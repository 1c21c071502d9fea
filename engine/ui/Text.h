#pragma once
// A UI text. The text keeps its rich-text tags (<b>, <i>, <color=...>, <size=...>, <material=...>,
// <quad .../>); PlainText() is what gets drawn.
#include "engine/ui/Graphic.h"
#include "engine/ui/TextAnchor.h"

#include <string>
#include <string_view>

namespace engine {

class Text : public Graphic {
public:
    std::string text;
    int fontSize = 36;
    TextAnchor alignment = TextAnchor::MiddleCenter;
    bool richText = true;

    std::string PlainText() const { return richText ? StripTags(text) : text; }
    // Removes the rich-text tags the text renderer understands; anything else is kept as written.
    static std::string StripTags(std::string_view s);
    // The same into out (its earlier content replaced, its storage reused).
    static void StripTagsInto(std::string_view s, std::string& out);
};

}  // namespace engine
