#pragma once
// Builders of the reward features' code-made popups (gacha, gift code, free currency, feedback,
// subscribe): the dialogs' shared ones (DialogBuild), a titled frame of any picture, and texts
// with an English fallback.
#include "core/dialogs/DialogBuild.h"

namespace jambry {

class RewardPopupBuild : public DialogBuild {
public:
    // A frame with its title at the top (no title when empty).
    static engine::GameObject* Frame(engine::GameObject* root, engine::Vec2 size, const std::string& title,
                                     const std::string& sprite = "popup_frame");
    // A button on the video picture, its label right of the play mark.
    static engine::Button* VideoButton(engine::GameObject* parent, const std::string& name, engine::Vec2 pos,
                                       engine::Vec2 size, const std::string& label, std::function<void()> onClick,
                                       int fontSize = 44);
    // The text of key in the current language, or fallback when the tables lack it.
    static std::string Loc(const std::string& key, const std::string& fallback);
};

}  // namespace jambry
