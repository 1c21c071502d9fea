// The consent flow: the settings' switch, the order of pause, form and resume, the answers of the
// window form and of the headless stand-in, and what the answer tells the services.
#include "core/ServiceLinks.h"
#include "core/account/ConsentForm.h"
#include "core/account/LocalConsentService.h"
#include "core/account/UMPManager.h"
#include "engine/Input.h"
#include "engine/GameObject.h"
#include "engine/Preferences.h"
#include "engine/Time.h"
#include "engine/ui/Button.h"
#include "platform/Analytics.h"
#include "platform/Services.h"
#include "tests/support/EngineFixture.h"

#include <map>
#include <string>

using namespace jambry;

namespace {

// Drives the consent flow from the settings' type to the stored answer, and records the user
// properties that reach analytics. The fixture installs the recorder and a UMPManager; each test
// then picks a window or headless service through Use and starts the flow with ShowUMP or InitUMP.
// With a window, taps on the form supply the answer; without one, the preset does. Answers live in
// PlayerPrefs, so a test that runs several cases has to clear them in between.
struct RecordingAnalytics : platform::IAnalytics {
    void LogEvent(std::string_view, const platform::AnalyticsParams&) override {}
    void SetUserProperty(std::string_view name, std::string_view value) override {
        (*properties)[std::string(name)] = std::string(value);
    }
    void SetUserId(std::string_view) override {}
    std::map<std::string, std::string>* properties;
};

class Consent : public testsupport::EngineTest {
protected:
    Consent() {
        engine::PlayerPrefs::Open(data.path());
        platform::Services::Reset();
        auto a = std::make_unique<RecordingAnalytics>();
        // The recorder only borrows the fixture's map, and the pointer must be set before the
        // recorder is handed over, as it has no default.
        a->properties = &properties;
        platform::Services::SetAnalytics(std::move(a));
        // The flow tests reach the manager through Instance(), so the component has to exist
        // before they run.
        engine::GameObject::Create("UMPManager")->AddComponent<UMPManager>();
        engine::Time::SetTimeScale(1);
    }
    ~Consent() override {
        UMPManager::SetService(nullptr);
        // Drops the recorder while the map it points to is still alive, since members are
        // destroyed only after this body ends.
        platform::Services::Reset();
    }
    // The returned pointer does not own the service; use it only while that service is installed.
    LocalConsentService* Use(bool window, std::optional<ConsentAnswer> preset = std::nullopt) {
        auto s = std::make_unique<LocalConsentService>(window, preset);
        auto* raw = s.get();
        UMPManager::SetService(std::move(s));
        return raw;
    }
    // A tap through the hit test, delivered in the next frame (the form freezes the game clock,
    // not the frames).
    void Tap(const char* path) {
        // A failed assertion here leaves Tap but not the calling test, which goes on to its next
        // check.
        ASSERT_TRUE(engine::Input::Tap(path)) << path;
        Frames(1);
    }
    std::map<std::string, std::string> properties;
};

TEST_F(Consent, OnlyTypeOneAsksAndOtherwiseTheTimeScaleIsUntouched) {
    for (int type : {0, 2, -1}) {
        Use(true);
        // Half speed differs from both the paused 0 and the normal 1, so a stray pause or a stray
        // resume would show.
        engine::Time::SetTimeScale(0.5f);
        UMPManager::ShowUMP(RemoteCMPData{type});
        EXPECT_EQ(ConsentForm::Current(), nullptr) << type;
        EXPECT_FLOAT_EQ(engine::Time::timeScale(), 0.5f) << type;
    }
}

TEST_F(Consent, WindowFormFreezesUntilAnsweredAndEachButtonKeepsItsAnswer) {
    struct Case {
        std::vector<const char*> taps;
        ConsentAnswer answer;
        bool ads, analytics;
    };
    // In the managed case one tap on the analytics toggle turns it on while ads stay off, so both
    // choices start switched off on that page.
    const std::vector<Case> cases = {
        {{"ConsentForm/Frame/Main/AcceptBtn"}, ConsentAnswer::Accepted, true, true},
        {{"ConsentForm/Frame/Main/DeclineBtn"}, ConsentAnswer::Declined, false, false},
        {{"ConsentForm/Frame/Main/ManageBtn", "ConsentForm/Frame/Manage/AnalyticsToggle",
          "ConsentForm/Frame/Manage/SaveBtn"},
         ConsentAnswer::Managed, false, true},
    };
    for (const auto& c : cases) {
        // Without this the answer kept by the previous case would skip the form.
        engine::PlayerPrefs::DeleteAll();
        Use(true);
        UMPManager::ShowUMP(RemoteCMPData{1});
        ASSERT_NE(ConsentForm::Current(), nullptr);
        EXPECT_FLOAT_EQ(engine::Time::timeScale(), 0.0f);
        EXPECT_FALSE(UMPManager::Service().CanRequestAds());
        for (const char* t : c.taps) Tap(t);
        Frames(1);
        EXPECT_EQ(ConsentForm::Current(), nullptr);
        EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1.0f);
        EXPECT_EQ(LocalConsentService::Kept(), c.answer);
        EXPECT_EQ(LocalConsentService::PersonalisedAds(), c.ads);
        EXPECT_EQ(properties["ads_personalised"], c.ads ? "1" : "0");
        EXPECT_EQ(properties["analytics_consent"], c.analytics ? "1" : "0");
        // True after a refusal as well: it depends on an answer having been given, while the
        // choice about personalised ads is kept apart.
        EXPECT_TRUE(UMPManager::Service().CanRequestAds());
    }
}

TEST_F(Consent, KeptAnswerSkipsTheFormButPauseAndResumeBothRun) {
    // The two flags are personalised ads and analytics, in that order.
    LocalConsentService::Keep(ConsentAnswer::Declined, false, false);
    Use(true);
    std::vector<std::string> steps;
    // The callback is passed first but runs last, after pause and resume, even though no form
    // appears between them.
    UMPManager::Instance()->InitUMP([&] { steps.push_back("callback"); }, [&] { steps.push_back("pause"); },
                                    [&] { steps.push_back("resume"); });
    EXPECT_EQ(ConsentForm::Current(), nullptr);
    EXPECT_EQ(steps, (std::vector<std::string>{"pause", "resume", "callback"}));
}

TEST_F(Consent, FailedUpdateRunsOnlyTheCallback) {
    // A failed update must not pause, as no resume follows. The callback still runs so the caller
    // can go on, and no answer is stored, so the player counts as not yet asked.
    Use(true)->failNextUpdate = true;
    std::vector<std::string> steps;
    UMPManager::Instance()->InitUMP([&] { steps.push_back("callback"); }, [&] { steps.push_back("pause"); },
                                    [&] { steps.push_back("resume"); });
    EXPECT_EQ(steps, std::vector<std::string>{"callback"});
    EXPECT_EQ(LocalConsentService::Kept(), ConsentAnswer::None);
}

TEST_F(Consent, HeadlessAnswersWithThePresetAndDeclinesWithout) {
    // The last pair has no preset and must end as a refusal, never as consent.
    for (auto [preset, expected] : {std::pair{std::optional{ConsentAnswer::Accepted}, ConsentAnswer::Accepted},
                                    std::pair{std::optional{ConsentAnswer::Declined}, ConsentAnswer::Declined},
                                    std::pair{std::optional<ConsentAnswer>{}, ConsentAnswer::Declined}}) {
        engine::PlayerPrefs::DeleteAll();
        Use(false, preset);
        UMPManager::ShowUMP(RemoteCMPData{1});
        EXPECT_EQ(ConsentForm::Current(), nullptr);
        // Checked without running a frame: the headless service has answered by the time ShowUMP
        // returns.
        EXPECT_EQ(LocalConsentService::Kept(), expected);
        EXPECT_EQ(LocalConsentService::PersonalisedAds(), expected == ConsentAnswer::Accepted);
        EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1.0f);
    }
    // An unknown word gives no answer instead of a default; passed on as a preset, that would end
    // in Declined.
    EXPECT_EQ(ParseConsentAnswer("maybe"), std::nullopt);
}

}  // namespace
