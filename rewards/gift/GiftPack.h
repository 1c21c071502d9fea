#pragma once
// The gift of a redeemed code, as the gift-code service delivers it (JSON, keys are the field
// names). Read refuses a gift that would grant nothing or out of bounds.
#include "engine/Json.h"

#include <optional>
#include <string>
#include <vector>

namespace jambry {

struct GiftPack {
    int RubyAmount = 0;
    int GoldAmount = 0;
    int UnlimitedEnergyTime = 0;  // minutes
    std::vector<int> ItemId;
    std::vector<int> ItemAmount;

    // The gift in text, or none (with the reason in why) when it is empty, unreadable, has item
    // and amount lists of different lengths, a negative amount, an unknown item or nothing in it.
    // Missing lists count as empty.
    static std::optional<GiftPack> Read(const std::string& text, std::string* why = nullptr);
};
JAMBRY_JSON_RECORD(GiftPack, RubyAmount, GoldAmount, UnlimitedEnergyTime, ItemId, ItemAmount)

}  // namespace jambry
