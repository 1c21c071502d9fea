// The ad-network stand-in's card in the real window back end (SDL's offscreen driver): its panel and
// its Close button are drawn from their pictures over the game.
#include "engine/render/SdlBackend.h"
#include "platform/AdCard.h"
#include "tests/app/PngImage.h"
#include "tests/support/EngineFixture.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

namespace {

class AdCardWindowTest : public testsupport::EngineTest {
protected:
    AdCardWindowTest() {
        if (const char* d = std::getenv("SDL_VIDEODRIVER")) oldDriver_ = d;
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        backend_ = engine::SdlBackend::Open(0.5f).backend;  // 270 x 480
        if (backend_) world().AddSystem(engine::FramePhase::Render, backend_.get());
    }
    ~AdCardWindowTest() override {
        if (backend_) world().RemoveSystem(backend_.get());
        backend_.reset();
        if (oldDriver_) setenv("SDL_VIDEODRIVER", oldDriver_->c_str(), 1);
        else unsetenv("SDL_VIDEODRIVER");
    }
    std::unique_ptr<engine::SdlBackend> backend_;
    std::optional<std::string> oldDriver_;
};

TEST_F(AdCardWindowTest, TheCardIsDrawnWithItsCloseButton) {
    if (!backend_) GTEST_SKIP() << "SDL's offscreen video driver is not available";
    platform::AdCard::Spawn(platform::AdKind::Rewarded, 5, false);
    Frames(2);
    const auto file = data.path() / "card.png";
    ASSERT_TRUE(backend_->CaptureNextFrame(file));
    Frames(1);
    ASSERT_EQ(backend_->captureResult(), std::optional<bool>(true));
    std::string why;
    const auto image = apptest::PngImage::Load(file, &why);
    ASSERT_TRUE(image) << why;
    const auto close = image->At(100, 360);  // the left half of the Close button
    EXPECT_GT(close.r, 0.6f);
    EXPECT_LT(close.g, 0.5f);
    const auto panel = image->At(40, 250);  // inside the panel, left of the picture
    EXPECT_GT(panel.b, panel.r);
}

}  // namespace
