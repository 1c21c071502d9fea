#pragma once
// The leaderboard scene: the global board once logged in, and a score typed with the buttons and
// posted (text that is not a decimal integer sends nothing).
#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/Routine.h"

#include <string>

namespace engine {
class Button;
class Text;
}  // namespace engine

namespace jambry::sample {

class LeaderboardController : public engine::Component {
public:
    engine::Ref<engine::Text> txtLeaderboard;
    engine::Ref<engine::Text> inputScore;
    engine::Ref<engine::Button> btnUpdateScore, btnReload;

    // Binds the two buttons, then shows the board once the client is logged in.
    void Start() override;
    void LoadLeaderBoard();
    void UpdateScore();

private:
    engine::Routine WaitForLogin();
};

}  // namespace jambry::sample
