#pragma once
// Puts the gacha into the hub: its button in the hub's button column, its controller with the
// popup and tutorial templates and the hub's ticket icons, and the hub's gacha seams (the popup
// chain's introduction, the ticket flights' target).
namespace jambry {

class GachaWiring {
public:
    static void Link();
};

}  // namespace jambry
