// The small hub popups: the store link's schemes, the rate-us popup's stars and "rating", the
// obligatory update, and the avatar through the size-limited loader.
#include "core/AudioController.h"
#include "core/UIController.h"
#include "engine/Assets.h"
#include "engine/Audio.h"
#include "engine/Files.h"
#include "engine/Preferences.h"
#include "core/dialogs/ItemMessagePanel.h"
#include "hub/popups/ProfilePicController.h"
#include "hub/popups/RateUsController.h"
#include "hub/popups/StoreLink.h"
#include "hub/popups/UpdateVersionPanel.h"
#include "hub/upgrades/UpgradeWithRubyPanel.h"
#include "platform/ImageCodec.h"
#include "tests/support/Taps.h"
#include "tests/hub/HubPanelFixture.h"

#include <filesystem>
#include <fstream>
#include <functional>
#include <utility>
#include <vector>

using namespace jambry;

namespace {

// Opens small hub popups on a bare canvas and checks them by their active objects, stored values,
// UI stack depth and sprites. Panels come from Build or from an instantiated Template and open
// through Spawn, Init or Show. The stored "rating" is what ties one opening of the rate-us popup
// to the next, so that test sets it before spawning and reads it after Continue. The last test
// gives the avatar no picture, then a broken one, then a valid one.
class SmallPopupTest : public hubtest::HubPanelTest {};

TEST_F(SmallPopupTest, TheStoreLinkOpensOnlyHttpAndTheStoreScheme) {
    struct Case {
        const char* url;
        bool ok;
    };
    for (const Case c : {Case{StoreLink::kDefaultUrl, true}, Case{"https://example.org/app", true}, Case{"http://x.y", true},
                         Case{"javascript:alert(1)", false}, Case{"file:///etc/passwd", false}, Case{"market://", false},
                         Case{"https://a b", false}, Case{"", false}, Case{"intent://x", false}})
        EXPECT_EQ(StoreLink::IsAllowed(c.url), c.ok) << c.url;
}

TEST_F(SmallPopupTest, RateUsShowsUntilFiveStarsAndStoresTheStars) {
    auto* rate = RateUsController::Build(canvas);
    auto* feedback = engine::GameObject::Create("Feedback", canvas);
    feedback->SetActive(false);
    rate->feedBackPanel = feedback;
    // A stored 5 keeps the popup hidden on Spawn, while the 3 stored next lets it show.
    engine::PlayerPrefs::SetInt("rating", 5);
    rate->Spawn(canvas, false);
    EXPECT_FALSE(rate->gameObject()->activeSelf());
    engine::PlayerPrefs::SetInt("rating", 3);
    rate->Spawn(canvas, false);
    ASSERT_TRUE(rate->RateusPanel->activeSelf());
    // Continue is hidden until a star is picked, so a star must be tapped before
    // tap("ContinueBtn") can work.
    EXPECT_FALSE(rate->continueBtn->activeSelf());
    Frames(2);
    // ASSERT inside a lambda returns from the lambda only: a failed tap is reported, but the test
    // body carries on.
    auto tap = [&](const char* name) {
        ASSERT_TRUE(testsupport::TapOn(testsupport::ShownNamed(rate->gameObject(), name))) << name;
        Frames(1);
    };
    tap("Star4");
    // stars counts from 0 while the button names count from 1: Star4 lights stars[3] and leaves
    // stars[4] dark.
    EXPECT_TRUE(rate->stars[3]->activeSelf());
    EXPECT_FALSE(rate->stars[4]->activeSelf());
    tap("ContinueBtn");
    EXPECT_EQ(engine::PlayerPrefs::GetInt("rating"), 4);
    // Four stars lead to the feedback panel; the five stars given further down do not.
    EXPECT_TRUE(feedback->activeSelf());
    // Hidden again by hand, so that the last check tells about the five-star answer and not about
    // this one.
    feedback->SetActive(false);
    rate->Spawn(canvas, true);
    Frames(2);
    tap("Star5");
    tap("ContinueBtn");
    EXPECT_EQ(engine::PlayerPrefs::GetInt("rating"), 5);
    EXPECT_FALSE(feedback->activeSelf());
}

TEST_F(SmallPopupTest, AnObligatoryUpdateHasNoCloseButton) {
    for (bool obligatory : {true, false}) {
        auto* obj = engine::Instantiate(UpdateVersionPanel::Template(), canvas);
        auto* panel = obj->GetComponent<UpdateVersionPanel>();
        panel->Init(obligatory);
        EXPECT_EQ(panel->buttonX->activeSelf(), !obligatory);
    }
}

TEST_F(SmallPopupTest, TheItemMessageReplacesItsTextAndPopsOnce) {
    auto* message = ItemMessagePanel::Build(canvas);
    auto* ui = UIController::Instance();
    ASSERT_TRUE(ui);
    // Depth is compared with its starting value: two Shows give depth + 1, and the double tap must
    // bring it back to depth. A second pop would leave depth - 1.
    const int depth = ui->StackLenght();
    message->Show("one");
    message->Show("two");
    EXPECT_EQ(message->itemMessage->text, "two");
    EXPECT_EQ(ui->StackLenght(), depth + 1);
    ASSERT_TRUE(testsupport::TapTwice(message->gameObject()->Find("Frame/OkBtn")));  // the second while it closes
    Frames(1);
    EXPECT_EQ(ui->StackLenght(), depth);
}

TEST_F(SmallPopupTest, EachHubPopupPlaysItsClipWhenItOpens) {
    if (!AudioController::instance()) engine::GameObject::Create("Audio")->AddComponent<AudioController>();
    // Each entry opens its popup and returns the clip name held by that very panel, so the checks
    // follow a renamed clip without a change here.
    const std::vector<std::pair<const char*, std::function<std::string()>>> opens = {
        {"rate us", [&] { auto* p = RateUsController::Build(canvas); p->Spawn(canvas, true); return p->popUpClip; }},
        {"item message", [&] { auto* p = ItemMessagePanel::Build(canvas); p->Show("x"); return p->popUpClip; }},
        {"update", [&] {
             auto* p = engine::Instantiate(UpdateVersionPanel::Template(), canvas)->GetComponent<UpdateVersionPanel>();
             p->Init(false);
             return p->popUpClip;
         }},
        {"ruby top-up", [&] { auto* p = UpgradeWithRubyPanel::Build(canvas); p->Init(100, {}, "x"); return p->popUpClip; }},
    };
    for (const auto& [name, open] : opens) {
        // Cleared before each opening, so a play count of 1 belongs to this popup alone, even if
        // popups share a clip.
        engine::Audio::ClearHistory();
        const std::string clip = open();
        // An empty name has to stop here, since the path below would otherwise be built from
        // ".wav" alone.
        ASSERT_FALSE(clip.empty()) << name;
        EXPECT_TRUE(std::filesystem::is_regular_file(engine::Assets::Root() / "Audio" / (clip + ".wav"))) << name << ": " << clip;
        EXPECT_EQ(engine::Audio::PlayCount(clip), 1) << name;
    }
}

TEST_F(SmallPopupTest, TheAvatarFallsBackToTheDefaultOnAnyError) {
    auto* obj = engine::GameObject::Create("Avatar", canvas);
    auto* image = obj->AddComponent<engine::Image>();
    auto* avatar = obj->AddComponent<ProfilePicController>();
    const auto file = engine::Files::DataPath() / "profile_pic.png";
    EXPECT_FALSE(avatar->LoadProfilePicture());  // no file
    EXPECT_EQ(image->sprite, ProfilePicController::kDefaultPicture);
    // The temporary stream closes at the end of this statement, so the bytes are on file before
    // LoadProfilePicture reads them.
    std::ofstream(file, std::ios::binary) << "not a picture";
    EXPECT_FALSE(avatar->LoadProfilePicture());
    EXPECT_EQ(image->sprite, ProfilePicController::kDefaultPicture);
    platform::Texture tex;
    tex.width = 2;
    tex.height = 2;
    // 2 x 2 pixels at 4 bytes each make 16 bytes; a buffer of another size would not match width
    // and height.
    tex.pixels.assign(16, 200);
    auto png = platform::EncodePng(tex);
    ASSERT_TRUE(png);
    std::ofstream(file, std::ios::binary | std::ios::trunc) << *png;
    EXPECT_TRUE(avatar->LoadProfilePicture());
    EXPECT_NE(image->sprite, ProfilePicController::kDefaultPicture);
}

}  // namespace
