#pragma once
// The hub's popup chain as a table: after a won level, and whenever an offer closes, the first row
// whose condition holds acts and the walk ends. Inputs gathers what the rows read, so the choice
// is one pure function of the player's state; rows backed by a feature that is absent read false.
#include <array>
#include <optional>
#include <string>

namespace jambry {

enum class ChainRow {
    None = 0,
    RestaurantTutorial = 1,
    EventPassInvitation = 2,
    RemoveAdsPack = 3,
    StarterPack = 4,       // acts (opens the pack) only while it was never shown
    DailyReward = 5,
    IceCreamTutorial = 6,  // acts only while its tutorial is not done
    SeasonalOffer = 7,     // rows 7-21, one per holiday in order
    Gacha = 22,
    CustomerSkin = 23,
    DetailPanel = 24,
};

class HubPopupChain {
public:
    static constexpr int SeasonalCount = 15;
    // The seasonal offers in chain order: event-data field, show key, deadline key.
    struct Seasonal {
        const char* holiday;
        const char* showKey;
        const char* deadlineKey;
    };
    static const std::array<Seasonal, SeasonalCount>& SeasonalOffers();

    struct Inputs {
        bool restaurantTutorialDone = true;  // tutorial 202
        bool eventPassDue = false;
        bool showRemoveAdsPack = false;      // "ShowRemoveAdsPack" is 1 and the offer exists
        bool passedLevel1_7 = false;         // the level won was 1-7
        bool dailyRewardDue = false;         // claimable, level 1-6 state >= 2, no level-up
        bool passedBeforeIceCream = false;   // the level won is the one before the truck unlocks
        std::array<bool, SeasonalCount> seasonalDue{};
        bool gachaDue = false;
        bool customerDue = false;
        bool levelUnchanged = true;          // lastLevel == player level
    };
    struct Choice {
        ChainRow row = ChainRow::None;
        int seasonal = -1;  // index into SeasonalOffers for SeasonalOffer
    };
    static Choice Choose(const Inputs& in);
};

}  // namespace jambry
