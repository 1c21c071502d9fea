// Cross-promotion against the back-end stand-in: the campaign list is read and cached, its media
// stored in their own folder (a hostile name refused), unchanged campaigns are not fetched again,
// a bad reply keeps the cache, and the icon and picture views show and report.
#include "ads/promo/TindroAdsController.h"
#include "ads/promo/TindroAdsIcon.h"
#include "ads/promo/TindroInterstitialAds.h"
#include "ads/promo/TindroVideoAds.h"
#include "platform/Device.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/Files.h"
#include "engine/MainThread.h"
#include "engine/Nrbf.h"
#include "engine/Time.h"
#include "server/Backend.h"
#include "server/CampaignService.h"
#include "tests/support/Taps.h"
#include "tests/ads/AdsFixture.h"

#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <thread>

namespace {

using namespace jambry;
namespace fs = std::filesystem;

// Runs the promo controller against an HTTP backend living in the same process and compares what
// the backend saw with what landed in the data folder. A test first writes the campaign JSON and
// media into the backend's folder, then starts the controller, which is pointed at the backend
// through a static address override. Frames are pumped until startup finishes, and the test then
// looks at files, request counts, reports and views. The backend and its folder last for the whole
// test, so a second controller start meets the files and request log of the first.
class CampaignTest : public adstest::AdsTest {
protected:
    // A failed start becomes port 0, because a fatal gtest assertion cannot be used in a
    // constructor; each test asserts the port first.
    CampaignTest() {
        backend::BackendOptions options;
        options.dataDir = serverData.path();
        server = std::make_unique<backend::Backend>(options);
        port = server->Start().value_or(0);
    }
    // The order matters: with the server stopped, background work is waited out and its queued
    // main-thread callbacks run while the fixture still exists. The override is static and would
    // otherwise leak into the next test.
    ~CampaignTest() override {
        server->Stop();
        engine::Background::WaitIdle();
        engine::MainThread::Drain();
        TindroAdsController::serverOverride.reset();
    }
    void WriteCampaigns(const std::string& json) {
        fs::create_directories(serverData.path() / "campaigns" / "media");
        std::ofstream(serverData.path() / "campaigns" / "campaigns.json") << json;
    }
    // Relies on the media folder that WriteCampaigns creates, so call that first; a stream opened
    // in a missing folder fails without an error here.
    void WriteMedium(const std::string& name, const std::string& bytes) {
        std::ofstream(serverData.path() / "campaigns" / "media" / name, std::ios::binary) << bytes;
    }
    // The override is set before the component is added, so startup already uses the test server.
    // A timeout is only a non-fatal failure, and the controller is returned anyway.
    TindroAdsController* StartPromo() {
        TindroAdsController::serverOverride = server->BaseUrl();
        auto* c = engine::GameObject::Create("TindroAdsController")->AddComponent<TindroAdsController>();
        EXPECT_TRUE(PumpUntil([c] { return c->startupDone; }));
        return c;
    }
    // The sleep gives the server and background threads real time between frames; 3000 rounds wait
    // at least 0.9 s. The condition is tested before each frame and once more after the last.
    bool PumpUntil(const std::function<bool()>& done, int maxFrames = 3000) {
        for (int i = 0; i < maxFrames; ++i) {
            if (done()) return true;
            Frames(1);
            std::this_thread::sleep_for(std::chrono::microseconds(300));
        }
        return done();
    }
    // Counts from the server's start, not from the latest controller start, so an unchanged total
    // means nothing was fetched in between.
    int MediaRequests() const {
        int n = 0;
        for (const auto& r : server->Requests())
            if (r.path.rfind("/camp/media/", 0) == 0) ++n;
        return n;
    }

    // Declared before the server, so it is destroyed after it.
    testsupport::TempDir serverData;
    std::unique_ptr<backend::Backend> server;
    int port = 0;
};

TEST_F(CampaignTest, CampaignIsReadCachedAndItsMediaStoredUnderTheirFolder) {
    ASSERT_NE(port, 0);
    WriteCampaigns(R"({"code":0,"result":[{"id":"c1","pknId":"p","targetUrl":"https://example.com/app","time":5,
        "arrImages":[{"type":"1","url":"{base}/camp/media/icon.png","name":"icon.png"},
                     {"type":"4","url":"{base}/camp/media/icon.png","name":"../data.dat"},
                     {"type":"4","url":"file:///etc/passwd","name":"portrait.png"}]}]})");
    WriteMedium("icon.png", *backend::CampaignService::DemoPicture("demo_icon.png"));
    // Read before the promo starts, to be compared byte for byte afterwards.
    const std::string save = *engine::Files::ReadAll(SavePath());

    auto* promo = StartPromo();
    const fs::path media = data.path() / AdsElement::kMediaFolder;
    EXPECT_TRUE(fs::exists(media / "icon.png"));
    EXPECT_FALSE(fs::exists(media / "portrait.png"));           // not an http(s) address
    EXPECT_EQ(*engine::Files::ReadAll(SavePath()), save);       // the hostile name reached nothing
    // Three images are listed but only icon.png is requested: the entry named "../data.dat" is
    // dropped before its download, although its URL is valid.
    EXPECT_EQ(MediaRequests(), 1);
    auto cached = engine::Nrbf::Read(*engine::Files::ReadAll(data.path() / TindroAdsController::kDataFile));
    ASSERT_TRUE(cached);
    EXPECT_NE(cached->find("\"id\":\"c1\""), std::string::npos);
    auto icons = promo->GetAdsElementWithType("1");
    ASSERT_EQ(icons.size(), 1u);
    EXPECT_EQ(icons[0].targetUrl, "https://example.com/app");
    EXPECT_EQ(icons[0].id, "c1");
    EXPECT_TRUE(promo->GetAdsElementWithType("4").empty());

    // The icon shows once level 1-1 is finished and reports the show.
    dc->SetLevelState(1, 1, 1);
    auto* screen = engine::GameObject::Create("Screen");
    screen->AddComponent<engine::Canvas>();
    auto* icon = engine::Instantiate(TindroAdsIcon::Template(), screen)->GetComponent<TindroAdsIcon>();
    ASSERT_TRUE(PumpUntil([icon] { return icon->shown(); }));
    // The report reaches the server separately from the icon being shown, so it needs its own
    // wait.
    ASSERT_TRUE(PumpUntil([&] { return server->CampaignReports().size() == 1; }));
    EXPECT_NE(server->CampaignReports()[0].find(R"("campId":"c1","os":2,"act":1,"type":1)"), std::string::npos);
    EXPECT_NE(server->CampaignReports()[0].find(R"("appId":"b1e4c07f9a2d3e8f6c5b1a0d")"), std::string::npos);

    // A link that is not http(s) is never opened.
    icon->adsData.targetUrl = "javascript:alert(1)";
    // The tap must land, so that the flag staying false comes from the link and not from a missed
    // button.
    ASSERT_TRUE(testsupport::TapOn(icon->adsImage->gameObject()));
    Frames(1);
    EXPECT_FALSE(icon->shouldUpdateAdsStatus);
}

TEST_F(CampaignTest, UnchangedCampaignsAreNotFetchedAgainAndABadReplyKeepsTheCache) {
    ASSERT_NE(port, 0);
    auto* first = StartPromo();  // the built-in demo campaign with generated pictures
    EXPECT_EQ(MediaRequests(), 3);
    ASSERT_TRUE(first->IsInterstitialAdsReady());
    const auto cacheFile = data.path() / TindroAdsController::kDataFile;
    // Kept from the first run; the reply without a result must leave these exact bytes.
    const std::string cache = *engine::Files::ReadAll(cacheFile);
    engine::Destroy(first->gameObject());
    Frames(1);

    StartPromo();
    EXPECT_EQ(MediaRequests(), 3);  // same id and time, all files present

    // Replaces the demo campaign the server offered until now.
    WriteCampaigns(R"({"code":1})");  // no result
    auto* third = StartPromo();
    EXPECT_EQ(*engine::Files::ReadAll(cacheFile), cache);
    EXPECT_TRUE(third->IsInterstitialAdsReady());

    // The picture view pauses the game until Close.
    bool closed = false;
    third->ShowInterstitial([&] { closed = true; });
    Frames(2);
    EXPECT_EQ(engine::Time::timeScale(), 0.0f);
    auto* view = engine::FindObjectOfType<TindroInterstitialAds>();
    ASSERT_NE(view, nullptr);
    ASSERT_TRUE(testsupport::TapOn(testsupport::ShownNamed(view->gameObject(), "CloseBtn")));
    Frames(1);
    EXPECT_TRUE(closed);
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);
}

}  // namespace

namespace {

using namespace jambry;

// The clip's bytes are no video, yet the ad must count as ready, so readiness cannot depend on
// decoding it.
TEST_F(CampaignTest, PromotionVideoPaysOnlyAfterItsCountdownAndOfflineVideosStopForTheRun) {
    ASSERT_NE(port, 0);
    WriteCampaigns(R"({"code":0,"result":[{"id":"v1","targetUrl":"https://example.com/v","time":1,
        "arrImages":[{"type":"6","url":"{base}/camp/media/clip.bin","name":"clip.bin"}]}]})");
    WriteMedium("clip.bin", "not really a video");
    auto* promo = StartPromo();
    ASSERT_TRUE(promo->IsVideoRewardAdsReady());
    struct Case {
        double watch;  // real seconds before Close
        bool rewarded;
    };
    // The two cases bracket the countdown: after 3 s it must still be running, by 7.2 s it must be
    // over. The first gives 0 rewards and 1 close, the second 1 and 1.
    for (const Case c : {Case{3, false}, Case{7.2, true}}) {
        int rewards = 0, closes = 0;
        promo->ShowVideoAds([&] { ++rewards; }, [&] { ++closes; });
        Frames(2);
        auto* view = engine::FindObjectOfType<TindroVideoAds>();
        ASSERT_NE(view, nullptr);
        EXPECT_EQ(engine::Time::timeScale(), 0.0f);
        EXPECT_EQ(view->closeBtn->activeSelf(), false);
        // The time scale is 0 here, so the countdown has to run on time that ignores the pause.
        Seconds(c.watch);
        if (c.rewarded) {
            ASSERT_TRUE(testsupport::TapOn(view->closeBtn.get()));
        } else {
            // No close button before the countdown ends: the view's own early close pays nothing.
            EXPECT_FALSE(view->closeBtn->activeSelf());
            view->OnClickClose();
        }
        Frames(1);
        EXPECT_EQ(rewards, c.rewarded ? 1 : 0) << c.watch;
        EXPECT_EQ(closes, 1);
        EXPECT_EQ(engine::Time::timeScale(), 1.0f);
    }

    platform::Services::device().SetReachable(false);
    EXPECT_TRUE(promo->IsVideoRewardAdsReady());  // offline, once
    // With no network this call opens no view, and it uses up the single offline readiness.
    promo->ShowVideoAds([] {}, [] {});
    EXPECT_FALSE(promo->IsVideoRewardAdsReady());
    EXPECT_EQ(engine::FindObjectOfType<TindroVideoAds>(), nullptr);
    // The device service is reached globally, so it is put back online; the checks above are
    // non-fatal and cannot skip this line.
    platform::Services::device().SetReachable(true);
}

}  // namespace
