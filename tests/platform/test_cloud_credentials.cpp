// The device's cloud credentials file: made once, read back as it is, and a damaged one kept aside
// (with an error line) before new credentials take its place.
#include "engine/Files.h"
#include "engine/Log.h"
#include "platform/CloudAccount.h"
#include "tests/support/EngineFixture.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

namespace {

namespace fs = std::filesystem;

// A file that can't be opened reads as an empty string, so a missing copy also fails a comparison
// with the text expected in it.
std::string ReadText(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

class CloudCredentialsTest : public ::testing::Test {
protected:
    fs::path File() const { return folder.path() / "account_credentials.json"; }
    testsupport::TempDir folder;
    engine::Log::Capture log;
};

TEST_F(CloudCredentialsTest, AreMadeOnceAndReadBack) {
    std::string key;
    {
        // The inner block destroys this object before the next one is built, so the second key has
        // to come from the file in the folder.
        platform::CloudCredentials first(folder.str());
        key = first.GuestKey();
        EXPECT_GE(key.size(), 32u);
    }
    platform::CloudCredentials again(folder.str());
    EXPECT_EQ(again.GuestKey(), key);
    EXPECT_FALSE(fs::exists(fs::path(File()) += ".bad"));
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0);
}

TEST_F(CloudCredentialsTest, ADamagedFileIsKeptAsideBeforeNewCredentialsReplaceIt) {
    const std::string good = R"({"guestKey":"0123456789abcdef0123456789abcdef","socialAccount":"player-1","socialPassword":"0123456789ab"})";
    // The first text breaks off inside a string and the second is an array. The last two are
    // well-formed objects: one has a number as guestKey, the other keeps 66 of the 106 characters
    // of good, so its socialAccount is "pl" and it has no socialPassword.
    for (const std::string& damaged : {std::string("{\"guestKey\":\"0123"), std::string("[1,2]"),
                                      std::string(R"({"guestKey":5,"socialAccount":"a","socialPassword":"0123456789ab"})"),
                                      good.substr(0, good.size() - 40) + "\"}"}) {
        SCOPED_TRACE(damaged);
        fs::remove(fs::path(File()) += ".bad");
        std::ofstream(File(), std::ios::binary) << damaged;
        log.Clear();
        platform::CloudCredentials credentials(folder.str());
        const auto key = credentials.GuestKey();
        EXPECT_GE(key.size(), 32u);
        EXPECT_EQ(ReadText(fs::path(File()) += ".bad"), damaged) << "the damaged file is kept as it was";
        EXPECT_TRUE(log.Contains("were unreadable and were kept as"));
        // The object above is still alive, so the new key must reach the file by the time GuestKey
        // returns, not at destruction.
        EXPECT_EQ(platform::CloudCredentials(folder.str()).GuestKey(), key) << "the new credentials are kept";
    }
}

}  // namespace
