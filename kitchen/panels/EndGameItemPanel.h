#pragma once
// The continue offer's router: when play stops without a win, the level loop asks it to offer one
// continue item. The first offer of each kind in a save gives three for free; later offers use an
// owned one, buy one for rubies or pay by a rewarded video for a smaller effect. The router stays
// in the level scene and opens the popup that fits.
#include "engine/Component.h"
#include "engine/GameObject.h"

namespace jambry {

class GameController;

class EndGameItemPanel : public engine::Component {
public:
    // The popup templates, in this order: use, regular offer, booster buy, free.
    engine::Template useItemTemplate, buyOrWatchTemplate, buyItemTemplate, freeItemTemplate;
    // A use through the regular offer (item or video) was made in this scene.
    bool hasWatchAds = false;

    void Init(int itemId);
    void UseItem(int itemId);

    // The level loop's effect of a continue item: full (owned, bought or free) or reduced (video).
    static void ApplyFullEffect(GameController& game, int itemId);
    static void ApplyVideoEffect(GameController& game, int itemId);
};

}  // namespace jambry
