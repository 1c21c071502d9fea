#pragma once
// A fresh engine world per test, with the console log silenced and a temporary data folder.
#include "engine/Log.h"
#include "engine/World.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

namespace testsupport {

// A folder under the system's temporary directory, removed when the object goes.
class TempDir {
public:
    TempDir();
    // Under parent instead of the system's temporary folder.
    explicit TempDir(const std::filesystem::path& parent);
    ~TempDir();
    const std::filesystem::path& path() const { return path_; }
    std::string str() const { return path_.string(); }

private:
    std::filesystem::path path_;
};

class EngineTest : public ::testing::Test {
protected:
    EngineTest();
    ~EngineTest() override;
    engine::World& world() { return *world_; }
    void Frames(int n) { world_->Advance(n); }
    void Seconds(double s) { world_->AdvanceSeconds(s); }

    TempDir data;
    std::unique_ptr<engine::World> world_;
};

}  // namespace testsupport
