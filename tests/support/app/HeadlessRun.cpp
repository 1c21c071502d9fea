/*
 * Runs the whole app without a window for a test, and reads and writes the save in its data
 * folder. RunWithDriver stores the caller's function in g_attach, and a start-up hook calls it on
 * a new object that outlives scene changes. FreshSave runs 30 frames with no driver and decodes
 * the save they leave. The hook reads shared state, so runs must follow one another, not overlap.
 */
#include "tests/support/app/HeadlessRun.h"

#include "app/App.h"
#include "core/DataController.h"
#include "engine/Files.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/World.h"

namespace testsupport {

namespace {

// The driver of the run in progress (none between runs): the start-up hook is registered once
// for the process, and makes a driver only during a run.
std::function<void(engine::GameObject*)> g_attach;

}  // namespace

jambry::AppOptions HeadlessOptions(const std::filesystem::path& dataDir, long long frames) {
    jambry::AppOptions o;
    o.headless = true;
    o.frames = frames;
    o.dataDir = dataDir;
    return o;
}

int RunWithDriver(const jambry::AppOptions& options, const std::function<void(engine::GameObject*)>& attach) {
    // A second registration would make two drivers in each later run.
    static bool installed = false;
    if (!installed) {
        installed = true;
        engine::World::RegisterStartupHook(engine::StartupHook::AfterSceneLoad, [] {
            if (!g_attach) return;
            auto* obj = engine::GameObject::Create("TestDriver");
            g_attach(obj);
            engine::DontDestroyOnLoad(obj);
        });
    }
    engine::Log::SetConsole(false);
    g_attach = attach;
    int rc;
    {
        // The inner block destroys the app before the driver function is cleared.
        jambry::App app(options);
        rc = app.Run();
    }
    g_attach = nullptr;
    return rc;
}

std::optional<jambry::GameData> FreshSave(const std::filesystem::path& dataDir, const std::optional<engine::DateTime>& clock) {
    std::filesystem::create_directories(dataDir);
    engine::Log::SetConsole(false);
    auto o = HeadlessOptions(dataDir, 30);
    o.clock = clock;
    {
        jambry::App app(o);
        if (app.Run() != 0) return std::nullopt;
    }
    return ReadSave(dataDir);
}

// Empty when the file is missing or cannot be read, as well as when its bytes do not decode.
std::optional<jambry::GameData> ReadSave(const std::filesystem::path& dataDir) {
    auto bytes = engine::Files::ReadAll(dataDir / "data.dat");
    if (!bytes) return std::nullopt;
    return jambry::DataController::DecodeSave(*bytes);
}

bool WriteSave(const std::filesystem::path& dataDir, const jambry::GameData& data) {
    return engine::Files::WriteAtomic(dataDir / "data.dat", jambry::DataController::EncodeSave(data));
}

}  // namespace testsupport
