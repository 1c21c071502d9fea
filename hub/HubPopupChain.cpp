/*
 * Holds the chain's two fixed parts: the holiday table and the priority order. Choose has no side
 * effects; the caller fills Inputs and acts on the returned row.
 */
#include "hub/HubPopupChain.h"

namespace jambry {

// The position in this table is the index used in seasonalDue and Choice::seasonal, and
// GatherChainInputs lists its event settings in the same order, so an insertion or a swap has to
// be made in both places.
const std::array<HubPopupChain::Seasonal, HubPopupChain::SeasonalCount>& HubPopupChain::SeasonalOffers() {
    // The Christmas offer shares the Mother's Day deadline key; its pack reads the same key.
    static const std::array<Seasonal, SeasonalCount> offers{{
        {"valentine", "HasShowValentine", "vd_pack"},
        {"womenday", "HasShowWomenDay", "wd_pack"},
        {"easterday", "HasShowEasterDay", "ed_pack"},
        {"earthday", "HasShowEarthDay", "etd_pack"},
        {"fatherday", "HasShowFatherDay", "fd_pack"},
        {"motherday", "HasShowMotherDay", "md_pack"},
        {"usday", "HasShowUsDay", "usd_pack"},
        {"lammasday", "HasShowLammasDay", "lmd_pack"},
        {"cheeseburgerday", "HasShowCheeseBurgerDay", "cbd_pack"},
        {"internationalchefday", "HasShowInternationalChefsDay", "icd_pack"},
        {"halloweenday", "HasShowHalloweenDay", "hld_pack"},
        {"singleday", "HasShowSingleDay", "sd_pack"},
        {"thanksgivingday", "HasShowThanksGivingDay", "tgd_pack"},
        {"blackfriday", "HasShowBlackFriDay", "bfd_pack"},
        {"noelday", "HasShowNoelDay", "md_pack"},
    }};
    return offers;
}

// The order of the tests is the priority. After a win of 1-7 with a daily reward also due,
// StarterPack is returned and the reward waits for a later walk.
HubPopupChain::Choice HubPopupChain::Choose(const Inputs& in) {
    if (!in.restaurantTutorialDone) return {ChainRow::RestaurantTutorial};
    if (in.eventPassDue) return {ChainRow::EventPassInvitation};
    if (in.showRemoveAdsPack) return {ChainRow::RemoveAdsPack};
    if (in.passedLevel1_7) return {ChainRow::StarterPack};
    if (in.dailyRewardDue) return {ChainRow::DailyReward};
    if (in.passedBeforeIceCream) return {ChainRow::IceCreamTutorial};
    // The first due holiday wins: with entries 2 and 6 both due, seasonal is 2.
    for (int i = 0; i < SeasonalCount; ++i)
        if (in.seasonalDue[static_cast<std::size_t>(i)]) return {ChainRow::SeasonalOffer, i};
    if (in.gachaDue) return {ChainRow::Gacha};
    if (in.customerDue) return {ChainRow::CustomerSkin};
    if (in.levelUnchanged) return {ChainRow::DetailPanel};
    return {};
}

}  // namespace jambry
