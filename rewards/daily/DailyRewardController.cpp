/*
 * Shows the current week of the login calendar as a popup and passes a claim on to the right tile.
 * Spawn builds the panel from Template and marks it open; Start then loads the week's rows and
 * puts one tile on each anchor. The claim button presses the tiles, and the tile that pays closes
 * the calendar through the callback it got in Start. The claiming rules and stored progress stay
 * in DailyRewardCalendar.
 */
#include "rewards/daily/DailyRewardController.h"

#include "core/AudioController.h"
#include "core/UIController.h"
#include "engine/Preferences.h"
#include "engine/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiBuild.h"
#include "kitchen/LevelSeams.h"
#include "rewards/RewardsUi.h"
#include "rewards/daily/DailyBtnController.h"
#include "rewards/daily/DailyRewardCalendar.h"

#include <fmt/format.h>

namespace jambry {

bool DailyRewardController::CanClaimReward() { return DailyRewardCalendar::CanClaimReward(); }

DailyRewardController* DailyRewardController::Spawn(engine::GameObject* parent) {
    // One calendar at a time: a second opener (the Christmas popup's close, say) finds it open.
    if (auto* open = engine::FindObjectOfType<DailyRewardController>(); open && open->open_) return open;
    // A calendar that is fading out still exists but is no longer open_, so a new one is built
    // instead of returning the closing one.
    engine::GameObject* obj = engine::Instantiate(Template(), parent);
    auto* calendar = obj ? obj->GetComponent<DailyRewardController>() : nullptr;
    if (!calendar) return nullptr;
    if (auto* ui = UIController::Instance()) ui->SetUIDailyReward(calendar);
    // OnClickClose does nothing while this is false, so a panel built from Template without Spawn
    // would not close.
    calendar->open_ = true;
    return calendar;
}

std::vector<DailyReward> DailyRewardController::GetDailyRewardObjectsByWeek(int weekIndex) const {
    return DailyRewardCalendar::RowsOfWeek(table_, weekIndex);
}

void DailyRewardController::Start() {
    table_ = DailyRewardCalendar::LoadTable();
    weeklyRewardProgress = DailyRewardCalendar::Week();
    dailyRewards = GetDailyRewardObjectsByWeek(weeklyRewardProgress);
    const int progress = engine::PlayerPrefs::GetInt(DailyRewardCalendar::RECEIVED_PROGRESS, 0);
    // Has to run before the tiles' Init, which reads the stored day. At progress 0 it stores
    // yesterday, so day 1 becomes current (0 + 1); with today still stored, current would be 0 and
    // no tile could be claimed.
    DailyRewardCalendar::Open();
    auto& canShowAds = LevelSeams::Get().canShowAds;
    const bool canDouble = canShowAds && canShowAds(adsName);
    engine::Ref<DailyRewardController> self(this);
    // A tile needs both a row and an anchor, so the shorter list decides; an empty table gives a
    // calendar without tiles.
    const int rows = static_cast<int>(std::min(dailyRewards.size(), spawnsPos.size()));
    for (int i = 0; i < rows; ++i) {
        engine::GameObject* anchor = spawnsPos[static_cast<std::size_t>(i)].get();
        engine::GameObject* obj = engine::Instantiate(dailyRewardBtnTemplate, anchor);
        auto* tile = obj ? obj->GetComponent<DailyBtnController>() : nullptr;
        if (!tile) continue;
        // The claim checks days 1 to rowCount, so this is the week's full row count, not the
        // number of tiles placed.
        tile->rowCount = static_cast<int>(dailyRewards.size());
        const auto& row = dailyRewards[static_cast<std::size_t>(i)];
        tile->Init(row.ItemID, row.Quantity, i + 1, progress, canDouble, [self] {
            if (auto* c = self.get()) c->OnClickClose();
        });
        listBtn.emplace_back(tile);
    }
    if (auto* audio = AudioController::instance(); audio && !popUpClip.empty()) audio->PlaySfx(popUpClip);
}

// Pressing every tile is enough, since a tile that is not claimable returns at once.
void DailyRewardController::OnClickClaim() {
    for (auto& tile : listBtn)
        if (auto* t = tile.get()) t->OnClick();
}

// Reached from the close button, a tile's claim and OnHide. open_ is cleared before the stack is
// popped, so a repeated or nested call returns without popping another entry.
void DailyRewardController::OnClickClose() {
    if (!open_) return;
    open_ = false;
    if (auto* ui = UIController::Instance()) ui->PopUiOutStack();
    HideAfterDisappear(HideSteps{.delay = 0.2f, .realtime = false, .destroy = true});
}

engine::Template DailyRewardController::Template() {
    return [](engine::GameObject* parent) {
        engine::GameObject* root = RewardsUi::Root(parent, "DailyRewardPanel");
        auto* calendar = root->AddComponent<DailyRewardController>();
        calendar->dailyRewardBtnTemplate = DailyBtnController::Template();
        engine::GameObject* frame = RewardsUi::Frame(root, {960, 1400}, "");
        RewardsUi::Label(frame, "Title", RewardsUi::Loc("daily_title", "Daily reward"), {0, 610}, {760, 100}, 60);
        RewardsUi::Button(frame, "CloseBtn", "btn_close", {420, 620}, {100, 100}, "",
                          RewardsUi::Call(calendar, &DailyRewardController::OnClickClose));
        // Anchors are in day order because Start gives row i to anchor i: days 1 to 3 on top, 4 to
        // 6 below, and the wide day 7 tile alone at the bottom.
        const engine::Vec2 at[7] = {{-260, 370}, {0, 370}, {260, 370}, {-260, 30}, {0, 30}, {260, 30}, {0, -320}};
        for (int i = 0; i < 7; ++i) {
            engine::GameObject* anchor = engine::GameObject::Create(fmt::format("Day{}", i + 1), frame);
            engine::RectTransform::Place(anchor, at[i], {10, 10});
            calendar->spawnsPos.emplace_back(anchor);
        }
        RewardsUi::Button(frame, "ClaimBtn", "btn_green", {0, -580}, {380, 130}, RewardsUi::Loc("hub_claim", "Claim"),
                          RewardsUi::Call(calendar, &DailyRewardController::OnClickClaim), 48);
        return root;
    };
}

}  // namespace jambry
