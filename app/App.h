#pragma once
// The game's process: options, the data folder, the back end, the first scene and the frame loop.
#include "app/AppOptions.h"

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

namespace platform {
class LocalStore;
}
namespace engine {
class RenderBackend;
class World;
}  // namespace engine

namespace jambry {

class IAPSilentProcesser;

class App {
public:
    explicit App(AppOptions options);
    ~App();
    App(const App&) = delete;
    App& operator=(const App&) = delete;

    // Sets up, loads "Start", runs frames until --frames N are done or something asks to quit,
    // then quits the normal way. Returns the process exit code.
    int Run();

    // The whole command line: parse, then run. Usage errors exit with 2.
    static int Main(int argc, char** argv);

    // $XDG_DATA_HOME/jambry (when it is an absolute path), else ~/.local/share/jambry.
    static std::optional<std::filesystem::path> DefaultDataDir();

    const AppOptions& options() const { return options_; }

private:
    bool SetUp();
    void Loop();
    void Quit();
    // Lets go of the services, the world and the back end (after Quit, or after a failed SetUp).
    void TearDown();

    AppOptions options_;
    std::unique_ptr<platform::LocalStore> store_;
    std::unique_ptr<IAPSilentProcesser> purchases_;
    std::unique_ptr<engine::World> world_;
    std::unique_ptr<engine::RenderBackend> backend_;
    int exitCode_ = 0;
};

}  // namespace jambry
