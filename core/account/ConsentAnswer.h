#pragma once
// The player's answer to the consent form, kept in the preferences.
#include <optional>
#include <string_view>

namespace jambry {

enum class ConsentAnswer {
    None = 0,      // not asked yet
    Accepted = 1,  // personalised ads and analytics
    Declined = 2,  // neither
    Managed = 3,   // the player's own choice of each purpose
};

inline std::optional<ConsentAnswer> ParseConsentAnswer(std::string_view s) {
    if (s == "accept") return ConsentAnswer::Accepted;
    if (s == "decline") return ConsentAnswer::Declined;
    return std::nullopt;
}

}  // namespace jambry
