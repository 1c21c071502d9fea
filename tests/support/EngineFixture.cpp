#include "tests/support/EngineFixture.h"

#include "engine/Files.h"

#include <atomic>
#include <random>

namespace testsupport {

TempDir::TempDir() : TempDir(std::filesystem::temp_directory_path()) {}

TempDir::TempDir(const std::filesystem::path& parent) {
    static std::atomic<int> counter{0};
    std::random_device rd;
    path_ = parent / ("jambry-test-" + std::to_string(rd()) + "-" + std::to_string(counter++));
    std::filesystem::create_directories(path_);
}

TempDir::~TempDir() {
    // A save the test left to the file writer may still be landing in the folder; removing the
    // folder under it leaves the folder behind with that file in it.
    engine::Files::WaitForWrites();
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
}

EngineTest::EngineTest() {
    engine::Log::SetConsole(false);
    world_ = std::make_unique<engine::World>();
}

EngineTest::~EngineTest() { world_.reset(); }

}  // namespace testsupport
