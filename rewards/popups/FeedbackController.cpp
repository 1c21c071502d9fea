/*
 * Builds the feedback popup and runs it from opening to closing. Template makes the objects and
 * wires the buttons, Spawn makes a copy, and OnEnable enters it once with UIController. Sending
 * and closing both set closing_ first and leave the UI stack; sending then destroys the popup at
 * once, while closing lets the disappear animation run.
 */
#include "rewards/popups/FeedbackController.h"

#include "core/AudioController.h"
#include "core/DataController.h"
#include "core/UIController.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiBuild.h"
#include "platform/Device.h"
#include "platform/Services.h"
#include "platform/UriEscape.h"
#include "rewards/RewardPopupBuild.h"

namespace jambry {

// Falls back to the built-in template when self_ was not set.
FeedbackController* FeedbackController::Spawn(engine::GameObject* parent) {
    auto* obj = engine::Instantiate(self_ ? self_ : Template(), parent);
    return obj ? obj->GetComponent<FeedbackController>() : nullptr;
}

void FeedbackController::OnEnable() {
    closing_ = false;
    if (auto* audio = AudioController::instance(); audio && !popUpClip.empty()) audio->PlaySfx(popUpClip);
    ShowWithAppear();
    // Enabling again adds no second entry; if there was no UIController the first time, the next
    // enabling tries again.
    if (!registered_)
        if (auto* ui = UIController::Instance()) {
            ui->SetUIFeedback(this);
            registered_ = true;
        }
}

// SUBJECT and BODY are already percent-encoded and go in as they are: escaping them again would
// turn %20 into %2520. Without a DataController the subject ends after "id_".
std::string FeedbackController::MailLink() const {
    auto* dc = DataController::Instance.get();
    const std::string userId = dc ? dc->gameData.userID : std::string();
    return "mailto:" + platform::UriEscape::Escape(EMAIL_ADDRESS) + "?subject=" + SUBJECT + platform::UriEscape::Escape(userId) + "&body=" + BODY;
}

void FeedbackController::OnClickSendEmail() {
    // A second tap, or a tap during the closing animation, opens no mail.
    if (closing_) return;
    closing_ = true;
    platform::Services::device().OpenLink(MailLink());
    LeaveStack();
    engine::Destroy(gameObject());
}

void FeedbackController::LeaveStack() {
    if (!registered_) return;
    registered_ = false;
    if (auto* ui = UIController::Instance()) ui->RemoveEntry(UIType::FeedBackPanel);
}

void FeedbackController::OnHide() {
    if (closing_) return;
    closing_ = true;
    LeaveStack();
    HideAfterDisappear({.delay = 0.2f, .destroy = true});
}

engine::Template FeedbackController::Template() {
    return [](engine::GameObject* parent) {
        using B = RewardPopupBuild;
        auto* root = B::Root(parent, "FeedbackPanel");
        auto* panel = root->AddComponent<FeedbackController>();
        // Template() only returns the builder without running it, so this call does not recurse.
        panel->self_ = Template();
        auto* frame = B::Frame(root, {820, 720}, B::Loc("feedback_title", "Tell us more"));
        engine::UiBuild::AddImage(frame, "Mail", "feedback_mail", {0, 100}, {220, 160})->raycastTarget = false;
        B::Label(frame, "Text", B::Loc("feedback_text", "What can we do better? Send us a mail."), {0, -60}, {700, 120}, 40);
        B::Button(frame, "SendBtn", "btn_green", {0, -220}, {380, 120}, B::Loc("feedback_send", "Write to us"),
                  B::Call(panel, &FeedbackController::OnClickSendEmail));
        B::Button(frame, "CloseBtn", "btn_close", {360, 310}, {100, 100}, "", B::Call(panel, &FeedbackController::OnClickClose));
        return root;
    };
}

}  // namespace jambry
