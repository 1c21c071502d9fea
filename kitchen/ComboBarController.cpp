/*
 * Keeps the combo count, its rewards and its countdown. Changes go through SetCombo, which pays
 * and announces, restarts the window and redraws the pips; Update calls it with 0 once the window
 * has run out. SpawnComboEffect is separate and only draws: it pays nothing.
 */
#include "kitchen/ComboBarController.h"

#include "core/AudioController.h"
#include "core/MessageManager.h"
#include "core/PlayerClassifyController.h"
#include "engine/Time.h"
#include "kitchen/ComboTextController.h"
#include "kitchen/GameController.h"
#include "kitchen/LevelSeams.h"

namespace jambry {

namespace {
constexpr CookingMessageType ComboMessages[3] = {CookingMessageType::OnCombo3, CookingMessageType::OnCombo4,
                                                 CookingMessageType::OnCombo5};
}

void ComboBarController::Start() {
    gameController = engine::FindObjectOfType<GameController>();
    SetCombo(0);
    isPro = PlayerClassifyController::GetPlayerTier() == 1;
}

void ComboBarController::SetCombo(int value) {
    // Wraps the step after 5 back to the start: 6 becomes 1, so a caller can pass the current
    // combo plus one.
    if (value >= 6) value -= 5;
    combo = value;
    if (combo >= 3 && combo <= 5) {
        const size_t step = static_cast<size_t>(combo - 3);
        if (step < comboSoundSfx.size())
            if (auto* audio = AudioController::instance()) audio->PlaySfx(comboSoundSfx[step]);
        if (!gameController) gameController = engine::FindObjectOfType<GameController>();
        if (auto* game = gameController.get()) game->IncreaseGold(combosBonus[step], true);
        if (auto* bus = MessageManager::instance()) bus->SendMessage(Message(ComboMessages[step]));
        if (auto& f = LevelSeams::Get().onDoCombo) f(combo);
        // The first paying combo ends the tutorial hold, and Update starts counting down from the
        // time stamp set just below.
        isTut = false;
    }
    comboTimeStamp = static_cast<float>(engine::Time::time());
    // Lights the pips below the count: a combo of 3 shows indices 0, 1 and 2.
    for (size_t i = 0; i < comboLevels.size(); ++i)
        if (auto* pip = comboLevels[i].get()) pip->SetActive(static_cast<int>(i) < combo);
    if (combo == 0)
        if (auto* c = comboCountDown.get()) c->SetFillAmount(0);
}

void ComboBarController::Update() {
    if (isTut) return;
    const float e = static_cast<float>(engine::Time::time()) - comboTimeStamp;
    const float w = Window();
    // This also fires at combo 0, where it merely restarts the time stamp, once per window.
    if (e > w)
        SetCombo(0);
    else if (combo > 0)
        if (auto* c = comboCountDown.get()) c->SetFillAmount(1 - e / w);
}

void ComboBarController::SpawnComboEffect(engine::Vec3 spawnPos, int comboValue) {
    // Expects the wrapped count; 6 draws nothing. The check also keeps the indices into effects
    // and combosBonus within 0 to 2.
    if (comboValue < 3 || comboValue > 5) return;
    engine::GameObject* canvas = engine::GameObject::FindByName("CanvasWorld");
    const engine::Template* effects[3] = {&combo3Effect, &combo4Effect, &combo5Effect};
    const engine::Template& effect = *effects[comboValue - 3];
    if (effect) {
        if (auto* fx = engine::Instantiate(effect, spawnPos, canvas)) engine::Destroy(fx, 2.6f);
    }
    ComboTextController::Spawn(goldBonusEffect, spawnPos, canvas,
                               "+ " + std::to_string(combosBonus[static_cast<size_t>(comboValue - 3)]));
}

}  // namespace jambry
