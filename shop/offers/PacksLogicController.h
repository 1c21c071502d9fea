#pragma once
// The hub's post-level offer decision: whether the starter pack (or, for players of class 1 to 4,
// the sale pack) opens by itself after a level, spaced 12 hours apart, 6 after three wins or more
// than two losses in this run or with no energy left.
#include "engine/Component.h"

namespace jambry {

class PacksLogicController : public engine::Component {
public:
    static constexpr const char* kPackTimestamp = "pack_timestamp";

    static bool CheckWinLoseOpenCondition();
    // The starter pack is due: displayable, and its popup not opened in the spacing.
    static bool StarterDue();
    static bool SaleDue();
    bool CanOpenPackPanel() const;
    void CheckAndOpenPackPanel();
    // Opens the sale popup of the pack on sale (players of class 1 to 4).
    void OnClickOpenPackPanel();

private:
    static bool Spaced(double since);
};

}  // namespace jambry
