#pragma once
// The consent service's stand-in. The answer is kept in the preferences ("consent_status", and for
// a managed answer "consent_ads_personalised" and "consent_analytics"); the form is required while
// no answer is kept. In the window the form is a ConsentForm over every scene; headless, a preset
// answer (the app's --consent) is given at once, and with none the stand-in declines.
// The answer reaches the services: analytics collection and personalised ads follow it.
#include "core/account/ConsentAnswer.h"
#include "core/account/IConsentService.h"

namespace jambry {

class LocalConsentService : public IConsentService {
public:
    // window false: headless, answered with preset.
    LocalConsentService(bool window, std::optional<ConsentAnswer> preset);

    void RequestConsentInfoUpdate(const ConsentRequest& request, Done done) override;
    void LoadAndShowConsentFormIfRequired(Done done) override;
    bool CanRequestAds() const override;

    // Keeps an answer (the form's buttons call it) and applies it.
    static void Keep(ConsentAnswer answer, bool personalisedAds, bool analytics);
    static ConsentAnswer Kept();
    static bool PersonalisedAds();
    static bool AnalyticsAllowed();

    // Tests: the next information update fails.
    bool failNextUpdate = false;

private:
    bool window_;
    std::optional<ConsentAnswer> preset_;
    bool updated_ = false;
};

}  // namespace jambry
