#pragma once
// The level-progress rules shared by the regular restaurants and the event restaurants: each
// controller keeps its own level states, and these read them through stateOf(levelId).

namespace jambry::LevelProgress {

// The highest level with a finished sub-level, 1 when none has.
template <class StateOf>
int Highest(int total, StateOf stateOf) {
    for (int id = total; id >= 1; --id)
        if (stateOf(id) > 0) return id;
    return 1;
}

// The first level whose state is not above the last level's: the one to play next.
template <class StateOf>
int Next(int total, StateOf stateOf) {
    if (total < 1) return 1;
    const int last = stateOf(total);
    for (int id = 1; id <= total; ++id)
        if (stateOf(id) <= last) return id;
    return total;
}

// The level that decides station and ingredient unlocks: past the end once the restaurant is
// played through.
inline int Reached(int highest, int next, int total) {
    return (highest >= next && highest > 1) ? total + 1 : highest;
}

}  // namespace jambry::LevelProgress
