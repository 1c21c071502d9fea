/*
 * Draws one quest row and handles its buttons. Build creates the widgets once and wires the
 * clicks; UpdateElementDetail fills them from the quest that CurrentQuest finds by questIndex, so
 * a replaced quest appears at the next redraw. The click handlers change the quests and the
 * player's gold or rubies through the shared controllers, then redraw the row. The video
 * replacement is the one that finishes later, in RenewAfterVideo.
 */
#include "rewards/quests/QuestElementController.h"

#include "core/DataController.h"
#include "core/PopupLinks.h"
#include "engine/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiBuild.h"
#include "kitchen/LevelSeams.h"
#include "rewards/RewardsUi.h"
#include "rewards/quests/Quest.h"
#include "rewards/quests/QuestController.h"
#include "rewards/quests/QuestPanelController.h"

#include <fmt/format.h>

#include <algorithm>

namespace jambry {

void QuestElementController::Start() { UpdateElementDetail(); }

// The row keeps an index, not a quest, so the bounds are checked on each call: a short or empty
// list gives null, as does a missing controller. The pointer belongs to the controller's list, so
// fetch it again after a renewal.
Quest* QuestElementController::CurrentQuest() const {
    auto* quests = QuestController::Instance();
    if (!quests || questIndex < 0 || questIndex >= static_cast<int>(quests->activeQuests.size())) return nullptr;
    return quests->activeQuests[static_cast<std::size_t>(questIndex)];
}

void QuestElementController::UpdateElementDetail() {
    // Everything is hidden first, so each branch below has to show just the one control that fits,
    // and an empty row shows none.
    for (const auto* b : {&claimBtn, &adsRefreshBtn, &rubyRefreshBtn, &tickIcon}) RewardsUi::Show(*b, false);
    Quest* quest = CurrentQuest();
    if (!quest) {
        if (auto* t = tittle.get()) t->text = "";
        if (auto* t = description.get()) t->text = RewardsUi::Loc("quest_none", "No quest in this row today");
        if (auto* t = progressText.get()) t->text = "";
        if (auto* t = rewardText.get()) t->text = "";
        return;
    }
    if (auto* t = tittle.get()) t->text = quest->Name();
    if (auto* t = description.get()) t->text = quest->Description();
    if (auto* t = rewardText.get()) t->text = std::to_string(quest->coinReward);
    if (auto* bar = progressBar.get()) {
        // The full width is measured once, before the first resize; measuring again later would
        // take the shortened bar for the full one. With a full width of 560, a count of 3 out of 4
        // gives 420.
        if (originProgressWidth <= 0) originProgressWidth = RewardsUi::Width(bar->gameObject());
        // A quest counts on past its threshold; the bar stops at its full width.
        const float part = quest->rewardThreshold > 0
                               ? std::min(1.0f, static_cast<float>(quest->count) / static_cast<float>(quest->rewardThreshold))
                               : 1.0f;
        RewardsUi::SetWidth(bar->gameObject(), originProgressWidth * part);
    }
    // Claimed is tested before the count, because a claimed quest can still meet its threshold and
    // would otherwise get its claim button back.
    if (quest->isClaimed) {
        RewardsUi::Show(tickIcon, true);
    } else if (quest->count < quest->rewardThreshold) {
        // A row no other quest can replace offers no replacement.
        auto* quests = QuestController::Instance();
        if (quests && quests->CanRenew(questIndex)) {
            auto& canShowAds = LevelSeams::Get().canShowAds;
            // The video button needs a ready video and a canShowAds that is set and agrees for
            // this row's name; if one of these fails, the ruby button is shown instead.
            const bool video = PopupLinks::RewardVideoReady() && canShowAds && canShowAds(adsName);
            RewardsUi::Show(video ? adsRefreshBtn : rubyRefreshBtn, true);
        }
    } else {
        RewardsUi::Show(claimBtn, true);
    }
    if (auto* t = progressText.get()) t->text = quest->Progress();
}

void QuestElementController::OnClickClaim() {
    Quest* quest = CurrentQuest();
    auto* quests = QuestController::Instance();
    auto* data = DataController::Instance.get();
    // The state is checked again on the click, since the button only reflects the last redraw; a
    // claimed or unfinished quest pays nothing.
    if (!quest || !quests || !data || quest->isClaimed || !quest->IsCompleted()) return;
    if (auto* p = panel.get()) p->UpdatePanelDisplay();
    // Read once before ClaimQuest, so the coin effect, the gold and the log all use the same
    // amount.
    const int reward = quest->coinReward;
    if (PopupLinks::increaseCoin)
        if (auto* b = claimBtn.get()) PopupLinks::increaseCoin(b->transform().position(), reward);
    quests->ClaimQuest(questIndex);
    data->SetGold(data->Gold() + reward);
    if (PopupLinks::logResourceEarn) PopupLinks::logResourceEarn(data->GetMaxPassedLevelToInt(), "gold", "quest_panel", reward);
    // Saved after both the claim and the gold, so this save holds the two together.
    data->SaveData(false);
    UpdateElementDetail();
    // This claim may have been the last one the chest was waiting for, so the popup redraws its
    // chest too.
    if (auto* p = panel.get()) p->UpdatePanelDisplay();
}

void QuestElementController::OnClickAdsRefresh() {
    if (!PopupLinks::showVideoReward) {
        engine::Log::Info("Quests: no rewarded video service; the row is not replaced");
        return;
    }
    // The video outlasts this call and the popup may be closed meanwhile, so the callback holds a
    // Ref and does nothing once the row is gone.
    engine::Ref<QuestElementController> self(this);
    engine::GameObject* parent = PopupLinks::hubOverlayCanvas ? PopupLinks::hubOverlayCanvas() : nullptr;
    PopupLinks::showVideoReward(
        [self] {
            if (auto* row = self.get()) row->StartRoutine(row->RenewAfterVideo());
        },
        [] {}, "quest", parent, true);
}

engine::Routine QuestElementController::RenewAfterVideo() {
    if (auto* data = DataController::Instance.get(); data && PopupLinks::adsLogReward)
        PopupLinks::adsLogReward(data->GetMaxPassedLevelToInt(), adsName);
    co_await engine::WaitForSeconds(0.1f);
    // Looked up after the wait, so no controller pointer is held while the routine is suspended.
    if (auto* quests = QuestController::Instance()) quests->RenewQuest(questIndex);
    if (PopupLinks::onWatchAdsCompleted) PopupLinks::onWatchAdsCompleted(adsName);
    UpdateElementDetail();
}

void QuestElementController::OnClickRubyRefresh() {
    auto* data = DataController::Instance.get();
    auto* quests = QuestController::Instance();
    // A row that cannot be replaced is turned away here, before any rubies are taken.
    if (!data || !quests || !quests->CanRenew(questIndex)) return;
    // Exactly 5 rubies are enough; with 4 the shop opens, if there is one, and both the quest and
    // the balance stay as they are.
    if (data->Ruby() < kRenewRubies) {
        if (auto* p = panel.get(); p && p->openShop) p->openShop(3);
        else engine::Log::Info("Quests: too few rubies and no shop to open");
        return;
    }
    data->SetRuby(data->Ruby() - kRenewRubies);
    if (auto& spend = LevelSeams::Get().logResourceSpend) spend(data->GetMaxPassedLevelToInt(), "ruby", "quest_panel", kRenewRubies);
    data->SaveData(false);
    quests->RenewQuest(questIndex);
    UpdateElementDetail();
}

// Texts that depend on the quest start blank and are filled by Start. The index counts from 0 but
// the names from 1, so index 0 gives "Quest1" and "quest_ads_1". The caller sets panel afterwards;
// the handlers also work without it.
QuestElementController* QuestElementController::Build(engine::GameObject* parent, int index, engine::Vec2 pos) {
    using engine::UiBuild;
    auto* bg = UiBuild::AddImage(parent, fmt::format("Quest{}", index + 1), "quest_row", pos, {880, 230});
    bg->raycastTarget = false;
    engine::GameObject* row = bg->gameObject();
    auto* element = row->AddComponent<QuestElementController>();
    element->questIndex = index;
    element->adsName = fmt::format("quest_ads_{}", index + 1);
    element->tittle = RewardsUi::Label(row, "Title", "", {-110, 70}, {600, 54}, 38);
    element->description = RewardsUi::Label(row, "Description", "", {-110, 18}, {600, 44}, 28);
    element->progressBar = RewardsUi::Bar(row, "Bar", {-110, -50}, {560, 36}, "rewards_bar_fill");
    element->progressText = RewardsUi::Label(row, "ProgressText", "", {-110, -50}, {560, 40}, 28);
    UiBuild::AddImage(row, "Coin", "coin", {270, 60}, {60, 60})->raycastTarget = false;
    element->rewardText = RewardsUi::Label(row, "Reward", "0", {350, 60}, {110, 54}, 36);
    // The claim button, both replace buttons and the tick share this position, so
    // UpdateElementDetail must never leave two of them visible.
    element->claimBtn = RewardsUi::Button(row, "ClaimBtn", "btn_green", {310, -45}, {210, 90},
                                          RewardsUi::Loc("hub_claim", "Claim"),
                                          RewardsUi::Call(element, &QuestElementController::OnClickClaim), 34)
                            ->gameObject();
    auto* video = RewardsUi::Button(row, "AdsRefreshBtn", "btn_video", {310, -45}, {210, 90}, "",
                                    RewardsUi::Call(element, &QuestElementController::OnClickAdsRefresh));
    // Right of the button's play mark.
    UiBuild::AddText(video->gameObject(), "Label", RewardsUi::Loc("quest_replace", "Replace"), {28, 0}, {140, 60}, 28);
    element->adsRefreshBtn = video->gameObject();
    auto* ruby = RewardsUi::Button(row, "RubyRefreshBtn", "btn_blue", {310, -45}, {210, 90}, "",
                                   RewardsUi::Call(element, &QuestElementController::OnClickRubyRefresh));
    UiBuild::AddImage(ruby->gameObject(), "Ruby", "ruby", {-50, 0}, {54, 54})->raycastTarget = false;
    UiBuild::AddText(ruby->gameObject(), "Price", std::to_string(kRenewRubies), {30, 0}, {80, 60}, 38);
    element->rubyRefreshBtn = ruby->gameObject();
    element->tickIcon = UiBuild::AddImage(row, "Tick", "icon_tick", {310, -45}, {90, 90})->gameObject();
    return element;
}

}  // namespace jambry
