// The ad-network stand-in's card in the real window back end (SDL's offscreen driver): its panel and
// its Close button are drawn from their pictures over the game; a picture made at run time (a
// downloaded campaign picture) is drawn where its image is.
#include "engine/render/RuntimePictures.h"
#include "engine/render/SdlBackend.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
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
    // The frame after next as a picture.
    std::optional<apptest::PngImage> Capture() {
        Frames(2);
        const auto file = data.path() / "frame.png";
        if (!backend_->CaptureNextFrame(file)) return std::nullopt;
        Frames(1);
        std::string why;
        auto image = apptest::PngImage::Load(file, &why);
        EXPECT_TRUE(image) << why;
        return image;
    }
    std::unique_ptr<engine::SdlBackend> backend_;
    std::optional<std::string> oldDriver_;
};

TEST_F(AdCardWindowTest, TheCardIsDrawnWithItsCloseButton) {
    if (!backend_) GTEST_SKIP() << "SDL's offscreen video driver is not available";
    platform::AdCard::Spawn(platform::AdKind::Rewarded, 5, false);
    const auto image = Capture();
    ASSERT_TRUE(image);
    const auto close = image->At(100, 360);  // the left half of the Close button
    EXPECT_GT(close.r, 0.6f);
    EXPECT_LT(close.g, 0.5f);
    const auto panel = image->At(40, 250);  // inside the panel, left of the picture
    EXPECT_GT(panel.b, panel.r);
}

TEST_F(AdCardWindowTest, APictureMadeAtRunTimeIsDrawnUnderItsName) {
    if (!backend_) GTEST_SKIP() << "SDL's offscreen video driver is not available";
    auto pixels = std::make_shared<std::vector<std::uint8_t>>();
    for (int i = 0; i < 16; ++i) pixels->insert(pixels->end(), {20, 200, 40, 255});
    ASSERT_TRUE(engine::RuntimePictures::Set("campaign/test.png", 4, 4, pixels));
    auto* canvas = engine::GameObject::Create("Canvas");
    canvas->AddComponent<engine::Canvas>();
    engine::RectTransform::Stretch(canvas);
    auto* obj = engine::GameObject::Create("Picture", canvas);
    engine::RectTransform::Place(obj, {0, 0}, {400, 400});
    obj->AddComponent<engine::Image>()->sprite = "campaign/test.png";
    const auto image = Capture();
    engine::RuntimePictures::Remove("campaign/test.png");
    ASSERT_TRUE(image);
    const auto mid = image->At(135, 240);
    EXPECT_LT(mid.r, 0.2f);
    EXPECT_GT(mid.g, 0.7f);
}

}  // namespace
