#pragma once
// The screens a person meets in the game, each reached in the real app by taps only: a player
// (a fresh one, or one part-way through the game), the taps of the road to the screen, what shows
// once it is reached and the popup that is then in front. A test visits a screen and looks at it
// in a callback, with the whole game running underneath; the table serves every check that wants
// to see each screen (what a tap reaches, how it reads).
#include "engine/Clock.h"

#include <nlohmann/json.hpp>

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
    enum class Player { Fresh, MidGame };
    std::string name;
    Player player = Player::MidGame;
    std::vector<RoadStep> road;
    std::string shows, showsUnder;  // what is on the screen once it is reached
    std::string front;              // the popup in front of the rest ("" none)
    std::optional<engine::DateTime> clock{};           // the game's date (a day in June when none)
    std::optional<engine::DateTime> firstRun{};        // the date of the player's first start (clock when none)
    std::function<void(jambry::GameData&)> tune{};     // changes to the part-way player's save
    // Changes to the part-way player's preferences ("ints", "floats", "strings" of prefs.json); now
    // is the visit's clock in the game's seconds.
    std::function<void(nlohmann::json& prefs, double now)> tunePrefs{};
    std::function<void(jambry::GameData&)> tuneEvents{};  // changes to its event restaurants' record
    // The account's copy kept by a back end on loopback, which this device signed in to as a guest
    // in an earlier run: the part-way player's save so changed. None: no back end, the game stays local.
    std::function<void(jambry::GameData&)> cloudCopy{};
    std::string store = "approve";                     // the stand-in store's answer ("ask": its card asks)
    // The consent stand-in: "" answers at once; "ask": the configuration asks for the form, which shows.
    std::string consent{};
    int settle = 90;  // frames it stays on the screen before it is looked at (popups finish appearing)
};

class ScreenStates {
public:
    static const std::vector<ScreenState>& All();
    static const ScreenState* Find(const std::string& name);
    // Makes the state's player in a fresh data folder, runs the app and follows the road; once the
    // state shows and has settled, calls seen() in that frame, then quits. Returns "" when the
    // state was reached, else what was awaited and the screen's tree.
    static std::string Visit(const ScreenState& state, const std::function<void()>& seen);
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
