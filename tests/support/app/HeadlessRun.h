#pragma once
// The whole game run headless by a test in a data folder of its own, with a driver: a component
// the test gives, made once when the run's first scene has loaded and kept across scene changes,
// so that it sees (and taps through) every frame of the run. Also the save of a fresh start,
// read and written back, for a run that starts with a player part-way through the game.
#include "app/AppOptions.h"
#include "engine/GameObject.h"

#include <filesystem>
#include <functional>
#include <optional>

namespace jambry {
struct GameData;
}

namespace testsupport {

// The options of a headless run in dataDir that stops after frames frames at the latest.
jambry::AppOptions HeadlessOptions(const std::filesystem::path& dataDir, long long frames);

// Runs the app with options; attach adds the driver's components to the driver object. Returns
// what the app's run returns. The console log is off during tests.
int RunWithDriver(const jambry::AppOptions& options, const std::function<void(engine::GameObject*)>& attach);

template <class Driver>
int RunWithDriver(const jambry::AppOptions& options) {
    return RunWithDriver(options, [](engine::GameObject* g) { g->AddComponent<Driver>(); });
}

// The save a fresh start writes in dataDir (a short run makes it), decoded.
std::optional<jambry::GameData> FreshSave(const std::filesystem::path& dataDir,
                                          const std::optional<engine::DateTime>& clock = std::nullopt);
std::optional<jambry::GameData> ReadSave(const std::filesystem::path& dataDir);
bool WriteSave(const std::filesystem::path& dataDir, const jambry::GameData& data);

}  // namespace testsupport
