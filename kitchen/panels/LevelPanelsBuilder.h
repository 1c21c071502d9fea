#pragma once
// Builds the level screen's controls and popups over a restaurant kitchen: the pause button, the
// pudding button and ice-cream counter, the booster icons of the top bar and the hint hand, and on
// an overlay canvas the pause, win and lose panels (the event-restaurant ones in event levels),
// the continue-offer router with its popup templates and the booster buy popup. It wires them to
// the level loop.
#include "engine/GameObject.h"

namespace jambry {

class GameController;

class LevelPanelsBuilder {
public:
    // worldCanvas: the world canvas the top bar lives on (the booster icons join it).
    static void Build(GameController& game, engine::GameObject* worldCanvas, bool isEvent, bool isTut);

    // The popup templates, for tests and other screens.
    static engine::Template BuyOrWatchTemplate();
    static engine::Template FreeItemTemplate();
    static engine::Template UseItemTemplate();
    static engine::Template BuyItemTemplate();
    static engine::Template UpgradeMarkTemplate();
    // The breach overlay shown where a level condition broke.
    static engine::Template ConditionViolateTemplate();
};

}  // namespace jambry
