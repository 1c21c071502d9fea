#pragma once
// Where a kitchen object reads its station and ingredient values: the player's data, or the event
// restaurant's own save (EventDataController) when it stands in an event restaurant. Without the
// data service asked for (a bare test scene) every read gives the fallback: level 1, unlocked, the
// caller's own work time.
#include <cstddef>
#include <vector>

namespace jambry {

class MachineDataSource {
public:
    static float GetMachineWorkTime(int machineId, bool isEvent, float fallback);
    static int GetMachineLevel(int machineId, bool isEvent);
    static int GetMachineCount(int machineId, bool isEvent);
    static int GetIngredientLevel(int ingredientId, bool isEvent);
    // For the level being played, or for the given level id (-1: only the restaurant's progress counts).
    static bool IsMachineUnlocked(int machineId, bool isEvent);
    static bool IsMachineUnlockedAt(int machineId, int levelId, bool isEvent);
    // For the level being played (its id within the restaurant).
    static bool IsIngredientUnlocked(int ingredientId, bool isEvent);
    // The level being played's condition type (0 when no level is loaded).
    static int CurrentConditionType();
    // The booster is active in the level being played.
    static bool CheckItemActive(int itemId);
    // Entry level - 1 of a by-level list, kept inside it (nullptr when the list is empty).
    template <class T>
    static const T* ByLevel(const std::vector<T>& list, int level) {
        if (list.empty()) return nullptr;
        int i = level - 1;
        if (i < 0) i = 0;
        if (i >= static_cast<int>(list.size())) i = static_cast<int>(list.size()) - 1;
        return &list[static_cast<std::size_t>(i)];
    }
};

}  // namespace jambry
