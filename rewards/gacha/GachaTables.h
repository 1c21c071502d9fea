#pragma once
// The three machines' tables, authored in "gacha_machines.json" ({"machines": [...]}, one entry
// per ticket kind 100700, 100800, 100900). A machine whose entry is missing or unusable keeps its
// built-in table, with one log line saying why.
#include "rewards/gacha/GachaMachineData.h"

#include <array>
#include <string>

namespace jambry {

class GachaTables {
public:
    static constexpr int MachineCount = 3;
    static constexpr int MaxTicketCost = 1000;
    static constexpr int MaxExtraRewards = 8;
    static constexpr int MaxRows = 32;
    static constexpr int MaxQuantity = 100000;

    using Machines = std::array<GachaMachineData, MachineCount>;

    // The authored tables (the built-in ones where the asset is missing or refused).
    static Machines Load();
    // The tables parsed from text; entries that fail a check keep the built-in table.
    static Machines Parse(const std::string& text);
    static Machines BuiltIn();
    // Empty when the machine is usable for the ticket kind, else the reason it is refused.
    static std::string Check(const GachaMachineData& machine, int ticketId);
    static int TicketIdOf(int machineIndex) { return 100700 + 100 * machineIndex; }
};

}  // namespace jambry
