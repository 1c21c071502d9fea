/*
 * Supplies the prize tables of the three machines, starting from compiled-in tables and replacing
 * them one machine at a time with authored ones. Load fetches the text and hands it to Parse,
 * which finds each machine's entry by ticket id and lets Check accept or refuse it. A refused
 * entry costs that one machine its authored table, so callers get three filled slots in machine
 * order.
 */
#include "rewards/gacha/GachaTables.h"

#include "engine/Assets.h"
#include "engine/Log.h"

#include <cmath>
#include <fmt/format.h>

namespace jambry {

namespace {

GachaReward Row(int itemId, float rate, int lo, int hi) { return {itemId, rate, {lo, hi}}; }

}  // namespace

// The rates are weights, and in each table they add up to 100 (machine 1: 40 + 20 + 20 + 15 + 5).
// Check doesn't ask for 100, just for a positive sum.
GachaTables::Machines GachaTables::BuiltIn() {
    Machines m;
    // Machine 1: everyday boosters and gold.
    m[0] = {TicketIdOf(0), 30, 1,
            {Row(100500, 0, 2, 5), Row(100400, 40, 100, 300), Row(100000, 20, 1, 2), Row(110000, 20, 1, 2),
             Row(120000, 15, 1, 2), Row(100200, 5, 1, 1)}};
    // Machine 2: more rubies, two prizes, the continue boosters.
    m[1] = {TicketIdOf(1), 10, 2,
            {Row(100500, 0, 5, 10), Row(100400, 30, 300, 600), Row(130000, 20, 1, 2), Row(100100, 15, 1, 2),
             Row(100200, 15, 1, 2), Row(100300, 10, 1, 1), Row(100600, 10, 30, 60)}};
    // Machine 3: the rare one.
    m[2] = {TicketIdOf(2), 3, 2,
            {Row(100500, 0, 10, 20), Row(101000, 25, 1, 3), Row(100300, 25, 1, 2), Row(100600, 25, 60, 120),
             Row(130000, 20, 2, 3), Row(121212, 5, 1, 1)}};
    return m;
}

std::string GachaTables::Check(const GachaMachineData& machine, int ticketId) {
    if (machine.requiredTicketId != ticketId) return fmt::format("takes ticket {} instead of {}", machine.requiredTicketId, ticketId);
    if (machine.ticketCost < 1 || machine.ticketCost > MaxTicketCost) return fmt::format("ticket cost {} outside 1..{}", machine.ticketCost, MaxTicketCost);
    if (machine.extraRewardCount < 0 || machine.extraRewardCount > MaxExtraRewards)
        return fmt::format("{} extra prizes outside 0..{}", machine.extraRewardCount, MaxExtraRewards);
    if (machine.rewards.empty()) return "an empty prize table";
    if (machine.rewards.size() > static_cast<std::size_t>(MaxRows)) return fmt::format("more than {} prize rows", MaxRows);
    double weights = 0;
    for (const auto& r : machine.rewards) {
        const bool ruby = r.itemId == 100500;
        if (r.itemId <= 0) return fmt::format("item id {}", r.itemId);
        // NaN compares false with everything, so the sign test alone would let it through.
        if (!std::isfinite(r.dropRate) || r.dropRate < 0) return fmt::format("drop rate {} of item {}", r.dropRate, r.itemId);
        const int lo = ruby ? 0 : 1;
        // Together these give lo <= x <= y <= MaxQuantity. Item 100500 may start at 0, every other
        // item at 1.
        if (r.quantityRange.x < lo || r.quantityRange.y < r.quantityRange.x || r.quantityRange.y > MaxQuantity)
            return fmt::format("quantity range {}..{} of item {}", r.quantityRange.x, r.quantityRange.y, r.itemId);
        if (!ruby) weights += r.dropRate;
    }
    // Item 100500 stays out of the sum, so a table holding nothing else is refused once extra
    // prizes are due. With no extra prizes a zero sum is accepted.
    if (machine.extraRewardCount > 0 && !(weights > 0)) return "drop rates that sum to nothing";
    return {};
}

GachaTables::Machines GachaTables::Parse(const std::string& text) {
    // Starting from the full built-in set means each continue below leaves a usable table in its
    // slot.
    Machines out = BuiltIn();
    auto j = engine::JsonParse(text);
    if (!j || !j->is_object() || !j->contains("machines") || !(*j)["machines"].is_array()) {
        engine::Log::Warning("Gacha: \"gacha_machines\" is not a machine list; the built-in tables are used");
        return out;
    }
    const auto& list = (*j)["machines"];
    for (int i = 0; i < MachineCount; ++i) {
        const int ticket = TicketIdOf(i);
        const engine::Json* entry = nullptr;
        // The loop doesn't stop at a match, so the last of several entries for one ticket wins. An
        // entry without the id reads as 0, which matches no ticket.
        for (const auto& e : list)
            if (e.is_object() && e.value("requiredTicketId", 0) == ticket) entry = &e;
        if (!entry) {
            engine::Log::Warning("Gacha: no machine for ticket {}; its built-in table is used", ticket);
            continue;
        }
        GachaMachineData machine;
        const bool read = engine::FromJson(*entry, machine);
        std::string why = read ? Check(machine, ticket) : "an unreadable entry";
        if (!why.empty()) {
            engine::Log::Warning("Gacha: machine {} refused ({}); its built-in table is used", ticket, why);
            continue;
        }
        // The slot follows the ticket, not the place in the list: the entry for 100800 lands in
        // slot 1 wherever it stands.
        out[static_cast<std::size_t>(i)] = std::move(machine);
    }
    return out;
}

GachaTables::Machines GachaTables::Load() {
    auto text = engine::Assets::Text("gacha_machines.json");
    if (!text) {
        engine::Log::Warning("Gacha: no \"gacha_machines\" asset; the built-in tables are used");
        return BuiltIn();
    }
    return Parse(*text);
}

}  // namespace jambry
