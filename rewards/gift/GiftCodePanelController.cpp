/*
 * Lets the player redeem a gift code: the typed code goes to redeemGiftCode, and the answer either
 * opens the reward popup or shows a message. Answers may come late, twice or not at all, so each
 * request has a number and waiting_ holds the one still open, or 0. Success, failure and the
 * timeout each clear waiting_ before acting, so a request has one outcome. Failures are counted,
 * and the popup closes itself after too many.
 */
#include "rewards/gift/GiftCodePanelController.h"

#include "core/RewardPanelController.h"
#include "core/UIController.h"
#include "engine/Log.h"
#include "engine/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiBuild.h"
#include "platform/Device.h"
#include "platform/Services.h"
#include "rewards/RewardPopupBuild.h"
#include "rewards/gift/GiftPack.h"

namespace jambry {

namespace {

void Show(const engine::Ref<engine::GameObject>& obj, bool on) {
    if (auto* o = obj.get()) o->SetActive(on);
}

}  // namespace

// Cuts blanks at both ends and keeps those inside. For a space, AB and a newline, first is 1 and
// the last non-blank is 2, so 2 - 1 + 1 = 2 characters remain. A code of nothing but blanks gives
// an empty string.
std::string GiftCodePanelController::Trim(const std::string& code) {
    const char* blanks = " \t\r\n\v\f";
    const auto first = code.find_first_not_of(blanks);
    if (first == std::string::npos) return {};
    return code.substr(first, code.find_last_not_of(blanks) - first + 1);
}

void GiftCodePanelController::Awake() {
    // Its own entry on the back stack, so the stack matches the open popups and the back key
    // closes it.
    if (auto* ui = UIController::Instance()) {
        ui->SetUIGiftCode(this);
        // Remembered so that OnHide takes an entry off the back stack only if one was put there.
        pushed_ = true;
    }
    ShowWithAppear();
}

void GiftCodePanelController::OnClickClaim() {
    if (waiting_ || closing_) return;
    // Being offline, a code that is too long and a missing service all go through OnCheckFail and
    // count as failures. An empty code is ignored without a message and isn't counted.
    if (!platform::Services::device().isReachable()) {
        OnCheckFail("No internet");
        return;
    }
    const std::string code = Trim(giftCodeIf ? giftCodeIf->text() : std::string());
    if (code.empty()) return;
    if (engine::InputField::Length(code) > MaxCodeLength) {
        OnCheckFail(RewardPopupBuild::Loc("gift_code_too_long", "This code is too long."));
        return;
    }
    if (!redeemGiftCode) {
        OnCheckFail(RewardPopupBuild::Loc("gift_code_no_service", "Gift codes can't be checked right now."));
        return;
    }
    Show(processingLayer, true);
    // Counting up first makes the first request 1, which keeps 0 free to mean that nothing is
    // awaited. The number has to be set before redeemGiftCode runs, as an answer given during that
    // call would otherwise be dropped.
    const int request = waiting_ = ++requests_;
    StartRoutine(TimeOut(request));
    engine::Ref<GiftCodePanelController> self(this);
    // Only the first answer to the request being waited for counts.
    auto answered = [self, request]() -> GiftCodePanelController* {
        auto* p = self.get();
        // If request 1 timed out and request 2 is open, a late answer to 1 finds 2 here and is
        // dropped. After the first answer waiting_ is 0, so a second one is dropped too.
        if (!p || p->waiting_ != request) return nullptr;
        p->waiting_ = 0;
        return p;
    };
    redeemGiftCode(
        code,
        [answered](const std::string& gift) {
            if (auto* p = answered()) p->OnCheckSuccess(gift);
        },
        [answered](const std::string& message) {
            if (auto* p = answered()) p->OnCheckFail(message);
        });
}

engine::Routine GiftCodePanelController::TimeOut(int request) {
    co_await engine::WaitForSecondsRealtime(TimeoutSeconds);
    // The routine isn't stopped when an answer comes, so it checks that its own request is still
    // the open one.
    if (waiting_ != request) co_return;
    waiting_ = 0;
    engine::Log::Warning("Gift code: no answer in {} s", TimeoutSeconds);
    OnCheckFail("Server error!");
}

void GiftCodePanelController::OnCheckSuccess(const std::string& giftPack) {
    std::string why;
    auto gift = GiftPack::Read(giftPack, &why);
    if (!gift) {
        engine::Log::Warning("Gift code: the gift is refused ({})", why);
        OnCheckFail(RewardPopupBuild::Loc("gift_code_bad_gift", "This gift could not be opened."));
        return;
    }
    // Looked up before this popup hides, so that a failure can still be shown on it.
    auto* reward = engine::FindObjectOfType<RewardPanelController>(true);
    if (!reward) {
        engine::Log::Error("Gift code: no reward popup in the scene");
        OnCheckFail(RewardPopupBuild::Loc("gift_code_bad_gift", "This gift could not be opened."));
        return;
    }
    Show(processingLayer, false);
    // This popup gives up its place on the back stack before the reward popup opens. The object
    // itself lives on through the disappear delay, so the call after it still runs on a live
    // popup.
    OnHide();
    reward->Init(gift->GoldAmount, gift->RubyAmount, gift->UnlimitedEnergyTime, gift->ItemId, gift->ItemAmount, false, "",
                 nullptr);
}

void GiftCodePanelController::OnCheckFail(const std::string& log) {
    ++checkCount;
    Show(processingLayer, false);
    if (auto* t = logTxt.get()) t->text = log;
    // With the close button hidden, the player leaves the message through its OK button, where the
    // failure count is checked.
    Show(closeBtn, false);
    Show(failLayer, true);
}

void GiftCodePanelController::OnClickCloseFailLayer() {
    // The limit is tested here and not in OnCheckFail, so the last message can be read before the
    // popup closes.
    if (checkCount >= MaxFailures) {
        OnHide();
        return;
    }
    Show(closeBtn, true);
    Show(failLayer, false);
}

void GiftCodePanelController::OnHide() {
    if (closing_) return;
    // Set before anything else, so that a second close, or one coming back from the back stack,
    // returns at once.
    closing_ = true;
    waiting_ = 0;  // a late answer finds the popup closing and does nothing
    // Its own entry is removed by type, wherever it stands; the plain pop is the fallback when
    // RemoveEntry reports false.
    if (pushed_)
        if (auto* ui = UIController::Instance(); ui && !ui->RemoveEntry(UIType::GiftCodePanel)) ui->PopUiOutStack();
    pushed_ = false;
    HideAfterDisappear({.delay = 0.4f, .destroy = true});
}

engine::Template GiftCodePanelController::Template() {
    return [](engine::GameObject* parent) {
        using B = RewardPopupBuild;
        auto* root = B::Root(parent, "GiftCodePanel");
        auto* panel = root->AddComponent<GiftCodePanelController>();
        auto* frame = B::Frame(root, {880, 820}, B::Loc("gift_code_title", "Gift code"));
        engine::UiBuild::AddImage(frame, "Gift", "gift_box", {0, 170}, {180, 180})->raycastTarget = false;

        auto* enter = engine::GameObject::Create("EnterCodeLayer", frame);
        engine::RectTransform::Place(enter, {0, -100}, {800, 400});
        panel->enterCodeLayer = enter;
        auto* box = engine::UiBuild::AddImage(enter, "CodeInput", "gift_input_frame", {0, 60}, {700, 120});
        auto* field = box->gameObject()->AddComponent<engine::InputField>();
        // The same limit that OnClickClaim checks again after trimming.
        field->characterLimit = MaxCodeLength;
        field->textComponent = B::Label(box->gameObject(), "Text", "", {0, 0}, {660, 100}, 44);
        field->placeholder = B::Label(box->gameObject(), "Placeholder", B::Loc("gift_code_placeholder", "Tap to type your code"),
                                      {0, 0}, {660, 100}, 38);
        field->placeholder->color = {0.55f, 0.5f, 0.45f, 1};
        panel->giftCodeIf = field;
        B::Button(enter, "ClaimBtn", "btn_green", {0, -110}, {360, 120}, B::Loc("gift_code_redeem", "Redeem"),
                  B::Call(panel, &GiftCodePanelController::OnClickClaim));

        // Made after the entry layer and as large as the frame, so it covers the redeem button
        // while a request is open.
        auto* processing = engine::GameObject::Create("ProcessingLayer", frame);
        engine::RectTransform::Place(processing, {0, 0}, {880, 820});
        engine::UiBuild::AddImage(processing, "Shade", "popup_shade", {0, 0}, {880, 820});
        B::Label(processing, "Text", B::Loc("gift_code_checking", "Checking your code..."), {0, -100}, {760, 100}, 44);
        processing->SetActive(false);
        panel->processingLayer = processing;

        // Also above the entry layer. Its back spans y from -340 to 220, which hides the redeem
        // button centred at -100 - 110 = -210.
        auto* fail = engine::GameObject::Create("FailLayer", frame);
        engine::RectTransform::Place(fail, {0, 0}, {880, 820});
        engine::UiBuild::AddImage(fail, "Back", "popup_frame", {0, -60}, {820, 560});
        panel->logTxt = B::Label(fail, "LogTxt", "", {0, 0}, {740, 200}, 42);
        B::Button(fail, "OkBtn", "btn_green", {0, -220}, {300, 110}, B::Loc("gift_code_ok", "OK"),
                  B::Call(panel, &GiftCodePanelController::OnClickCloseFailLayer));
        fail->SetActive(false);
        panel->failLayer = fail;

        // Created last, so it stays above the processing layer and the player can close the popup
        // while waiting. OnHide then clears the open request.
        panel->closeBtn = B::Button(frame, "CloseBtn", "btn_close", {390, 360}, {100, 100}, "",
                                    B::Call(panel, &GiftCodePanelController::OnHide))
                              ->gameObject();
        return root;
    };
}

}  // namespace jambry
