// The window back end, run as the real executable: under Xvfb it writes a screenshot that is not
// blank; without any display it says so in one line and exits 1.
#include "tests/support/EngineFixture.h"

#include <SDL_image.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <fcntl.h>
#include <fstream>
#include <set>
#include <sstream>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace {

std::optional<std::string> FindOnPath(const std::string& name) {
    const char* path = std::getenv("PATH");
    std::stringstream dirs(path ? path : "");
    for (std::string dir; std::getline(dirs, dir, ':');) {
        const auto candidate = std::filesystem::path(dir) / name;
        if (!dir.empty() && access(candidate.c_str(), X_OK) == 0) return candidate.string();
    }
    return std::nullopt;
}

// Runs argv without a shell, stdout and stderr into outFile; env entries "NAME" are removed and
// "NAME=value" set. Returns the exit code (-1 when it did not exit normally).
int RunProgram(const std::vector<std::string>& argv, const std::filesystem::path& outFile,
        const std::vector<std::string>& env = {}) {
    std::vector<std::string> envStore;
    for (char** e = environ; *e; ++e) {
        const std::string entry = *e;
        const std::string name = entry.substr(0, entry.find('='));
        bool drop = false;
        for (const auto& change : env)
            if (change.substr(0, change.find('=')) == name) drop = true;
        if (!drop) envStore.push_back(entry);
    }
    for (const auto& change : env)
        if (change.find('=') != std::string::npos) envStore.push_back(change);
    std::vector<char*> args, envp;
    for (auto& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    for (auto& e : envStore) envp.push_back(e.data());
    envp.push_back(nullptr);

    const pid_t pid = fork();
    if (pid == 0) {
        const int fd = open(outFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        if (fd >= 0) {
            dup2(fd, 1);
            dup2(fd, 2);
        }
        execve(args[0], args.data(), envp.data());
        _exit(127);
    }
    int status = 0;
    if (pid < 0 || waitpid(pid, &status, 0) != pid) return -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

std::string ReadText(const std::filesystem::path& p) {
    std::ifstream in(p);
    return {std::istreambuf_iterator<char>(in), {}};
}

TEST(WindowTest, ScreenshotUnderXvfbIsNotBlank) {
    const auto xvfb = FindOnPath("xvfb-run");
    if (!xvfb) GTEST_SKIP() << "xvfb-run is not installed";
    testsupport::TempDir dir;
    const auto shot = dir.path() / "shot.png";
    const auto out = dir.path() / "out.txt";
    const int rc = RunProgram({*xvfb, "-a", JAMBRY_BIN, "--screenshot", shot.string(), "--frames", "30", "--data-dir",
                        (dir.path() / "data").string()},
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
    const int rc = RunProgram({JAMBRY_BIN, "--frames", "5", "--data-dir", (dir.path() / "data").string()}, out,
                       {"DISPLAY", "WAYLAND_DISPLAY", "SDL_VIDEODRIVER"});
    EXPECT_EQ(rc, 1);
    EXPECT_NE(ReadText(out).find("No display: run with --headless"), std::string::npos) << ReadText(out);
}

}  // namespace
