/*
 * Shows the global leaderboard as text and posts the score typed into a field. Start binds the two
 * buttons and launches a routine that waits for the login before the first load; a successful post
 * loads the board again. The callbacks hold an engine::Ref and test it, since a reply can arrive
 * after this component is gone.
 */
#include "sample/LeaderboardController.h"

#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "sdk/VarkelCore.h"
#include "sdk/ranking/VarkelLeaderboard.h"

#include <charconv>

namespace jambry::sample {

void LeaderboardController::Start() {
    engine::Ref<LeaderboardController> self(this);
    if (btnUpdateScore) btnUpdateScore->onClick.AddListener([self] {
            if (auto* c = self.get()) c->UpdateScore();
        });
    if (btnReload) btnReload->onClick.AddListener([self] {
            if (auto* c = self.get()) c->LoadLeaderBoard();
        });
    StartRoutine(WaitForLogin());
}



engine::Routine LeaderboardController::WaitForLogin() {
    auto logged = [] {
        auto* c = VarkelCore::ExistingInstance();
        return c && c->IsLoggedIn();
    };
    co_await engine::WaitUntil(logged);
    LoadLeaderBoard();
}

void LeaderboardController::LoadLeaderBoard() {
    if (txtLeaderboard) txtLeaderboard->text.clear();
    engine::Ref<LeaderboardController> self(this);
    VarkelLeaderboard::GetLeaderBoardGlobal(
        [self](const LeaderboardInfo& board) {
            auto* c = self.get();
            if (!c || !c->txtLeaderboard) return;
            std::string text;
            // A row falls back to the user id when the name is empty, as in "u42 - 200".
            for (const auto& item : board.leaderboard) text += (item.userName.empty() ? item.userId : item.userName) + " - " + std::to_string(item.score) + "\n";
            c->txtLeaderboard->text = text;
        },
        {});
}

void LeaderboardController::UpdateScore() {
    if (!inputScore) return;
    const std::string& t = inputScore->text;
    std::int32_t score = 0;
    auto [p, ec] = std::from_chars(t.data(), t.data() + t.size(), score);
    // The whole text has to parse: "200" is sent, but "12a" stops before the end, "+5" fails at
    // the sign and "3000000000" does not fit in 32 bits.
    if (t.empty() || ec != std::errc() || p != t.data() + t.size()) return;
    engine::Ref<LeaderboardController> self(this);
    VarkelLeaderboard::UpdateScore(
        score,
        [self] {
            if (auto* c = self.get()) c->LoadLeaderBoard();
        },
        {});
}

}  // namespace jambry::sample
