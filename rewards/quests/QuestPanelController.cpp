/*
 * Builds and runs the quest popup: its three rows, the countdown and the chest. Template creates
 * the objects, Start loads the day's timestamp and registers the popup with UIController, and
 * Update refreshes the countdown. The rows call UpdatePanelDisplay when a quest is claimed, since
 * the chest depends on all of them. Claiming the chest closes this popup and leaves the payment to
 * the reward popup, whose grant callback marks the chest as taken.
 */
#include "rewards/quests/QuestPanelController.h"

#include "core/DataController.h"
#include "core/RewardPanelController.h"
#include "core/UIController.h"
#include "engine/Log.h"
#include "engine/Preferences.h"
#include "engine/SkeletonAnimation.h"
#include "engine/Time.h"
#include "engine/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiBuild.h"
#include "rewards/RewardsUi.h"
#include "rewards/quests/Quest.h"
#include "rewards/quests/QuestController.h"
#include "rewards/quests/QuestElementController.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

namespace jambry {

// Fractions are dropped and negative time counts as 0. For example, 3725.9 gives "1h 2m 5s"; hours
// do not wrap into days, so 90000 gives "25h 0m 0s".
std::string QuestPanelController::CountDown(double remaining) {
    const long long s = remaining > 0 ? static_cast<long long>(remaining) : 0;
    return fmt::format("{}h {}m {}s", s / 3600, (s / 60) % 60, s % 60);
}

void QuestPanelController::Start() {
    open_ = true;
    questTimeStamp = engine::PlayerPrefs::GetFloat(QuestController::QUEST_TIMESTAMP, 0.0f);
    RewardsUi::Play(gameObject(), "Appear");
    // Must come before UpdatePanelDisplay, which scales the bar from this width; with the width
    // still 0 the bar would be set to nothing.
    if (auto* mask = progressMask.get()) maskOriginWidth = RewardsUi::Width(mask);
    if (auto* t = questTittle.get()) t->text = RewardsUi::Loc("daily_tittle_mission_end", "MISSION END IN");
    UpdatePanelDisplay();
    if (auto* ui = UIController::Instance()) ui->SetUIQuest(this);
}

void QuestPanelController::Update() {
    const float now = engine::Time::time();
    // Rewrites the text about once a second. The stamp starts at -10, so the first Update already
    // fills it in.
    if (now - timeStamp <= 1.0f) return;
    timeStamp = now;
    if (auto* t = countDownText.get())
        t->text = CountDown(static_cast<double>(questTimeStamp) + QuestController::kQuestDaySeconds - DataController::NowUtc());
}

// Picks one of three chest states: guide text while there is still a quest to finish or claim,
// tick once the chest is taken, claim button otherwise. All three are hidden first, so a redraw
// leaves nothing from the previous state.
void QuestPanelController::UpdatePanelDisplay() {
    auto* quests = QuestController::Instance();
    RewardsUi::Show(claimBtn, false);
    RewardsUi::Show(tick, false);
    RewardsUi::Show(guideText, false);
    auto play = [this](const char* animation) {
        if (auto* box = giftBox.get()) box->state().SetAnimation(0, animation, true);
    };
    // The empty list is tested on its own, because without quests nothing is uncompleted or
    // claimable and the chest would otherwise be offered.
    if (!quests || quests->HasUncompletedQuest() || quests->HasClaimableQuest() || quests->activeQuests.empty()) {
        RewardsUi::Show(guideText, true);
        play("idle_click");
    } else if (quests->ClaimState()) {
        if (auto* t = questTittle.get()) t->text = RewardsUi::Loc("daily_tittle_mission_next", "NEXT MISSION IN");
        RewardsUi::Show(tick, true);
        play("open");
    } else {
        RewardsUi::Show(claimBtn, true);
    }
    int claimed = 0;
    // Each quest adds 1 only when it is both completed and claimed. Two such quests show "2/3" and
    // set the bar to two thirds of its full width.
    if (quests)
        for (const Quest* q : quests->activeQuests) claimed += q->IsCompleted() && q->isClaimed;
    if (auto* t = questProgressText.get())
        t->text = fmt::format("{} {}/{}", RewardsUi::Loc("achi_complete", "Completed"), claimed, 3);
    if (auto* mask = progressMask.get()) RewardsUi::SetWidth(mask, maskOriginWidth * static_cast<float>(claimed) / 3.0f);
}

void QuestPanelController::OnClickClaim() {
    auto* quests = QuestController::Instance();
    auto* data = DataController::Instance.get();
    if (!quests || !data || quests->ClaimState()) return;
    // Looked up before anything closes, so when it is missing this popup stays open and the chest
    // can still be claimed later.
    auto* reward = engine::FindObjectOfType<RewardPanelController>();
    if (!reward) {
        engine::Log::Warning("Quests: no reward popup in this scene; the chest stays closed");
        return;
    }
    // The popup leaves the stack first, so the reward popup's entry is the one left on top.
    OnClickClose();
    // With no booster unlocked the chest pays its energy alone (id 0 names no item).
    const int booster = data->GetRandomItemId();
    std::vector<int> ids, amounts;
    if (booster != 0) {
        ids.push_back(booster);
        amounts.push_back(1);
    }
    reward->Init(0, 0, 30, ids, amounts, false, "", nullptr);
    // The chest counts as taken when its reward is granted, in the same save.
    engine::Ref<QuestController> controller(quests);
    reward->onGrant = [controller] {
        auto* q = controller.get();
        if (!q || q->ClaimState()) return false;  // taken meanwhile: paid once only
        q->SetClaimState(true, false);
        return true;
    };
}

void QuestPanelController::OnClickClose() {
    // The close button, OnHide and the chest claim all end here, but only the first call acts. The
    // flag is cleared before the stack is popped, so a call back through OnHide returns at once
    // instead of popping another entry.
    if (!open_) return;
    open_ = false;
    if (auto* ui = UIController::Instance()) ui->PopUiOutStack();
    HideAfterDisappear(HideSteps{.delay = 0.2f, .realtime = false, .destroy = true});
}

// Returns a function that builds a new popup under the given parent on each call; nothing is
// created before that.
engine::Template QuestPanelController::Template() {
    return [](engine::GameObject* parent) {
        using engine::UiBuild;
        engine::GameObject* root = RewardsUi::Root(parent, "QuestPanel");
        auto* panel = root->AddComponent<QuestPanelController>();
        engine::GameObject* frame = RewardsUi::Frame(root, {960, 1500}, "");
        RewardsUi::Label(frame, "Title", RewardsUi::Loc("quest_title", "Daily quests"), {0, 660}, {760, 100}, 60);
        RewardsUi::Button(frame, "CloseBtn", "btn_close", {420, 670}, {100, 100}, "",
                          RewardsUi::Call(panel, &QuestPanelController::OnClickClose));
        panel->questTittle = RewardsUi::Label(frame, "Heading", "", {-120, 570}, {520, 50}, 34);
        panel->countDownText = RewardsUi::Label(frame, "CountDown", "", {250, 570}, {320, 50}, 34);
        for (int i = 0; i < 3; ++i) {
            // Rows are 230 high and 250 apart, at y 390, 140 and -110, which leaves a gap of 20.
            auto* row = QuestElementController::Build(frame, i, {0, 390.0f - 250.0f * static_cast<float>(i)});
            // Gives the row its way back, to redraw the chest after a claim and to reach openShop.
            row->panel = engine::Ref<QuestPanelController>(panel);
            panel->rows.emplace_back(row);
        }
        // The chest of the day.
        auto* chest = UiBuild::AddImage(frame, "Chest", "quest_chest", {-300, -440}, {220, 200});
        chest->raycastTarget = false;
        panel->giftBox = chest->gameObject()->AddComponent<engine::SkeletonAnimation>("quest_chest");
        auto* bar = RewardsUi::Bar(frame, "ChestBar", {120, -400}, {460, 40}, "rewards_bar_fill");
        panel->progressMask = bar->gameObject();
        panel->questProgressText = RewardsUi::Label(frame, "ChestProgress", "", {120, -400}, {460, 44}, 28);
        panel->guideText = RewardsUi::Label(frame, "Guide", RewardsUi::Loc("quest_chest_guide", "Finish all three quests to open the chest"),
                                            {120, -480}, {560, 44}, 26)
                               ->gameObject();
        // Overlaps the guide text's place, which works because UpdatePanelDisplay shows only one
        // of the two.
        panel->claimBtn = RewardsUi::Button(frame, "ChestClaimBtn", "btn_green", {120, -490}, {300, 100},
                                            RewardsUi::Loc("hub_claim", "Claim"),
                                            RewardsUi::Call(panel, &QuestPanelController::OnClickClaim))
                              ->gameObject();
        panel->tick = UiBuild::AddImage(frame, "ChestTick", "icon_tick", {-200, -520}, {90, 90})->gameObject();
        return root;
    };
}

}  // namespace jambry
