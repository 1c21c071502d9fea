#pragma once
// Who keeps the back key locked. A tutorial step that must not be left by the back key takes a
// hold; while any hold is out, UIController::SetCanBack(true) from anyone else (the goals card, the
// level loop) leaves the key locked, and giving back the last hold unlocks it. A hold given back
// twice, or one never taken, changes nothing.
#include "core/HoldSet.h"

#include <string>

namespace jambry {

class BackLock {
public:
    using Token = HoldSet::Token;  // 0 is "no hold"

    // Takes a hold: back navigation is locked.
    static Token Hold(const std::string& holder);
    // Gives the hold back (and clears the token); back navigation unlocks once no hold is out.
    static void Release(Token& token);
    static bool Held() { return !holds_.Empty(); }
    // Forgets every hold without touching back navigation (a new scene, tests).
    static void Reset() { holds_.Clear(); }

private:
    inline static HoldSet holds_;
};

}  // namespace jambry
