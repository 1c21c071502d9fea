#include "rewards/RewardPopupBuild.h"

#include "engine/Localization.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiBuild.h"

namespace jambry {

engine::GameObject* RewardPopupBuild::Frame(engine::GameObject* root, engine::Vec2 size, const std::string& title,
                                            const std::string& sprite) {
    auto* frame = engine::UiBuild::AddImage(root, "Frame", sprite, {0, 0}, size)->gameObject();
    if (!title.empty()) Label(frame, "Title", title, {0, size.y / 2 - 80}, {size.x - 160, 100}, 56);
    return frame;
}

std::string RewardPopupBuild::Loc(const std::string& key, const std::string& fallback) {
    std::string text = engine::Localization::Get(key);
    return text.empty() || text == key ? fallback : text;
}

}  // namespace jambry
