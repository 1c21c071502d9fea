/*
 * Turns the text of a redeemed code into a gift in two stages: the raw JSON is checked for the
 * types of its fields, then the filled struct for its values. The two helpers serve the first
 * stage and let a missing or null field through. The first check that fails ends the read with its
 * reason, so the caller gets a whole gift or none.
 */
#include "rewards/gift/GiftPack.h"

namespace jambry {

namespace {

bool WholeOrAbsent(const engine::Json& j, const char* key) {
    auto it = j.find(key);
    return it == j.end() || it->is_null() || it->is_number_integer();
}

bool WholeListOrAbsent(const engine::Json& j, const char* key) {
    auto it = j.find(key);
    if (it == j.end() || it->is_null()) return true;
    if (!it->is_array()) return false;
    for (const auto& v : *it)
        if (!v.is_number_integer()) return false;
    return true;
}

}  // namespace

std::optional<GiftPack> GiftPack::Read(const std::string& text, std::string* why) {
    // Leaves why untouched on success, so a caller must look at the result and not at the text.
    auto fail = [why](const char* reason) -> std::optional<GiftPack> {
        if (why) *why = reason;
        return std::nullopt;
    };
    if (text.empty()) return fail("an empty gift");
    auto j = engine::JsonParse(text);
    if (!j || !j->is_object()) return fail("a gift that is not a JSON object");
    for (const char* key : {"RubyAmount", "GoldAmount", "UnlimitedEnergyTime"})
        if (!WholeOrAbsent(*j, key)) return fail("an amount that is not a whole number");
    for (const char* key : {"ItemId", "ItemAmount"})
        if (!WholeListOrAbsent(*j, key)) return fail("an item list that is not a list of whole numbers");
    GiftPack gift;
    if (!engine::FromJson(*j, gift)) return fail("an unreadable gift");
    if (gift.ItemId.size() != gift.ItemAmount.size()) return fail("item and amount lists of different lengths");
    if (gift.RubyAmount < 0 || gift.GoldAmount < 0 || gift.UnlimitedEnergyTime < 0) return fail("a negative amount");
    bool something = gift.RubyAmount > 0 || gift.GoldAmount > 0 || gift.UnlimitedEnergyTime > 0;
    // The length check above makes one index valid for both lists. A zero amount passes beside
    // something real: amounts 0 and 2 are accepted, a lone 0 is not.
    for (std::size_t i = 0; i < gift.ItemId.size(); ++i) {
        if (gift.ItemAmount[i] < 0) return fail("a negative amount");
        if (gift.ItemId[i] <= 0) return fail("an unknown item");
        if (gift.ItemAmount[i] > 0) something = true;
    }
    if (!something) return fail("a gift with nothing in it");
    return gift;
}

}  // namespace jambry
