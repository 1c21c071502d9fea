// The executable: under Xvfb the window writes a screenshot that is not blank; without any display
// it says so in one line and exits 1; a headless run stopped with Ctrl-C still quits the normal way.
#include "engine/Files.h"
#include "tests/app/ChildProcess.h"
#include "tests/support/EngineFixture.h"

#include <SDL_image.h>
#include <signal.h>

#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <set>
#include <thread>

using apptest::ChildProcess;

namespace {

std::string ReadText(const std::filesystem::path& p) { return engine::Files::ReadAll(p).value_or(""); }

TEST(WindowTest, ScreenshotUnderXvfbIsNotBlank) {
    const std::string xvfb = ChildProcess::FindOnPath("xvfb-run");
    if (xvfb.empty()) GTEST_SKIP() << "xvfb-run is not installed";
    testsupport::TempDir dir;
    const auto shot = dir.path() / "shot.png";
    const auto out = dir.path() / "out.txt";
    const int rc = ChildProcess::Run({xvfb, "-a", JAMBRY_BIN, "--screenshot", shot.string(), "--frames", "30",
                                      "--data-dir", (dir.path() / "data").string()},
                                     out);
    ASSERT_EQ(rc, 0) << ReadText(out);

    SDL_Surface* loaded = IMG_Load(shot.c_str());
    ASSERT_NE(loaded, nullptr) << IMG_GetError();
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    ASSERT_NE(rgba, nullptr);
    EXPECT_EQ(rgba->w, 540);
    EXPECT_EQ(rgba->h, 960);
    std::set<Uint32> colours;
    for (int y = 0; y < rgba->h; ++y) {
        const auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(rgba->pixels) + y * rgba->pitch);
        for (int x = 0; x < rgba->w && colours.size() < 64; ++x) colours.insert(row[x]);
    }
    SDL_FreeSurface(rgba);
    EXPECT_GT(colours.size(), 1u);
    // The quit went the normal way: preferences were written.
    EXPECT_TRUE(std::filesystem::exists(dir.path() / "data" / "prefs.json"));
}

TEST(WindowTest, WithoutADisplayItSaysSoAndExitsOne) {
    testsupport::TempDir dir;
    const auto out = dir.path() / "out.txt";
    const int rc = ChildProcess::Run({JAMBRY_BIN, "--frames", "5", "--data-dir", (dir.path() / "data").string()}, out,
                                     {"DISPLAY", "WAYLAND_DISPLAY", "SDL_VIDEODRIVER"});
    EXPECT_EQ(rc, 1);
    EXPECT_NE(ReadText(out).find("No display: run with --headless"), std::string::npos) << ReadText(out);
}

TEST(WindowTest, InterruptedHeadlessRunQuitsTheNormalWay) {
    testsupport::TempDir dir;
    const auto data = dir.path() / "data";
    const auto out = dir.path() / "out.txt";
    ChildProcess p({JAMBRY_BIN, "--headless", "--realtime", "--data-dir", data.string()}, out);
    // Once the first scene is up, interrupt it as Ctrl-C would.
    for (int i = 0; i < 500 && ReadText(data / "jambry.log").find("starting") == std::string::npos; ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    ASSERT_NE(ReadText(data / "jambry.log").find("starting"), std::string::npos) << ReadText(out);
    p.Signal(SIGINT);
    EXPECT_EQ(p.Wait(), 0) << ReadText(out);
    EXPECT_TRUE(std::filesystem::exists(data / "prefs.json"));
    EXPECT_NE(ReadText(data / "jambry.log").find("Stop requested"), std::string::npos);
}

}  // namespace
