#pragma once
// The feedback popup (opened from the rate-us popup below five stars): its button opens a mail
// to the support address with the player's id in the subject.
#include "core/UIView.h"
#include "engine/GameObject.h"
#include "engine/Object.h"

#include <string>

namespace jambry {

class FeedbackController : public UIView {
public:
    static constexpr const char* SUBJECT = "Quorvo%20Jambry%20Feedback_id_";
    static constexpr const char* BODY = "Your%20feedback%20here:";
    // The support address (a setting of the build).
    std::string EMAIL_ADDRESS = "support@brenmo.games";
    std::string popUpClip = "popup";

    // A copy of this popup under parent.
    FeedbackController* Spawn(engine::GameObject* parent);
    void OnEnable() override;
    void OnClickSendEmail();
    void OnClickClose() { OnHide(); }
    void OnHide() override;

    // The mail link, every inserted value percent-encoded.
    std::string MailLink() const;
    static engine::Template Template();

private:
    void LeaveStack();
    engine::Template self_;
    bool registered_ = false;
    bool closing_ = false;
};

}  // namespace jambry
