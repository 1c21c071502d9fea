/*
 * Builds framed popups and video buttons with the inherited dialog helpers, deriving the positions
 * of their parts from the requested size.
 */
#include "rewards/RewardPopupBuild.h"

#include "engine/Localization.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiBuild.h"

namespace jambry {

engine::GameObject* RewardPopupBuild::Frame(engine::GameObject* root, engine::Vec2 size, const std::string& title,
                                            const std::string& sprite) {
    auto* frame = engine::UiBuild::AddImage(root, "Frame", sprite, {0, 0}, size)->gameObject();
    // Offsets run from the frame's centre: an 800 x 1000 frame puts the title at y 420, 80 below
    // the top edge, and 640 wide.
    if (!title.empty()) Label(frame, "Title", title, {0, size.y / 2 - 80}, {size.x - 160, 100}, 56);
    return frame;
}

engine::Button* RewardPopupBuild::VideoButton(engine::GameObject* parent, const std::string& name, engine::Vec2 pos,
                                              engine::Vec2 size, const std::string& label, std::function<void()> onClick,
                                              int fontSize) {
    auto* button = Button(parent, name, "btn_video", pos, size, label, std::move(onClick), fontSize);
    // For a 500 x 120 button the label moves 42 right and becomes 404 wide, which leaves 90 free
    // on the left and 6 on the right.
    if (auto* text = button->gameObject()->Find("Label"))
        engine::RectTransform::Place(text, {size.y * 0.35f, 0}, {size.x - size.y * 0.8f, size.y - 10});
    return button;
}

std::string RewardPopupBuild::Loc(const std::string& key, const std::string& fallback) {
    return engine::Localization::GetOr(key, fallback);
}

}  // namespace jambry
