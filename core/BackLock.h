#pragma once
// Who keeps the back key locked. A tutorial step that must not be left by the back key takes a
// hold; while any hold is out, UIController::SetCanBack(true) from anyone else (the goals card, the
// level loop) leaves the key locked, and giving back the last hold unlocks it. A hold given back
// twice, or one never taken, changes nothing.
#include <string>
#include <vector>

namespace jambry {

class BackLock {
public:
    using Token = int;  // 0 is "no hold"

    // Takes a hold: back navigation is locked.
    static Token Hold(const std::string& holder);
    // Gives the hold back (and clears the token); back navigation unlocks once no hold is out.
    static void Release(Token& token);
    static bool Held() { return !holders_.empty(); }
    // Forgets every hold without touching back navigation (a new scene, tests).
    static void Reset() { holders_.clear(); }

private:
    struct Holder {
        Token token;
        std::string name;
    };
    inline static std::vector<Holder> holders_;
    inline static Token next_ = 0;
};

}  // namespace jambry
