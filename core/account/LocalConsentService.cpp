/*
 * Keeps the player's advertising consent answer in the preferences and decides whether the form
 * must still be shown. An information update has to succeed first; the form step then returns at
 * once on a kept answer, takes the preset when there is no window, or opens the form. Both ways of
 * answering end in Keep, which stores the choices and passes them to analytics.
 */
#include "core/account/LocalConsentService.h"

#include "core/account/ConsentForm.h"
#include "engine/Log.h"
#include "engine/Preferences.h"
#include "platform/Analytics.h"
#include "platform/Services.h"

namespace jambry {

namespace {
constexpr const char* kStatus = "consent_status";
constexpr const char* kAds = "consent_ads_personalised";
constexpr const char* kAnalytics = "consent_analytics";
}  // namespace

LocalConsentService::LocalConsentService(bool window, std::optional<ConsentAnswer> preset)
    : window_(window), preset_(preset) {}

void LocalConsentService::RequestConsentInfoUpdate(const ConsentRequest& request, Done done) {
    if (failNextUpdate) {
        // Cleared first, so just one update fails and a retry goes through.
        failNextUpdate = false;
        done(std::string("consent information could not be updated"));
        return;
    }
    if (request.debug)
        engine::Log::Info("Consent: debug request ({} test devices, EEA {})", request.testDeviceIds.size(),
                          request.debugGeographyEea);
    updated_ = true;
    done(std::nullopt);
}

void LocalConsentService::LoadAndShowConsentFormIfRequired(Done done) {
    if (!updated_) {
        done(std::string("consent information was not updated"));
        return;
    }
    if (Kept() != ConsentAnswer::None) {
        done(std::nullopt);
        return;
    }
    if (!window_) {
        // With no preset the answer is Declined. Both permissions are given for Accepted alone;
        // any other preset stores 0 for each.
        const ConsentAnswer a = preset_.value_or(ConsentAnswer::Declined);
        const bool yes = a == ConsentAnswer::Accepted;
        Keep(a, yes, yes);
        done(std::nullopt);
        return;
    }
    ConsentForm::Open([done](ConsentAnswer a, bool ads, bool analytics) {
        Keep(a, ads, analytics);
        done(std::nullopt);
    });
}

// True for a declined answer too; PersonalisedAds tells whether the ads may be personal.
bool LocalConsentService::CanRequestAds() const { return Kept() != ConsentAnswer::None; }

void LocalConsentService::Keep(ConsentAnswer answer, bool personalisedAds, bool analytics) {
    engine::PlayerPrefs::SetInt(kStatus, static_cast<int>(answer));
    engine::PlayerPrefs::SetInt(kAds, personalisedAds ? 1 : 0);
    engine::PlayerPrefs::SetInt(kAnalytics, analytics ? 1 : 0);
    engine::PlayerPrefs::Save();
    platform::Services::analytics().SetUserProperty("ads_personalised", personalisedAds ? "1" : "0");
    platform::Services::analytics().SetUserProperty("analytics_consent", analytics ? "1" : "0");
    engine::Log::Info("Consent: answer {} (personalised ads {}, analytics {})", static_cast<int>(answer),
                      personalisedAds, analytics);
}

ConsentAnswer LocalConsentService::Kept() {
    const int v = engine::PlayerPrefs::GetInt(kStatus, 0);
    // A stored number outside 1 to 3 counts as no answer, so a 7 makes the form appear again
    // instead of being cast to a value the enum may lack.
    return v >= 1 && v <= 3 ? static_cast<ConsentAnswer>(v) : ConsentAnswer::None;
}

bool LocalConsentService::PersonalisedAds() { return engine::PlayerPrefs::GetInt(kAds, 0) == 1; }
bool LocalConsentService::AnalyticsAllowed() { return engine::PlayerPrefs::GetInt(kAnalytics, 0) == 1; }

}  // namespace jambry
