#pragma once
// The cloud save's place in the game: the account controller of the start scene, talking to
// jambry-backend when the game was given one (else the game stays local), and the hub's upload after
// a won level.
#include <optional>
#include <string>

namespace jambry {

class AccountWiring {
public:
    // The back end of this run (--backend); none: no cloud save.
    inline static std::optional<std::string> backendUrl;

    static void AddToStartScene();
    static void Link();
};

}  // namespace jambry
