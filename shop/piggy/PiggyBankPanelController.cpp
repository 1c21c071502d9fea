/*
 * Shows the current pig and turns a completed purchase into rubies. Start registers the popup,
 * fills its texts and starts Countdown, which keeps the saved time moving while the popup is open.
 * A purchase runs from the store button to OnClickBuy, then BreakPig, which changes and saves the
 * data, then Payout, which animates and closes. GrantOrphan reaches the same BreakPig with no
 * popup at all, so the grant must not depend on any popup state.
 */
#include "shop/piggy/PiggyBankPanelController.h"

#include "core/AudioController.h"
#include "core/DataController.h"
#include "core/LevelDataController.h"
#include "core/PopupLinks.h"
#include "core/ServiceLinks.h"
#include "core/UIController.h"
#include "engine/Animator.h"
#include "engine/Log.h"
#include "engine/SkeletonAnimation.h"
#include "engine/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiBuild.h"
#include "core/dialogs/DialogBuild.h"
#include "shop/offers/OfferLinks.h"
#include "shop/packs/CookingIAPButton.h"
#include "shop/piggy/PiggyBankBtnController.h"

#include <cmath>
#include <cstdio>
#include <limits>
#include <sstream>

namespace jambry {

namespace {

void ShowIfSet(const engine::Ref<engine::GameObject>& obj, bool on) {
    if (auto* o = obj.get()) o->SetActive(on);
}

void SetText(const engine::Ref<engine::Text>& t, const std::string& s) {
    if (auto* x = t.get()) x->text = s;
}

// A float in its shortest default text form ("60", "132", "9000").
std::string FloatText(float v) {
    std::ostringstream out;
    // The classic locale keeps digit grouping out, so 9000 does not become 9,000 on some systems.
    out.imbue(std::locale::classic());
    out << v;
    return out.str();
}
}  // namespace

// GrantOrphan recognises piggy products by this same text without the number, so the two strings
// must change together.
std::string PiggyBankPanelController::ProductId(int pbLevel) {
    return "com.brenmo.game.cooking.quorvo.jambry.piggybank" + std::to_string(pbLevel);
}

// The order matters. The pig's content is read before it is zeroed, and the save comes before the
// hub button is refreshed, so the grant is stored even when no hub exists. A failed save is
// logged, while the new values stay in memory and the rubies are still reported as paid.
int PiggyBankPanelController::BreakPig(DataController& data) {
    const int total = data.PbRuby();
    // Added in 64 bits because the sum can pass the int range: 2147483000 + 9000 is cut to
    // 2147483647 and does not wrap to a negative balance. The logs and the return value keep the
    // full 9000.
    const long long ruby = static_cast<long long>(data.Ruby()) + total;
    data.SetRuby(static_cast<int>(std::min<long long>(ruby, std::numeric_limits<int>::max())));
    if (PopupLinks::logResourceEarn) PopupLinks::logResourceEarn(data.GetMaxPassedLevelToInt(), "ruby", "piggy_bank", total);
    // A duration of 0 together with the flag is what SetupData takes as the sign to start a new
    // cycle, so both must be set before it is called below. With no hub button alive, the cycle
    // starts at the next SetupData.
    data.SetPbTimeDuration(0);
    data.isFirstOpenPB = true;
    data.SetPbRuby(0);
    data.SetPbLevel(data.PbLevel() + 1);
    if (!data.SaveData()) engine::Log::Error("Piggy bank: the broken pig ({} rubies) was not saved", total);
    if (auto* btn = PiggyBankBtnController::Instance.get()) btn->SetupData();
    if (PopupLinks::logEventEarn) PopupLinks::logEventEarn(total, "ruby", "buy_IAP");
    OfferLinks::LogEventPiggy(total);
    return total;
}

void PiggyBankPanelController::Start() {
    if (auto* a = backgroundAnim.get()) a->Play("Appear", -1, 0.0f);
    if (auto* ui = UIController::Instance()) {
        ui->SetUIPiggybankPanel(this);
        Pushed(UIType::PiggybankPanel);
    }
    auto* dc = Data();
    if (!dc) return;
    const float capacity = static_cast<float>(dc->CurrentPbStorage());
    const float fill = static_cast<float>(dc->PbRuby()) / capacity;
    SetText(rubyStorageText, std::to_string(dc->PbRuby()));
    SetText(rubyFullStorageText, std::to_string(dc->PbRuby()));
    // The bar is resized, not filled: a pig at 0.6 gives 0.6 * 546 = 327.6 in width.
    if (auto* bar = storageProgress.get())
        if (auto* rt = bar->GetComponent<engine::RectTransform>()) rt->sizeDelta = {fill * BarWidth, 42};
    if (auto* b = buyBtn.get()) b->interactable = fill >= BuyShare;
    const double now = PiggyBankBtnController::NowLocal();
    // The same duration and stamp pair that the hub button updates. Since both sides move the
    // stamp when they subtract, no second is taken off twice, whichever runs first.
    dc->SetPbTimeDuration(dc->PbTimeDuration() - static_cast<int>(std::trunc(now - dc->PbTimeStamp())));
    dc->SetPbTimeStamp(now);
    StartRoutine(Countdown());
    // The lowest count that can be bought: a capacity of 220 shows 132.
    SetText(minRuby, FloatText(capacity * BuyShare));
    SetText(maxRuby, std::to_string(dc->CurrentPbStorage()));
    // One of the two views is shown, never both. The bar, its marks and the buy button belong to
    // the frame and appear with either.
    ShowIfSet(backGround, !dc->IsFullPB());
    ShowIfSet(fullPiggyPanel, dc->IsFullPB());
}

engine::Routine PiggyBankPanelController::Countdown() {
    for (;;) {
        auto* dc = Data();
        if (!dc || dc->PbTimeDuration() <= 0) co_return;
        const double now = PiggyBankBtnController::NowLocal();
        // The clock difference is subtracted, not a fixed 1 per pass, so a pass that comes five
        // seconds late takes off 5.
        dc->SetPbTimeDuration(dc->PbTimeDuration() - static_cast<int>(std::trunc(now - dc->PbTimeStamp())));
        dc->SetPbTimeStamp(now);
        ShowTimes();
        co_await engine::WaitForSeconds(1.0f);
    }
}

void PiggyBankPanelController::ShowTimes() {
    auto* dc = Data();
    if (!dc) return;
    const float s = static_cast<float>(dc->PbTimeDuration());
    char buf[32];
    std::snprintf(buf, sizeof buf, "%02d:%02d:%02d", DataController::GetHours(s), DataController::GetMinutes(s),
                  DataController::GetSeconds(s));
    // Both labels are written, so the time is right whichever view is visible.
    SetText(timeLeftText, buf);
    SetText(timeleftFullText, buf);
}

bool PiggyBankPanelController::GrantOrphan(const std::string& productId, DataController& data) {
    const std::string prefix = "com.brenmo.game.cooking.quorvo.jambry.piggybank";
    // A match at position 0 is a test for the start of the id. Any other product returns false
    // with the data untouched, so the caller can offer it elsewhere.
    if (productId.rfind(prefix, 0) != 0) return false;
    engine::Log::Info("Piggy bank: {} completed without its popup; the pig is broken", productId);
    BreakPig(data);
    return true;
}

void PiggyBankPanelController::OnClickBuy() {
    auto* dc = Data();
    if (!dc) return;
    // The store can report completion more than once for one popup. Each report is granted, but
    // the views and the animation belong to the first.
    if (paid_) {
        BreakPig(*dc);  // paid a second time: granted all the same, shown once
        return;
    }
    paid_ = true;
    ShowIfSet(backGround, false);
    ShowIfSet(fullPiggyPanel, false);
    ShowIfSet(rewardLayer, true);
    // Granted before the closing check, so a popup that is already on its way out still pays and
    // only the animation is dropped.
    const int total = BreakPig(*dc);
    if (closing()) return;  // closed by the back key while the store worked: nothing left to show
    auto* buy = buyBtn.get();
    // The hold is passed by value and so lives in the coroutine until Payout ends; kept as a local
    // here, it would be released as soon as this handler returned. Without a buy button an empty
    // hold is passed.
    StartRoutine(Payout(total, buy ? buy->HoldPress() : engine::Button::Hold{}));
}

// Display only: the grant is in the save already.
engine::Routine PiggyBankPanelController::Payout(int total, [[maybe_unused]] engine::Button::Hold hold) {
    if (auto* pig = pigAnimator.get()) pig->state().SetAnimation(0, "jumpin", false);
    co_await engine::WaitForSeconds(1.5f);
    if (auto* pig = pigAnimator.get()) pig->state().SetAnimation(0, "break", false);
    if (auto* audio = AudioController::instance(); audio && !breakPig.empty()) audio->PlaySfx(breakPig);
    co_await engine::WaitForSeconds(3.0f);
    // The gem effect starts from the popup's position, so it must come before the close that
    // destroys the popup, 4.5 seconds after the payout began.
    if (PopupLinks::increaseGem) PopupLinks::increaseGem(transform().position(), total);
    BeginClose(HideSteps{.delay = 0, .destroy = true});
}

void PiggyBankPanelController::OnHide() {
    if (auto* a = backgroundAnim.get()) a->Play("Disappear", -1, 0.0f);
    // ForceOpen is copied because the step after closing may run when the popup is already
    // destroyed. The menu panel follows only if the popup was not forced open and a last passed
    // level is set.
    const bool force = ForceOpen;
    BeginClose(HideSteps{.delay = 0.2f, .destroy = true, .after = [force] {
                             auto* levels = LevelDataController::instance.get();
                             if (!force && levels && levels->lastestPassedLevel) OfferLinks::DisplayMenuPanel();
                         }});
}

void PiggyBankPanelController::OnClickInforBtn() { ShowIfSet(inforLayer, true); }
void PiggyBankPanelController::OnHideInforLayer() { ShowIfSet(inforLayer, false); }

void PiggyBankPanelController::BTN_LogAdjust() {
    if (ServiceLinks::adjustLogLevel) ServiceLinks::adjustLogLevel("t6ngv4");
}

engine::Template PiggyBankPanelController::Template(int pbLevel) {
    // The level is captured by value, because the template may run after this call has returned.
    // It settles the product on sale and the root's name; the layout is the same for each level.
    return [pbLevel](engine::GameObject* parent) {
        using B = DialogBuild;
        auto* root = B::Root(parent, "PiggyBankPanel" + std::to_string(pbLevel));
        auto* panel = root->AddComponent<PiggyBankPanelController>();
        panel->backgroundAnim = root->GetComponent<engine::Animator>();
        auto* frame = B::Frame(root, {900, 1240});
        B::Title(frame, {900, 1240}, B::Loc("piggy_title"));
        auto* pig = engine::UiBuild::AddImage(frame, "Pig", "piggy_bank", {0, 280}, {420, 380});
        pig->raycastTarget = false;
        panel->pigAnimator = pig->gameObject()->AddComponent<engine::SkeletonAnimation>("piggy_bank");

        // Filling: the bar with its 60 % and full marks and the time left in the cycle.
        auto* bg = engine::GameObject::Create("BackGround", frame);
        panel->backGround = bg;
        B::Label(bg, "Text", B::Loc("piggy_text"), {0, 20}, {800, 100}, 36);
        // Full: the same numbers on the full pig's banner.
        auto* full = engine::GameObject::Create("FullPiggyPanel", frame);
        panel->fullPiggyPanel = full;
        B::Label(full, "Text", B::Loc("piggy_full_text"), {0, 20}, {800, 100}, 36);
        panel->rubyFullStorageText = B::Label(full, "Rubies", "", {0, -60}, {400, 70}, 48);
        panel->timeleftFullText = B::Label(full, "TimeLeft", "", {0, -370}, {400, 60}, 36);

        auto* barBack = engine::UiBuild::AddImage(frame, "Bar", "bar_back", {0, -140}, {560, 56});
        barBack->raycastTarget = false;
        auto* bar = engine::UiBuild::AddImage(barBack->gameObject(), "Fill", "bar_yellow", {0, 0}, {0, 42});
        bar->raycastTarget = false;
        // Placed from the left edge, so a wider bar grows to the right only. The inset of 7 on
        // both sides of the 560 background leaves 546, which is BarWidth; change these numbers
        // together.
        engine::RectTransform::Place(bar->gameObject(), {0, 0.5f}, {0, 0.5f}, {7, 0}, {0, 42}, {0, 0.5f});
        panel->storageProgress = bar;
        panel->rubyStorageText = B::Label(bg, "Rubies", "", {0, -60}, {400, 70}, 48);
        panel->minRuby = B::Label(frame, "MinRuby", "", {-110, -200}, {200, 50}, 30);
        panel->maxRuby = B::Label(frame, "MaxRuby", "", {260, -200}, {200, 50}, 30);
        panel->timeLeftText = B::Label(bg, "TimeLeft", "", {0, -370}, {400, 60}, 36);

        auto* buy = engine::UiBuild::AddButton(frame, "BuyBtn", "btn_green", {0, -280}, {420, 130}, B::Loc("piggy_buy"));
        panel->buyBtn = buy;
        auto* iap = buy->gameObject()->AddComponent<CookingIAPButton>();
        iap->productId = ProductId(pbLevel);
        // Despite its name, OnClickBuy is bound to the completed purchase and not to the tap.
        // Binding it to the button's click would pay out before the store has answered.
        iap->onPurchaseComplete.AddListener(B::Call(panel, &PiggyBankPanelController::OnClickBuy));
        auto* reward = engine::GameObject::Create("RewardLayer", frame);
        panel->rewardLayer = reward;
        B::Label(reward, "Text", B::Loc("piggy_reward"), {0, 20}, {800, 100}, 44);
        // Hidden until OnClickBuy swaps it in for the filling and full views.
        reward->SetActive(false);

        auto* info = engine::UiBuild::AddImage(frame, "InforLayer", "popup_frame", {0, 0}, {820, 600});
        B::Label(info->gameObject(), "Text",
                 B::Loc("piggy_info"),
                 {0, 40}, {740, 360}, 36);
        B::Button(info->gameObject(), "OkBtn", "btn_green", {0, -210}, {300, 110}, B::Loc("message_ok"),
                  B::Call(panel, &PiggyBankPanelController::OnHideInforLayer));
        panel->inforLayer = info->gameObject();
        info->gameObject()->SetActive(false);
        B::Button(frame, "InfoBtn", "btn_info", {-380, 540}, {90, 90}, "", B::Call(panel, &PiggyBankPanelController::OnClickInforBtn));
        B::Button(frame, "CloseBtn", "btn_close", {390, 560}, {90, 90}, "", B::Call(panel, &PiggyBankPanelController::OnHide));
        return root;
    };
}

}  // namespace jambry
