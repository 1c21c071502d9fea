#pragma once
// The outside consent service: it knows whether the player must still answer the advertising
// consent form, shows that form and says whether ads may be requested. Its callbacks run on the
// main thread.
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace jambry {

// What a consent-information update is asked with.
struct ConsentRequest {
    bool tagUnderAgeOfConsent = false;
    // Debug settings: the player is treated as inside the European Economic Area, on these devices.
    bool debug = false;
    bool debugGeographyEea = false;
    std::vector<std::string> testDeviceIds;
};

class IConsentService {
public:
    // An error text, or none.
    using Done = std::function<void(const std::optional<std::string>& error)>;

    virtual ~IConsentService() = default;
    virtual void RequestConsentInfoUpdate(const ConsentRequest& request, Done done) = 0;
    // Shows the form when the player's situation requires it; done runs when it is dismissed, or
    // at once when no form is required.
    virtual void LoadAndShowConsentFormIfRequired(Done done) = 0;
    virtual bool CanRequestAds() const = 0;
};

}  // namespace jambry
