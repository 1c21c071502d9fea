#pragma once
// Who holds the game frozen. The global time scale is the game's pause; several things freeze it
// at once (a stopped play phase, a continue offer, the pause panel, an in-level explanation, a
// bought booster's wait), so each takes a hold and gives it back: the time scale is 0 while at
// least one hold is out and returns to 1 only when the last one is given back. A hold given back
// twice, or one that was never taken, changes nothing.
#include "core/HoldSet.h"

#include <string>

namespace jambry {

class TimeFreeze {
public:
    // A hold, named for the log. 0 is "no hold".
    using Token = HoldSet::Token;

    // Takes a hold: the time scale becomes 0.
    static Token Hold(const std::string& holder);
    // Gives the hold back (and clears the token); the time scale returns to 1 once no hold is out.
    static void Release(Token& token);
    static bool Frozen() { return !holds_.Empty(); }
    static int Holds() { return holds_.Size(); }
    // Forgets every hold without touching the time scale (a new level scene, tests).
    static void Reset() { holds_.Clear(); }

private:
    inline static HoldSet holds_;
};

}  // namespace jambry
