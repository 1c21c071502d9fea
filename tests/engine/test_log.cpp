// The log keeps its lines and its file bounded, whatever outside text it is handed.
#include "engine/Log.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "engine/Files.h"
#include "tests/support/EngineFixture.h"

namespace {

namespace fs = std::filesystem;
using engine::Log;

TEST(LogBounds, ExcerptsCutOnACharacterBoundaryAndNameTheLength) {
    EXPECT_EQ(Log::Excerpt("short"), "short");
    EXPECT_EQ(Log::Excerpt(std::string(200, 'a'), 10), "aaaaaaaaaa... (200 bytes)");
    // "é" is two bytes: a cut inside it steps back before it.
    EXPECT_EQ(Log::Excerpt("abcdefghi\xC3\xA9xyz", 10), "abcdefghi... (14 bytes)");
}

TEST(LogBounds, ALongLineIsCutAndTheFileRotatesAtItsCap) {
    testsupport::TempDir dir;
    Log::SetConsole(false);
    Log::Capture capture;
    Log::OpenFile(dir.path().string());
    Log::Info(std::string(1 << 20, 'w'));
    ASSERT_EQ(capture.lines().size(), 1u);
    EXPECT_LE(capture.lines()[0].text.size(), Log::kMaxLineBytes + 32);
    EXPECT_NE(capture.lines()[0].text.find("(1048576 bytes)"), std::string::npos);

    const std::string line(Log::kMaxLineBytes - 100, 'r');
    for (std::size_t written = 0; written < 2 * Log::kMaxFileBytes; written += line.size()) Log::Info(line);
    std::uintmax_t total = 0;
    for (const auto& e : fs::directory_iterator(dir.path())) {
        EXPECT_LE(e.file_size(), Log::kMaxFileBytes) << e.path();
        total += e.file_size();
    }
    EXPECT_LE(total, (Log::kKeptFiles + 1) * Log::kMaxFileBytes);
    EXPECT_TRUE(fs::exists(dir.path() / "jambry.1.log"));
    Log::OpenFile((dir.path() / "next").string());  // lets go of the folder before it is removed
}

}  // namespace
