#pragma once
// Builds the season pass into the hub: its button (with the invitation button and the red dot)
// on the hub's HUD, and the templates of the pass panel, a tier tile, the gold pass offer and the
// invitation overlay.
#include "engine/GameObject.h"

namespace jambry {

class EventPassController;

class EventPassBuilder {
public:
    // hud: the parent of the buttons; overlay: the parent of the panels.
    static EventPassController* Attach(engine::GameObject* hud, engine::GameObject* overlay);
    static engine::Template PanelTemplate();
    static engine::Template TileTemplate();
    static engine::Template GoldPassTemplate();
    static engine::Template InvitationTemplate();
};

}  // namespace jambry
