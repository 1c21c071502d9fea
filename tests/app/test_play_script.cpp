// The ./play script without a display: --help, a bad option and --headless reach the binary. The
// script runs in a copy of its folder whose set-up steps (packages, configure, build) are stand-ins
// and whose build/app/jambry is the real binary.
#include "engine/Files.h"
#include "tests/app/ChildProcess.h"
#include "tests/support/EngineFixture.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

using apptest::ChildProcess;
namespace fs = std::filesystem;

namespace {

class PlayScript : public ::testing::Test {
protected:
    PlayScript() {
        fs::copy_file(fs::path(JAMBRY_SOURCE_DIR) / "play", root() / "play");
        Stub(root() / "tools" / "deps.sh");
        Stub(root() / "bin" / "cmake");
        fs::create_directories(root() / "build" / "app");
        fs::create_symlink(JAMBRY_BIN, root() / "build" / "app" / "jambry");
    }
    fs::path root() const { return dir.path(); }
    static void Stub(const fs::path& file) {
        fs::create_directories(file.parent_path());
        std::ofstream(file) << "#!/bin/sh\nexit 0\n";
        fs::permissions(file, fs::perms::owner_all);
    }
    // Runs ./play with the arguments and no display; the exit code, the output in out.
    int Play(std::vector<std::string> args) {
        args.insert(args.begin(), {ChildProcess::FindOnPath("bash"), (root() / "play").string()});
        const char* path = std::getenv("PATH");
        return ChildProcess::Run(args, root() / "out.txt",
                                 {"DISPLAY", "WAYLAND_DISPLAY", "SDL_VIDEODRIVER",
                                  "PATH=" + (root() / "bin").string() + ":" + (path ? path : "/usr/bin:/bin")});
    }
    std::string Out() const { return engine::Files::ReadAll(root() / "out.txt").value_or(""); }

    testsupport::TempDir dir;
};

TEST_F(PlayScript, HelpOptionErrorsAndHeadlessNeedNoDisplay) {
    EXPECT_EQ(Play({"--help"}), 0) << Out();
    EXPECT_NE(Out().find("Usage: jambry"), std::string::npos) << Out();

    EXPECT_EQ(Play({"--no-such-option"}), 2) << Out();
    EXPECT_NE(Out().find("unknown option '--no-such-option'"), std::string::npos) << Out();

    EXPECT_EQ(Play({"--headless", "--frames", "3", "--data-dir", (root() / "data").string()}), 0) << Out();

    // A window without a display is the binary's to report.
    EXPECT_EQ(Play({"--frames", "3", "--data-dir", (root() / "data").string()}), 1) << Out();
    EXPECT_NE(Out().find("No display: run with --headless"), std::string::npos) << Out();
}

}  // namespace
