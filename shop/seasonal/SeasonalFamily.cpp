/*
 * Describes the holiday pack families as data, one row each, so that code selling a pack can work
 * from a row and need no branch per holiday. A row joins the family's text keys with a pointer to
 * its EventData member, its popup type and the UIController setter for that popup. All hands out
 * the whole table and ByHoliday picks a row from it.
 */
#include "shop/seasonal/SeasonalFamily.h"

#include "core/UIController.h"

namespace jambry {

// The values are matched to fields by position, so two swapped strings would still compile. The
// texts are spelled out because they don't follow one pattern: one row has HasShowCheeseBurgerDay
// beside CheeseburgerDay_. The last row reuses md_pack from the Mother's Day row and is the only
// one that ends in false. A row beyond Count does not compile, so a new family needs both changed.
const std::array<SeasonalFamily, SeasonalFamily::Count>& SeasonalFamily::All() {
    using U = UIController;
    // The Christmas family sells its own products but shares the Mother's Day deadline.
    static const std::array<SeasonalFamily, Count> families{{
        {"Valentine", "vd", "vd_pack", "valentine", &EventData::valentine, UIType::ValentineDayPackPanel, &U::SetUIValentineDayPackPanel,
         "HasShowValentine", "ValentineDay_", true},
        {"WomenDay", "wd", "wd_pack", "womenday", &EventData::womenday, UIType::WomenDayPackPanel, &U::SetUIWomenDayPackPanel,
         "HasShowWomenDay", "WomenDay_", true},
        {"EasterDay", "ed", "ed_pack", "easterday", &EventData::easterday, UIType::EasterDayPackPanel, &U::SetUIEasterDayPackPanel,
         "HasShowEasterDay", "EasterDay_", true},
        {"EarthDay", "etd", "etd_pack", "earthday", &EventData::earthday, UIType::EarthDayPackPanel, &U::SetUIEarthDayPackPanel,
         "HasShowEarthDay", "EarthDay_", true},
        {"FatherDay", "fd", "fd_pack", "fatherday", &EventData::fatherday, UIType::FatherDayPackPanel, &U::SetUIFatherDayPackPanel,
         "HasShowFatherDay", "FatherDay_", true},
        {"MotherDay", "md", "md_pack", "motherday", &EventData::motherday, UIType::MotherDayPackPanel, &U::SetUIMotherDayPackPanel,
         "HasShowMotherDay", "MotherDay_", true},
        {"UsDay", "usd", "usd_pack", "usday", &EventData::usday, UIType::UsDayPackPanel, &U::SetUIUsDayPackPanel, "HasShowUsDay",
         "UsDay_", true},
        {"LammasDay", "lmd", "lmd_pack", "lammasday", &EventData::lammasday, UIType::LammasDayPackPanel, &U::SetUILammasDayPackPanel,
         "HasShowLammasDay", "LammasDay_", true},
        {"CheeseburgerDay", "cbd", "cbd_pack", "cheeseburgerday", &EventData::cheeseburgerday, UIType::CheeseburgerDayPackPanel,
         &U::SetUICheeseburgerDayPackPanel, "HasShowCheeseBurgerDay", "CheeseburgerDay_", true},
        {"InternationalChefsDay", "icd", "icd_pack", "internationalchefday", &EventData::internationalchefday, UIType::InternationalChefsDayPackPanel,
         &U::SetUIInternationalChefsDayPackPanel, "HasShowInternationalChefsDay", "InternationalChefsDay_", true},
        {"HalloweenDay", "hld", "hld_pack", "halloweenday", &EventData::halloweenday, UIType::HalloweenDayPackPanel,
         &U::SetUIHalloweenDayPackPanel, "HasShowHalloweenDay", "HalloweenDay_", true},
        {"SingleDay", "sd", "sd_pack", "singleday", &EventData::singleday, UIType::SingleDayPackPanel, &U::SetUISingleDayPackPanel,
         "HasShowSingleDay", "SingleDay_", true},
        {"ThanksGivingDay", "tgd", "tgd_pack", "thanksgivingday", &EventData::thanksgivingday, UIType::ThanksGivingDayPackPanel,
         &U::SetUIThanksGivingDayPackPanel, "HasShowThanksGivingDay", "ThanksGivingDay_", true},
        {"BlackFriDay", "bfd", "bfd_pack", "blackfriday", &EventData::blackfriday, UIType::BlackFriDayPackPanel, &U::SetUIBlackFriDayPackPanel,
         "HasShowBlackFriDay", "BlackFriDay_", true},
        {"NoelDay", "ne", "md_pack", "noelday", &EventData::noelday, UIType::NoelDayPackPanel, &U::SetUINoelDayPackPanel,
         "HasShowNoelDay", "NoelDay_", false},
    }};
    // The table is built on the first call and lives until the program ends, so references and
    // pointers into it stay valid.
    return families;
}

// Compares the whole name, and letter case counts. A name without a row gives null, which callers
// must check; otherwise the pointer refers to the shared table and must not be deleted.
const SeasonalFamily* SeasonalFamily::ByHoliday(const std::string& holiday) {
    for (const auto& f : All())
        if (holiday == f.holiday) return &f;
    return nullptr;
}

}  // namespace jambry
