#include "tests/support/EngineFixture.h"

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
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
}

EngineTest::EngineTest() {
    engine::Log::SetConsole(false);
    world_ = std::make_unique<engine::World>();
}

EngineTest::~EngineTest() { world_.reset(); }

}  // namespace testsupport
