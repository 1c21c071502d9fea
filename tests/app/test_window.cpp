// The executable: under Xvfb the window writes a screenshot that is not blank; without any display
// it says so in one line and exits 1; a headless run stopped with Ctrl-C still quits the normal way.
#include "engine/Files.h"
#include "tests/app/ChildProcess.h"
#include "tests/app/PngImage.h"
#include "tests/support/EngineFixture.h"

#include <signal.h>

#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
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

    std::string why;
    const auto image = apptest::PngImage::Load(shot, &why);
    ASSERT_TRUE(image) << why;
    EXPECT_EQ(image->width, 540);
    EXPECT_EQ(image->height, 960);
    EXPECT_GT(image->DistinctColours(64), 1u);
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
