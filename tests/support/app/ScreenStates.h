#pragma once
// The screens a person meets in the game, each reached in the real app by taps only: a player
// (a fresh one, or one part-way through the game), the taps of the road to the screen, what shows
// once it is reached and the popup that is then in front. A test visits a screen and looks at it
// in a callback, with the whole game running underneath; the table serves every check that wants
// to see each screen (what a tap reaches, how it reads).
#include "engine/Clock.h"
#include "engine/Json.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

namespace engine {
class GameObject;
}
namespace jambry {
struct GameData;
namespace backend {
class Backend;
}
}

namespace testsupport {

struct RoadStep {
    enum class Kind {
        Tap,   // tap the object once it shows and takes the tap
        Win,   // play the level by taps until the object shows
        Lose,  // keep the stations cooking but serve nobody until the object shows
        Back,  // press the back key once the object shows
        Wait,  // wait until the object shows
    };
    Kind kind = Kind::Tap;
    std::string name;   // the object's name
    std::string under;  // the name of an object above it ("" anywhere)
};

struct ScreenState {
    // Fresh: an empty data folder; Beginner: the first start's player with levels 1-1 to 1-6 won
    // and the first-time explanations seen; MidGame: one past the first restaurant, with money to spend.
    enum class Player { Fresh, Beginner, MidGame };
    std::string name{};
    Player player = Player::MidGame;
    std::vector<RoadStep> road{};
    std::string shows{}, showsUnder{};  // what is on the screen once it is reached
    std::string front{};            // the popup in front of the rest ("" none)
    std::optional<engine::DateTime> clock{};           // the game's date (a day in June when none)
    std::optional<engine::DateTime> firstRun{};        // the date of the player's first start (clock when none)
    std::function<void(jambry::GameData&)> tune{};     // changes to the part-way player's save
    // Changes to the part-way player's preferences ("ints", "floats", "strings" of prefs.json); now
    // is the visit's clock in the game's seconds.
    std::function<void(engine::Json& prefs, double now)> tunePrefs{};
    std::function<void(jambry::GameData&)> tuneEvents{};  // changes to its event restaurants' record
    // The account's copy kept by a back end on loopback, which this device signed in to as a guest
    // in an earlier run: the part-way player's save so changed. None: no back end, the game stays local.
    std::function<void(jambry::GameData&)> cloudCopy{};
    std::string store = "approve";                     // the stand-in store's answer ("ask": its card asks)
    std::string ads = "normal";                        // the stand-in ad network's mode (as --ads)
    // The consent stand-in: "" answers at once; "ask": the configuration asks for the form, which shows.
    std::string consent{};
    int settle = 90;  // frames it stays on the screen before it is looked at (popups finish appearing)
};

// A road through a grant (a claim, a purchase, a win) up to the screen after it.
struct GrantRoad {
    std::string name;
    ScreenState state;
    size_t grantFrom = 0;  // the step where the grant's own taps begin
};

// How a run follows its road: the seed of the game's random numbers, and a look at every frame
// with the step of the road in progress (the road's length once it is done).
struct FollowOptions {
    std::optional<std::uint32_t> seed{};
    std::optional<std::string> backendUrl{};
    std::function<void(size_t step)> everyFrame{};
};

class ScreenStates {
public:
    static const std::vector<ScreenState>& All();
    static const ScreenState* Find(const std::string& name);
    // The first active object so named (under an object named under, "" anywhere) over the loaded
    // scenes and the objects kept across them (the store's card, the consent form, the cloud alert).
    static engine::GameObject* Showing(const std::string& name, const std::string& under);
    // Makes the state's player in a fresh data folder, runs the app and follows the road; once the
    // state shows and has settled, calls seen() in that frame, then quits. Returns "" when the
    // state was reached, else what was awaited and the screen's tree.
    static std::string Visit(const ScreenState& state, const std::function<void()>& seen);
    // The two halves of a visit: the state's player made in an empty folder ("" or why not), and
    // the app run over a folder following the road.
    // A cloud state's player keeps the account's copy on server.
    static std::string MakePlayer(const ScreenState& state, const std::filesystem::path& dataDir,
                                  jambry::backend::Backend* server = nullptr);
    static std::string Follow(const ScreenState& state, const std::filesystem::path& dataDir,
                              const std::function<void()>& seen, const FollowOptions& how = {});

    // Each grant road from a fresh or beginning player and from one mid-game; names "ROAD/PLAYER".
    static const std::vector<GrantRoad>& GrantRoads();
    static const GrantRoad* FindGrantRoad(const std::string& name);
};

// A state's name as a test's name (letters and digits kept, the rest '_'), for a parameterised
// suite over the table: INSTANTIATE_TEST_SUITE_P(..., ValuesIn(ScreenStates::All()), ScreenStateTestName()).
std::string ScreenStateName(const ScreenState& s);
struct ScreenStateTestName {
    template <class Info>
    std::string operator()(const Info& info) const { return ScreenStateName(info.param); }
};
// How a state prints in a failure.
void PrintTo(const ScreenState& s, std::ostream* os);

// Taps obj at its centre through the hit test when the tap would reach it; false otherwise.
bool TapIfItTakes(const engine::GameObject* obj);

}  // namespace testsupport
