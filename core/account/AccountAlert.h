#pragma once
// The mixed-progress alert after a sign-in: the local and the cloud copy side by side (gold, rubies,
// player level) with a toggle each; Continue takes the chosen copy, Close keeps the local one.
#include "core/GameData.h"
#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Object.h"

#include <vector>

namespace engine {
class Button;
class Text;
class Toggle;
}  // namespace engine

namespace jambry {

class AccountAlert : public engine::Component {
public:
    engine::Ref<engine::Text> localGold, localRuby, localLevel, remoteGold, remoteRuby, remoteLevel;
    // 0: the cloud copy, 1: this device's copy.
    std::vector<engine::Ref<engine::Toggle>> toogles;
    engine::Ref<engine::Button> continueBtn;

    static engine::Template Template();
    // A copy of the alert (above every screen) filled with the two copies.
    static AccountAlert* Spawn(const GameData& localData, const GameData& remoteData);
    void Init(const GameData& localData, const GameData& remoteData);

    void Start() override;
    void OnClickToggle(bool on);
    void OnClickContinue();
    void OnClickClose();
    bool chosen() const { return chosen_; }

private:
    void Finish(bool cloudCopy);
    bool chosen_ = false;
    bool done_ = false;
};

}  // namespace jambry
