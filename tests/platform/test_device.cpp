/*
 * Checks the desktop device service on a temporary data folder: its stored identifier, its link
 * filter, the program it starts for a link, and its quit and vibration calls. The fixture's device
 * does much of the work, while further LocalDevice objects on the same folder play a later run and
 * can agree on the identifier only through the file there. Refused links and a replaced identifier
 * are also checked by their captured log lines.
 */
#include "engine/Files.h"
#include "tests/platform/PlatformTest.h"

#include <cstdlib>
#include <fstream>
#include <thread>

using namespace platform;

namespace {

using DeviceTest = platformtest::PlatformTest;

bool IsHexId(const std::string& s) {
    return s.size() == 32 && s.find_first_not_of("0123456789abcdef") == std::string::npos;
}

TEST_F(DeviceTest, UniqueIdIsMadeOnceAndKeptInTheDataFolder) {
    std::string id = device->uniqueId();
    EXPECT_TRUE(IsHexId(id)) << id;
    EXPECT_EQ(device->uniqueId(), id);
    EXPECT_EQ(LocalDevice(data.path()).uniqueId(), id);  // a new run reads it back
    EXPECT_EQ(engine::Files::ReadAll(data.path() / "device_id"), id);

    testsupport::TempDir other;
    std::string otherId = LocalDevice(other.path()).uniqueId();
    EXPECT_TRUE(IsHexId(otherId));
    EXPECT_NE(otherId, id);
}

TEST_F(DeviceTest, UnreadableIdFileIsKeptAsideAndReplaced) {
    engine::Files::WriteAtomic(data.path() / "device_id", "../../etc/passwd");
    engine::Log::Capture log;
    std::string id = LocalDevice(data.path()).uniqueId();
    EXPECT_TRUE(IsHexId(id));
    EXPECT_EQ(engine::Files::ReadAll(data.path() / "device_id.bad"), "../../etc/passwd");
    EXPECT_EQ(LocalDevice(data.path()).uniqueId(), id);
    // One warning for two devices: replacing the file logs it, and the second read finds a valid
    // id and adds none.
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 1);
}

TEST_F(DeviceTest, OpenLinkAcceptsOnlyWebAndMailAddresses) {
    struct Case {
        const char* url;
        bool accepted;
    };
    const Case cases[] = {
        {"https://example.com/app?id=1&x=2", true},
        {"http://example.com", true},
        {"HTTPS://EXAMPLE.COM/", true},
        {"mailto:support@example.com?subject=Feedback%20v1", true},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"market://details?id=com.example", false},
        {"; rm -rf /", false},
        {"https://example.com/; rm -rf ~", false},  // a space: not one address
        {"https://example.com/\nrm", false},
        {"-e https://example.com", false},
        {"https:example.com", false},
        {"https://", false},
        {"http:///etc/passwd", false},
        {"mailto:", false},
        {"", false},
    };
    std::vector<std::string> expected;
    for (const auto& c : cases) {
        engine::Log::Capture log;
        EXPECT_EQ(device->OpenLink(c.url), c.accepted) << c.url;
        if (c.accepted) expected.push_back(c.url);
        else EXPECT_TRUE(log.Contains("Refused to open a link")) << c.url;
    }
    EXPECT_EQ(device->openedLinks(), expected);
}

// The opener gets the address as one argument, never through a shell: a fake "xdg-open" early on
// PATH writes its arguments to a file, and shell syntax in the address stays inert.
TEST_F(DeviceTest, OpenerReceivesTheAddressAsOneArgumentWithoutAShell) {
    auto bin = data.path() / "bin";
    std::filesystem::create_directories(bin);
    auto out = data.path() / "args.txt";
    {
        std::ofstream script(bin / "xdg-open");
        // printf reuses its format for each argument, so a single argument gives "1|address|" and
        // a split one a higher count. The rename at the end makes the file appear complete, so the
        // wait below can't end on half of it.
        script << "#!/bin/sh\nprintf '%s|' \"$#\" \"$@\" > '" << out.string() << ".tmp'\nmv '" << out.string()
               << ".tmp' '" << out.string() << "'\n";
    }
    std::filesystem::permissions(bin / "xdg-open", std::filesystem::perms::owner_all);
    std::string oldPath = std::getenv("PATH") ? std::getenv("PATH") : "";
    // The old PATH stays behind the new folder because the script still has to find mv.
    setenv("PATH", (bin.string() + ":" + oldPath).c_str(), 1);

    // ${IFS} takes the place of a space, which the link filter would refuse; a shell expanding
    // this address would create the file pwned.
    std::string url = "https://example.com/?q=$(touch${IFS}" + (data.path() / "pwned").string() + ")&b=`id`";
    LocalDevice opener(data.path(), true);
    EXPECT_TRUE(opener.OpenLink(url));
    for (int i = 0; i < 5000 && !std::filesystem::exists(out); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    setenv("PATH", oldPath.c_str(), 1);

    EXPECT_EQ(engine::Files::ReadAll(out), "1|" + url + "|");
    EXPECT_FALSE(std::filesystem::exists(data.path() / "pwned"));
}

TEST_F(DeviceTest, ModelVersionQuitAndVibration) {
    EXPECT_EQ(device->model().rfind("Desktop ", 0), 0u);
    EXPECT_EQ(device->appVersion(), JAMBRY_VERSION);
    EXPECT_EQ(device->info().deviceType, "Desktop");
    EXPECT_GT(device->info().processorCount, 0);
    EXPECT_TRUE(device->isReachable());

    EXPECT_FALSE(world().quitRequested());
    // The call goes through the registered service, which is the fixture's own device, and shows
    // up as a flag on the world while the test runs on.
    Services::device().Quit();
    EXPECT_TRUE(world().quitRequested());

    device->Vibrate();
    device->Vibrate();
    EXPECT_EQ(device->vibrationCount(), 2);
}

}  // namespace
