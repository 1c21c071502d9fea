#pragma once
// How long a station tutorial waits for a station to finish: the station's work time for this
// player (read when the wait starts) plus the step's margin, or 0.2 s while Instant_Cook is active
// in this play (the station then cooks at once).
namespace jambry {

class StationTutorialWait {
public:
    static constexpr int InstantCook = 120000;
    static constexpr float InstantWait = 0.2f;

    static float Of(int machineId, float margin);
    // The work time alone, whatever the boosters.
    static float WorkTime(int machineId);
    static bool InstantCookActive();
};

}  // namespace jambry
