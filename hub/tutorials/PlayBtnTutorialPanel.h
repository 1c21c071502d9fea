#pragma once
// The play-button pointer on the level map: 4 s after it opens its hand shows on the level
// detail's Play button; the tap starts the selected level. It holds the back key while open and
// gives it back when tapped, also when the start did not change the scene (too little energy).
#include "core/BackLock.h"
#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Object.h"
#include "engine/Routine.h"

#include <string>
#include <vector>

namespace jambry {

class PlayBtnTutorialPanel : public engine::Component {
public:
    static constexpr float RevealDelay = 4.0f;

    std::string popUpClip;
    std::vector<engine::Ref<engine::GameObject>> children;
    engine::Ref<engine::GameObject> hand;  // placed on the Play button when it shows

    // The template the play-button trigger copies.
    static engine::Template Template();

    void Start() override;
    void OnClick();
    void OnDestroy() override { BackLock::Release(back_); }

private:
    engine::Routine Reveal();
    BackLock::Token back_ = 0;
    bool shown_ = false;
};

}  // namespace jambry
