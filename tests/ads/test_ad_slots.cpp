// The ad-slot policy: quotas and cool-downs across the counting window, the merge of saved counters
// with the class rules by slot name, and the counter file.
#include "ads/slots/AdsDataCollection.h"
#include "engine/Files.h"
#include "engine/Json.h"
#include "engine/Nrbf.h"
#include "tests/ads/AdsFixture.h"

#include <gtest/gtest.h>

namespace {

using namespace jambry;
using adstest::AdsTest;

AdsSetting Rule(const std::string& name, int quota, int cooldown) { return AdsSetting{name, quota, cooldown}; }

TEST(AdSlots, QuotaAndCooldownAcrossTheCountingWindow) {
    const std::vector<AdsSetting> rules{Rule("x", 2, 100), Rule("dup", 1, 10), Rule("dup", 3, 50)};
    AdsDataCollection c(rules);
    const double t0 = 1e6;
    struct Step {
        const char* slot;
        double at;      // seconds after t0
        bool view;      // record a view at this time (after the query)
        bool expected;  // CanShowAds at this time
    };
    const Step steps[] = {
        {"x", 0, true, true},             // a fresh slot may show
        {"x", 100, false, false},         // exactly the cool-down: still refused
        {"x", 100.5, true, true},         // just past it: allowed, second view
        {"x", 300, false, false},         // quota of 2 used up
        {"x", 100.5 + 64800, false, false},  // exactly 18 h after the last view: not cleared yet
        {"x", 100.5 + 64800.5, false, true},  // a moment later the count clears
        {"dup", 0, true, true},           // the later rule of a name rules: quota 3, cool-down 50
        {"dup", 51, true, true},
        {"dup", 102, true, true},
        {"dup", 200, false, false},
        {"zz", 0, true, true},            // no counter: a fresh "default" counter, never kept
        {"zz", 1, false, true},
    };
    for (const auto& s : steps) {
        SCOPED_TRACE(std::string(s.slot) + " at +" + std::to_string(s.at));
        EXPECT_EQ(c.CanShowAds(s.slot, rules, t0 + s.at), s.expected);
        if (s.view) c.OnWatchAdsCompleted(s.slot, t0 + s.at);
    }
    EXPECT_EQ(c.adsCollection.size(), 3u);

    // A clock set back before the last view refuses until stamp + cool-down passes again.
    AdsDataCollection back(rules);
    back.OnWatchAdsCompleted("x", t0);
    EXPECT_FALSE(back.CanShowAds("x", rules, t0 - 5000));
    EXPECT_EQ(back.GetAdsDataByName("x")->adsCount, 1);
    // Minutes left, at least 1.
    EXPECT_EQ(back.GetAdsCooldown("x", {Rule("x", 2, 1800)}, t0 + 60), 29);
    EXPECT_EQ(back.GetAdsCooldown("x", {Rule("x", 2, 1800)}, t0 + 5000), 1);
}

TEST(AdSlots, CountersAreMergedWithTheRulesByName) {
    AdsDataCollection saved;
    auto counter = [](const char* name, int count, double stamp) {
        AdsData d(name);
        d.adsCount = count;
        d.adsTimeStamp = stamp;
        return d;
    };
    saved.adsCollection = {counter("b", 2, 5.0), counter("stale", 1, 1.0), counter("b", 3, 7.0)};
    // Fewer rules than saved counters: the merge still happens, so every rule's slot is limited.
    saved.UpdateAdsCollection({Rule("a", 1, 10), Rule("b", 4, 10)});
    ASSERT_EQ(saved.adsCollection.size(), 2u);
    EXPECT_EQ(saved.adsCollection[0].adsName, "a");
    EXPECT_EQ(saved.adsCollection[0].adsCount, 0);
    EXPECT_EQ(saved.adsCollection[1].adsName, "b");  // the later saved duplicate fills the entry
    EXPECT_EQ(saved.adsCollection[1].adsCount, 3);
    EXPECT_DOUBLE_EQ(saved.adsCollection[1].adsTimeStamp, 7.0);
    EXPECT_EQ(saved.GetAdsDataByName("stale"), nullptr);
}

TEST_F(AdsTest, CounterFileIsOneJsonStringWrittenWholeAndABadOneIsKeptAside) {
    StartAds(false);
    const auto path = data.path() / AdsController::kDataFile;
    ads->adsSettings = {Rule("reward_panel", 3, 60)};
    ads->adsDataCollection.UpdateAdsCollection(ads->adsSettings);
    ads->OnWatchAdsCompleted("reward_panel");
    auto text = engine::Nrbf::Read(*engine::Files::ReadAll(path));
    ASSERT_TRUE(text);
    EXPECT_EQ(text->rfind(R"({"adsCollection":[{"adsName":"reward_panel","adsCount":1,"adsTimeStamp":)", 0), 0u) << *text;

    // Bytes after the stream's end record (an older, longer file) are ignored.
    engine::Files::WriteAtomic(path, *engine::Files::ReadAll(path) + std::string(40, 'z'));
    ads->LoadAdsData();
    ASSERT_NE(ads->adsDataCollection.GetAdsDataByName("reward_panel"), nullptr);
    EXPECT_EQ(ads->adsDataCollection.GetAdsDataByName("reward_panel")->adsCount, 1);

    // An unreadable file is moved aside and the counters start afresh (and are written).
    engine::Files::WriteAtomic(path, "not a stream");
    ads->LoadAdsData();
    EXPECT_TRUE(engine::Files::Exists(data.path() / "ads_data.dat.bad"));
    EXPECT_EQ(ads->adsDataCollection.GetAdsDataByName("reward_panel")->adsCount, 0);
    EXPECT_TRUE(engine::Nrbf::Read(*engine::Files::ReadAll(path)).has_value());
}

TEST_F(AdsTest, InitAdsTakesTheClassRulesAndKeepsThemWhenTheClassHasNone) {
    StartAds(false);
    ads->adsSettings = {Rule("scene_rule", 1, 1)};
    classify->playerClassifyData.adsSettingsCollection.clear();  // short remote rules
    ads->InitAds();
    ASSERT_EQ(ads->adsSettings.size(), 1u);
    EXPECT_EQ(ads->adsSettings[0].adsName, "scene_rule");
    AdsSettings rules;
    rules.adsSettings = {Rule("quest", 2, 30)};
    classify->playerClassifyData.adsSettingsCollection.assign(5, rules);
    ads->InitAds();
    ASSERT_EQ(ads->adsDataCollection.adsCollection.size(), 1u);
    EXPECT_EQ(ads->adsDataCollection.adsCollection[0].adsName, "quest");
    EXPECT_EQ(ads->GetAdsSettingByName("quest").adsQuota, 2);
    EXPECT_EQ(ads->GetAdsSettingByName("missing").adsCooldown, 1800);
}

TEST_F(AdsTest, SecondPolicyDestroysItselfAndTheFirstKeepsItsCounters) {
    StartAds(false);
    ads->adsSettings = {Rule("x", 5, 0)};
    ads->adsDataCollection.UpdateAdsCollection(ads->adsSettings);
    ads->OnWatchAdsCompleted("x");
    auto* second = engine::GameObject::Create("AdsController2")->AddComponent<AdsController>();
    (void)second;
    Frames(2);
    EXPECT_EQ(AdsController::Instance(), ads);
    EXPECT_EQ(ads->adsDataCollection.GetAdsDataByName("x")->adsCount, 1);
}

}  // namespace
