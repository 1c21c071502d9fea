#pragma once
// Where the season-pass points stand on the tier table: the tier being worked on, the fill of its
// bar, the strip position that brings a tile into view, and the marking of reached tiers as
// claimable on both tracks (claim statuses 0 locked, 1 claimable, 2 claimed; 2 is final).
#include "core/ItemEventPassDataDefaults.h"

#include <string>
#include <vector>

namespace jambry {

class EventPassProgress {
public:
    static constexpr float TileStep = 290.89f;
    static constexpr float StripEnd = -8039.0f;
    static constexpr int ChestIndex = 30;

    struct Fill {
        int tier = 0;      // the current tier c; tiers.size() when every tier is reached
        int now = 0;       // points inside the current tier
        int max = 0;       // the current tier's span
        bool all = false;  // every tier reached
    };

    // The thresholds of the table.
    static std::vector<int> Thresholds(const ItemEventPassDataDefaults& table);
    // The current tier and its fill for p points.
    static Fill At(int points, const std::vector<int>& thresholds);
    // The strip position that shows tile k: 290.89 × (1 − k), kept within −8039 .. 0.
    static float StripX(int k);

    // Claim statuses: "free_item_status_" + k, "vip_item_status_" + k (k 30: the final chest).
    static int Status(bool vip, int k);
    static void SetStatus(bool vip, int k, int status);
    // Raises 0 to 1 on both tracks for every tier reached with these points (and the chest once
    // every tier is reached); claimed statuses stay. Returns the tiles whose status changed.
    static std::vector<int> MarkReached(int points, const std::vector<int>& thresholds);
    // Something can be claimed: a free reward at 1, or with the gold pass a gold reward or the chest.
    static bool AnyClaimable(int tierCount, bool goldPass);
    // The red dot goes off: nothing is left for the player to claim.
    static bool NothingLeft(int tierCount, bool goldPass);
};

}  // namespace jambry
