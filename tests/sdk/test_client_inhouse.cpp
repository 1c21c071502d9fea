// House ads against the stand-in back end: a campaign cached in "adinhouse", shown as a picture
// and a video with their countdowns and reported; hostile media names and links refused; the slot
// table, the folder limit and the ad manager's choice of source.
#include "engine/ui/Canvas.h"
#include "engine/Files.h"
#include "engine/Log.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "platform/ImageCodec.h"
#include "platform/LocalDevice.h"
#include "sdk/inhouse/AdInhouseController.h"
#include "sdk/inhouse/AdScreen.h"
#include "sdk/inhouse/CustomAdsController.h"
#include "sdk/inhouse/VarkelAds.h"
#include "sdk/inhouse/VarkelAdsIcon.h"
#include "sdk/inhouse/VarkelInterstitialAds.h"
#include "sdk/inhouse/VarkelVideoAds.h"
#include "tests/support/Taps.h"
#include "tests/sdk/SdkClientFixture.h"

#include <gtest/gtest.h>

#include <fstream>
#include <map>

namespace jambry::sdktest {
namespace {

namespace fs = std::filesystem;

// Makes real picture bytes by encoding a 2 by 2 texture: 2 * 2 pixels at 4 bytes each is the 16
// bytes filled here. The result is taken with value(), so encoding has to succeed.
std::string Png() {
    platform::Texture t;
    t.width = 2;
    t.height = 2;
    t.pixels.assign(16, 200);
    return platform::EncodePng(t).value();
}

// One name goes into both the media address and the file name, so a hostile name such as
// "../evil.png" reaches the client by both ways.
backend::AdsItemSpec Item(int type, const std::string& name, const std::string& link = "https://example.com/app") {
    return {type, "/media/" + name, name, link};
}

class SdkInhouseTest : public SdkClientTest {
protected:
    void SetUp() override {
        backend::BackendCatalog catalog;
        // The campaign mixes one usable entry for each of types 1, 4 and 6 with three that must
        // not be stored: two names that leave or nest below the folder, and type 9, which has no
        // slot. The refused icon stands before the good one, so finding icon.png also proves that
        // a dropped entry does not end the processing of the list.
        catalog.campaigns = {{"c1",
                              {Item(1, "../evil.png"), Item(1, "icon.png"), Item(4, "pic.png"), Item(6, "clip.mp4"),
                               Item(6, "a/b.mp4"), Item(9, "odd.png")}}};
        // Slot 4 is listed with 0, which the client reads as in-house. A slot that is not listed,
        // such as 5 or 6, counts as out-house.
        catalog.adSources = {{"4", 0}};
        backend.SetCatalog(catalog);
        backend.AddMedia("icon.png", Png());
        backend.AddMedia("pic.png", Png());
        // Plain text instead of a clip: the video tests rest on the countdown and the reports, not
        // on playable media.
        backend.AddMedia("clip.mp4", "not really a video");
        // This file can be fetched, so its absence from the folder comes from its type and not
        // from a failed download.
        backend.AddMedia("odd.png", Png());
    }
    fs::path Folder() const { return data.path() / "adinhouse"; }
    // The pointer kept in the fixture is the one from the latest call.
    AdInhouseController* MakeController() {
        auto* go = engine::GameObject::Create("AdInhouse");
        controller = go->AddComponent<AdInhouseController>();
        return controller;
    }
    // Logged in, with the icon, the picture and the video downloaded.
    void Cached() {
        MakeController();
        MakeClient();
        // The three slots need not fill at the same moment, so the wait ends only when each getter
        // returns an entry.
        ASSERT_TRUE(PumpUntilReal([&] {
            return controller->adsStore.GetIconAd() && controller->adsStore.GetInterstitialAd() && controller->adsStore.GetVideoAd();
        }));
    }
    // Counts the reports of campaign c1 that reached the back end. In these tests act 1 follows a
    // view being shown and act 2 a tap, so Actions(2, 4) == 1 means one click on the picture.
    std::size_t Actions(int act, int type) const {
        std::size_t n = 0;
        for (const auto& a : backend.AdActions())
            if (a.act == act && a.type == type && a.campId == "c1") ++n;
        return n;
    }
    // Null until MakeController() runs, directly or through Cached().
    AdInhouseController* controller = nullptr;
};

TEST_F(SdkInhouseTest, ACampaignIsCachedUnderPlainNamesOnly) {
    // The capture starts before Cached(), because the line about the dropped name is logged while
    // the campaign is being processed.
    engine::Log::Capture log;
    Cached();
    EXPECT_TRUE(fs::exists(Folder() / "icon.png"));
    EXPECT_TRUE(fs::exists(Folder() / "pic.png"));
    EXPECT_TRUE(fs::exists(Folder() / "clip.mp4"));
    // "../evil.png" joined to the adinhouse folder would land one level up, so that is the place
    // to look.
    EXPECT_FALSE(fs::exists(data.path() / "evil.png"));
    // The total catches what the single checks miss: a file for type 9 or a subfolder "a" would
    // make it more than 3.
    EXPECT_EQ(std::distance(fs::directory_iterator(Folder()), fs::directory_iterator()), 3);
    EXPECT_TRUE(log.Contains("is not a plain file name; dropped"));
    EXPECT_EQ(controller->adsStore.GetIconAd()->filePath, (Folder() / "icon.png").string());
    EXPECT_EQ(controller->adsStore.GetVideoAd()->urlRedirect, "https://example.com/app");

    // The saved table comes back with every path rebuilt from the folder and the name.
    ASSERT_TRUE(PumpUntil([&] { return engine::PlayerPrefs::GetString(AdInhouseController::keyData, "").find("clip.mp4") != std::string::npos; }));
    auto saved = *engine::JsonParse(engine::PlayerPrefs::GetString(AdInhouseController::keyData, ""));
    // The two changes test different rules. The icon keeps a plain name and only its path is
    // altered, so it survives with the right path. The picture's name now leaves the folder, so
    // its entry is dropped. The untouched video shows that one bad entry does not cost the others.
    saved["icon"]["filePath"] = "/etc/passwd";
    saved["adFullPortrait"]["fileName"] = "../pic.png";
    engine::PlayerPrefs::SetString(AdInhouseController::keyData, engine::JsonDump(saved));
    // With the store emptied first, whatever is found after the load can only come from the saved
    // text.
    controller->adsStore = {};
    controller->LoadVarkelAdsData();
    ASSERT_TRUE(controller->adsStore.icon);
    EXPECT_EQ(controller->adsStore.icon->filePath, (Folder() / "icon.png").string());
    EXPECT_FALSE(controller->adsStore.adFullPortrait);
    EXPECT_TRUE(controller->adsStore.videoPortrait);

    // An unreadable table is logged and changes nothing.
    engine::PlayerPrefs::SetString(AdInhouseController::keyData, "{broken");
    controller->LoadVarkelAdsData();
    EXPECT_TRUE(controller->adsStore.icon);
    EXPECT_TRUE(log.Contains("The saved house-ad table is unreadable"));
}

TEST_F(SdkInhouseTest, ThePictureShowsItsCountdownAndIsReported) {
    Cached();
    std::vector<std::string> order;
    // The static event and the callback write to the same list, so their order can be compared at
    // the end.
    AdInhouseController::OnAdCloseEvent.Add([&](const VarkelAdsData&) { order.push_back("close event"); });
    ASSERT_TRUE(controller->IsInterstitialAdsReady());
    controller->ShowInterstitial([&] { order.push_back("onClose"); });
    auto* view = engine::World::Current().FindObjectOfType<VarkelInterstitialAds>();
    ASSERT_TRUE(view);
    Frames(1);
    EXPECT_FALSE(view->closeBtn->activeSelf());
    EXPECT_EQ(view->countDownText->text, "5");
    ASSERT_TRUE(PumpUntil([&] { return Actions(1, 4) == 1; }));
    // The countdown starts at 5: after 3.1 seconds three whole seconds are gone and "2" is left.
    // The next 2.1 seconds make 5.2, just past the end, when the close button replaces the
    // countdown circle.
    PumpSeconds(3.1);
    EXPECT_EQ(view->countDownText->text, "2");
    PumpSeconds(2.1);
    EXPECT_TRUE(view->closeBtn->activeSelf());
    EXPECT_FALSE(view->countDownCircle->gameObject()->activeSelf());

    // A tap on the picture reports the click and opens the link.
    ASSERT_TRUE(testsupport::TapOn(view->adsImage->gameObject()));
    Frames(1);
    ASSERT_TRUE(PumpUntil([&] { return Actions(2, 4) == 1; }));
    // Opened links can be read back only from the local device. With another device the click
    // report alone proves the tap.
    if (auto* device = dynamic_cast<platform::LocalDevice*>(&platform::Services::device())) {
        EXPECT_EQ(device->openedLinks(), std::vector<std::string>{"https://example.com/app"});
    }
    ASSERT_TRUE(testsupport::TapOn(view->closeBtn.get()));
    Frames(1);
    EXPECT_EQ(order, (std::vector<std::string>{"close event", "onClose"}));
    // The callbacks have already run by now; one more frame lets the removal of the view take
    // effect before it is looked for.
    Frames(1);
    EXPECT_FALSE(engine::World::Current().FindObjectOfType<VarkelInterstitialAds>());
}

TEST_F(SdkInhouseTest, TheVideoRewardsOnceWhenItsCountdownEnds) {
    Cached();
    int rewards = 0, closes = 0;
    // Reward and close are counted apart, since the reward belongs to the end of the countdown and
    // the close to the button.
    controller->ShowVideoAds([&] { ++rewards; }, [&] { ++closes; });
    auto* view = engine::World::Current().FindObjectOfType<VarkelVideoAds>();
    ASSERT_TRUE(view);
    Frames(1);
    EXPECT_EQ(view->countDownText->text, "15");
    // 14.1 seconds is still short of 15, so there is no reward and no install button yet. Another
    // 1.2 seconds makes 15.3, just past the end.
    PumpSeconds(14.1);
    EXPECT_EQ(rewards, 0);
    EXPECT_FALSE(view->installBtn->activeSelf());
    PumpSeconds(1.2);
    EXPECT_EQ(rewards, 1);
    EXPECT_TRUE(view->closeBtn->activeSelf());
    EXPECT_TRUE(view->installBtn->activeSelf());
    // The view stays open for two more seconds to show that later frames do not give the reward
    // again.
    PumpSeconds(2);
    EXPECT_EQ(rewards, 1);
    ASSERT_TRUE(testsupport::TapOn(view->closeBtn.get()));
    Frames(1);
    EXPECT_EQ(closes, 1);
    ASSERT_TRUE(PumpUntil([&] { return Actions(1, 6) == 1; }));
    EXPECT_EQ(VarkelVideoAds::SecondsText(15.5f), "15.5");
}

TEST_F(SdkInhouseTest, AnEmptySlotRaisesTheLoadFailureAndLoadsAgain) {
    MakeController();
    MakeClient();
    // The loads of the configuration step are done before the slot is emptied.
    ASSERT_TRUE(PumpUntil([&] { return RequestsTo("/api/ads/load") >= 3; }));
    // The wait above sees requests, not handled replies. This extra time lets the replies be
    // applied, so that none refills the store after it is emptied.
    PumpSeconds(0.3);
    controller->adsStore = {};
    std::vector<std::string> failures;
    AdInhouseController::OnAdLoadFailEvent.Add([&](const std::string& m) { failures.push_back(m); });
    // Counted before the show call, so only a further load can satisfy the wait below.
    const auto loads = RequestsTo("/api/ads/load");
    bool opened = false;
    controller->OnShowIconAd([&](const VarkelAdsData&) { opened = true; });
    // Checked without running a frame: the failure is raised inside the OnShowIconAd call itself.
    EXPECT_EQ(failures, std::vector<std::string>{"Load Ad Icon failed"});
    EXPECT_FALSE(opened);
    ASSERT_TRUE(PumpUntil([&] { return RequestsTo("/api/ads/load") > loads; }));
    // Nothing was shown, so nothing may be reported.
    EXPECT_TRUE(backend.AdActions().empty());
}

TEST_F(SdkInhouseTest, TheIconViewShowsTheCachedIcon) {
    Cached();
    auto* canvasRoot = engine::GameObject::Create("Holder");
    canvasRoot->AddComponent<engine::Canvas>();
    auto* root = engine::Instantiate(VarkelAdsIcon::Template({0, 0}), canvasRoot);
    auto* icon = root->GetComponent<VarkelAdsIcon>();
    // Set before the first frame runs. The icon is then still hidden after one frame and visible
    // after 1.2 seconds, past the delay of 1.
    icon->delay = 1;
    Frames(1);
    EXPECT_FALSE(icon->iconBackground->activeSelf());
    PumpSeconds(1.2);
    ASSERT_TRUE(PumpUntil([&] { return Actions(1, 1) == 1; }));
    EXPECT_TRUE(icon->iconBackground->activeSelf());
    ASSERT_TRUE(testsupport::TapOn(icon->adsImage->gameObject()));
    ASSERT_TRUE(PumpUntil([&] { return Actions(2, 1) == 1; }));
}

TEST(AdInhouseRules, LinksMediaAddressesAndNames) {
    // The extra link schemes and the loopback switch are static, so an earlier test in the same
    // process could have changed them.
    AdInhouseController::ResetStatics();
    DomainHelper::Reset();
    for (const char* ok : {"https://example.com/app", "http://example.com/app"}) EXPECT_TRUE(AdInhouseController::IsAllowedLink(ok)) << ok;
    for (const char* bad : {"javascript:alert(1)", "file:///etc/passwd", "market://details?id=x", "", "intent:x"})
        EXPECT_FALSE(AdInhouseController::IsAllowedLink(bad)) << bad;
    AdInhouseController::SetExtraLinkSchemes({"market"});
    // The same link was refused a few lines above; only the added scheme makes the difference.
    EXPECT_TRUE(AdInhouseController::IsAllowedLink("market://details?id=x"));

    // Media addresses follow a stricter rule than links: plain http, which a link may use, is
    // refused here, and even loopback http needs the switch below.
    EXPECT_TRUE(AdInhouseController::IsAllowedMediaUrl("https://cdn.example.com/a.png"));
    EXPECT_FALSE(AdInhouseController::IsAllowedMediaUrl("http://cdn.example.com/a.png"));
    EXPECT_FALSE(AdInhouseController::IsAllowedMediaUrl("http://127.0.0.1:8080/a.png"));
    AdInhouseController::SetAllowLoopbackHttp(true);
    EXPECT_TRUE(AdInhouseController::IsAllowedMediaUrl("http://127.0.0.1:8080/a.png"));
    // This host only begins with the loopback address, so the host has to be compared whole; a
    // prefix test would let it through. The ftp case shows that the switch opens http and no other
    // scheme.
    EXPECT_FALSE(AdInhouseController::IsAllowedMediaUrl("http://127.0.0.1.example.com/a.png"));
    EXPECT_FALSE(AdInhouseController::IsAllowedMediaUrl("ftp://127.0.0.1/a.png"));
    AdInhouseController::ResetStatics();

    const fs::path folder = "/data/adinhouse";
    EXPECT_EQ(AdInhouseController::MediaPath(folder, "a.png"), folder / "a.png");
    // An absolute name matters because joining "/abs.png" to a path replaces the folder
    // altogether. The length 3 keeps the zero byte in the string; without it the literal would end
    // at "a", which is a plain name.
    for (const std::string& bad : std::vector<std::string>{"", ".", "..", "../a.png", "a/b.png", "a\\b.png", std::string("a\0b", 3), "/abs.png"})
        EXPECT_FALSE(AdInhouseController::MediaPath(folder, bad)) << bad;
}

TEST_F(SdkClientTest, TheFolderIsEmptiedAtItsFileLimit) {
    const auto folder = data.path() / "adinhouse";
    // Each fill starts from a fresh folder, so n is the exact number of files, from f0 up to n -
    // 1.
    auto fill = [&](int n) {
        fs::remove_all(folder);
        fs::create_directories(folder);
        for (int i = 0; i < n; ++i) std::ofstream(folder / ("f" + std::to_string(i)));
    };
    auto count = [&] { return std::distance(fs::directory_iterator(folder), fs::directory_iterator()); };
    fill(59);
    // The limit is reached at equality: 59 files under a limit of 60 stay, while 60 files are all
    // removed, not trimmed down to the limit.
    AdInhouseController::RemoveFile(folder, 60);
    EXPECT_EQ(count(), 59);
    fill(60);
    AdInhouseController::RemoveFile(folder, 60);
    // The folder itself has to remain, since directory_iterator throws on a path that does not
    // exist.
    EXPECT_EQ(count(), 0);
    fill(1);
    AdInhouseController::RemoveFile(folder, 0);
    EXPECT_EQ(count(), 0);
    // A missing folder must be accepted quietly; an exception here would fail the test.
    AdInhouseController::RemoveFile(data.path() / "missing", 0);
}

TEST_F(SdkClientTest, SlotsFollowTheOrientation) {
    const auto folder = data.path();
    std::ofstream(folder / "p.png") << "x";
    std::ofstream(folder / "l.png") << "x";
    VarkelAdsStore store;
    // Types 4 and 5 fill the portrait and the landscape picture slot. Type 9 has none, and a
    // lookup for it returns null.
    store.UpdateAdsData({"c", {}}, {4, "", "p.png", ""}, folder);
    store.UpdateAdsData({"c", {}}, {5, "", "l.png", ""}, folder);
    store.UpdateAdsData({"c", {}}, {9, "", "l.png", ""}, folder);
    EXPECT_EQ(store.GetAdsData(5)->fileName, "p.png");  // portrait screen: the portrait entry
    // A square screen counts as landscape, so equal sides already select the landscape slots, and
    // asking for type 4 now gives the entry stored for type 5.
    AdScreen::SetSize(1080, 1080);
    EXPECT_EQ(AdScreen::FullSlot(), VarkelAdsType::AdFullLandscape);
    EXPECT_EQ(AdScreen::VideoSlot(), VarkelAdsType::VideoAdLandscape);
    EXPECT_EQ(store.GetAdsData(4)->fileName, "l.png");
    // A reset goes by the type and not by the screen: 4 clears the portrait slot, while the
    // landscape entry still answers on this screen.
    store.ResetAds(4);
    EXPECT_EQ(store.GetAdsData(4)->fileName, "l.png");
    EXPECT_FALSE(store.adFullPortrait);
    EXPECT_FALSE(store.GetAdsData(9));
    // The screen size is shared by the process, so it is put back for the tests that follow.
    AdScreen::Reset();
}

// A stand-in ad source below the manager.
class StubSource : public engine::Component, public varkel::IAdsInterface {
public:
    // One flag answers for videos and pictures alike, and both kinds of show add to the same
    // count.
    bool ready = false;
    int shows = 0;
    void LoadRewardedVideo() override {}
    bool IsVideoRewardAdsReady() override { return ready; }
    // Both callbacks run inside the call, reward first, so nothing has to be pumped for this
    // source to finish.
    void ShowVideoAds(std::function<void()> reward, std::function<void()> closed) override {
        ++shows;
        if (reward) reward();
        if (closed) closed();
    }
    bool IsInterstitialAdsReady() override { return ready; }
    void LoadInterstitial() override {}
    void ShowInterstitial(std::function<void()> closed) override {
        ++shows;
        if (closed) closed();
    }
};

TEST_F(SdkInhouseTest, TheManagerAsksWhichSourceServesAndFallsBack) {
    engine::Log::Capture log;
    Cached();
    auto* go = engine::GameObject::Create("Ads");
    auto* manager = go->AddComponent<CustomAdsController>();
    auto* child = engine::GameObject::Create("Source");
    // The source must be below the manager before the frame runs, as the manager is expected to
    // have it in its list right after.
    child->SetParent(go);
    auto* stub = child->AddComponent<StubSource>();
    Frames(1);
    EXPECT_EQ(CustomAdsController::Instance(), manager);
    ASSERT_EQ(manager->OutHouseSources().size(), 1u);

    // No in-house source: the listed source shows, nothing is asked.
    stub->ready = true;
    int completed = 0, closed = 0;
    // No wait is needed here: without a request for the source, the show and its callback finish
    // inside the call.
    manager->ShowInterstitial([&] { ++completed; }, [&] { ++closed; });
    EXPECT_EQ(stub->shows, 1);
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(RequestsTo("/api/ads/getAdSource"), 0u);

    // In-house preferred for slot 4 and ready: the house picture, the listed source not asked.
    manager->adInhouseController = controller;
    // The manager now has to ask the back end, so the result comes later. The view is still found
    // after completed reaches 2, so this callback does not wait for the picture to be closed.
    manager->ShowInterstitial([&] { ++completed; }, [&] { ++closed; });
    ASSERT_TRUE(PumpUntil([&] { return completed == 2; }));
    EXPECT_EQ(stub->shows, 1);
    EXPECT_TRUE(engine::World::Current().FindObjectOfType<VarkelInterstitialAds>());

    // Videos go to the other sources first (slot 6 is not listed: 1); none ready, the in-house one is.
    stub->ready = false;
    int rewards = 0;
    manager->ShowVideoAds([&] { ++rewards; }, [&] { ++closed; });
    ASSERT_TRUE(PumpUntil([&] { return engine::World::Current().FindObjectOfType<VarkelVideoAds>() != nullptr; }));

    // Nothing ready anywhere: the two warnings, an in-house load, no callback. (An in-house source
    // of its own, never started, so no load still under way can fill it meanwhile.)
    backend.SetCatalog({});
    auto* idle = engine::GameObject::Create("IdleInhouse");
    // Made inactive before the component is added; in the other order the component could already
    // have begun to work.
    idle->SetActive(false);
    manager->adInhouseController = idle->AddComponent<AdInhouseController>();
    // Compared with the count before the call, so the check does not depend on how many shows came
    // earlier.
    const int before = completed;
    manager->ShowInterstitial([&] { ++completed; }, [&] { ++closed; });
    ASSERT_TRUE(PumpUntil([&] { return log.Contains("No Ads Inhouse"); }));
    EXPECT_TRUE(log.Contains("No Ads OutHouse"));
    EXPECT_EQ(completed, before);

    // A second manager removes itself.
    auto* second = engine::GameObject::Create("Ads2")->AddComponent<CustomAdsController>();
    (void)second;
    // After these frames the second pointer may no longer be valid, so only Instance() is looked
    // at.
    Frames(2);
    EXPECT_EQ(CustomAdsController::Instance(), manager);
}

TEST_F(SdkInhouseTest, TheAdsServiceCallsAndTheirDefaults) {
    std::optional<AdsConfig> config;
    VarkelAds::GetConfig([&](const AdsConfig& c) { config = c; });
    EXPECT_FALSE(config);  // no client: nothing
    MakeClient(false);
    VarkelAds::GetConfig([&](const AdsConfig& c) { config = c; });  // not logged in: the defaults
    ASSERT_TRUE(PumpUntil([&] { return config.has_value(); }));
    EXPECT_EQ(config->fileLimitCount, 60);
    // MakeClient(false) left the client without a login; Init() begins it, and from here on the
    // answers come from the back end.
    client->Init();
    ASSERT_TRUE(PumpUntil([&] { return client->IsLoggedIn(); }));
    // Replies may come in any order: each is kept by its slot.
    std::map<int, AdSourceType> sources;
    // The type is captured by value, because the loop variable has moved on by the time a reply
    // arrives.
    for (int type : {4, 5}) VarkelAds::GetAdSource(type, [&sources, type](AdSourceType s) { sources[type] = s; });
    ASSERT_TRUE(PumpUntil([&] { return sources.size() == 2; }));
    EXPECT_EQ(sources[4], AdSourceType::InHouse);
    EXPECT_EQ(sources[5], AdSourceType::OutHouse);
    // The fault stays on to the end of the test, so the settings reply further down is unreadable
    // too.
    backend.Faults().SetUndecodableBody(true);
    std::optional<AdSourceType> unreadable;
    VarkelAds::GetAdSource(4, [&](AdSourceType s) { unreadable = s; });
    ASSERT_TRUE(PumpUntil([&] { return unreadable.has_value(); }));
    // The catalog has slot 4 as in-house, so OutHouse can only be the fallback for a reply that
    // could not be read.
    EXPECT_EQ(*unreadable, AdSourceType::OutHouse);
    // A settings reply the handler cannot use: called again with the defaults.
    std::vector<int> limits;
    // The calls are collected in a list, so a call with other values before the defaults would
    // show up as an extra entry.
    VarkelAds::GetConfig([&](const AdsConfig& c) { limits.push_back(c.fileLimitCount); });
    ASSERT_TRUE(PumpUntil([&] { return !limits.empty(); }));
    EXPECT_EQ(limits, std::vector<int>{60});
}

}  // namespace
}  // namespace jambry::sdktest
