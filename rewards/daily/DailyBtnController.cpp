/*
 * Turns one row of the reward table into a day tile and hands its reward to the shared reward
 * popup when it is claimed. Init has to run first: it sorts the amount by kind, compares the day
 * with the stored progress and keeps the close callback that OnClick uses later. The tile itself
 * marks nothing as claimed; that happens in DailyRewardCalendar::Claim, when the popup runs
 * onGrant. rowCount is not set by Init, so the owner has to fill it in before a claim.
 */
#include "rewards/daily/DailyBtnController.h"

#include "core/RewardItemController.h"
#include "core/RewardPanelController.h"
#include "engine/Localization.h"
#include "engine/Log.h"
#include "engine/World.h"
#include "engine/Preferences.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiBuild.h"
#include "rewards/RewardsUi.h"
#include "rewards/daily/DailyRewardCalendar.h"

namespace jambry {

std::vector<std::string> DailyBtnController::DefaultSprites() {
    // The reward popup's icons up to the last booster, then the large ruby icon of day 7.
    auto icons = RewardItemController::DefaultSprites();
    // Exactly twelve entries put the large ruby icon at index 12, the value GetItemIndex returns
    // for rubies on day 7.
    icons.resize(12);
    icons.push_back("daily_ruby_pile");
    return icons;
}

// Clears the amounts of an earlier call first, so at most one kind is non-zero afterwards. It
// reads date for the ruby icon and the warning, so date must be set before the call.
int DailyBtnController::GetItemIndex(int id, int quantity) {
    itemId = 100400;
    itemQuantity = goldQuantity = rubyQuantity = time = 0;
    switch (id) {
        case 100400: goldQuantity = quantity; return 0;
        case 100500: rubyQuantity = quantity; return date == kSpecialDay ? 12 : 1;
        case 100600: time = quantity; return 2;
        case 102000: case 101000: case 100000: case 110000: case 120000: case 130000: case 100100: case 100200:
        case 100300:
            itemId = id;
            itemQuantity = quantity;
            return RewardItemController::GetItemIndex(id);
        // An unknown id shows icon 0 and leaves all amounts at zero, so claiming that day still
        // advances the calendar but pays nothing.
        default:
            engine::Log::Warning("Daily rewards: item {} is not a reward the calendar pays; day {} pays nothing", id, date);
            return 0;
    }
}

void DailyBtnController::Init(int id, int quantity, int date_, int receivedProgress, bool canDouble,
                              std::function<void()> onClose) {
    date = date_;
    const int today = DailyRewardCalendar::Today();
    const int last = DailyRewardCalendar::LastDay(today, 0);
    if (auto* t = dayLabelText.get()) t->text = engine::Localization::Get("daily_reward_day") + " " + std::to_string(date);
    const int icon = GetItemIndex(id, quantity);
    if (auto* i = itemSprite.get()) i->sprite = itemSprites[static_cast<std::size_t>(icon)];
    // Before today's claim the current day is the one after the progress; after it, the progress
    // already counts today. With progress 2 and a last claim yesterday, day 3 is current and
    // claimable; after the claim progress is 3, and day 3 stays current but ticked.
    const int current = last != today ? receivedProgress + 1 : receivedProgress;
    const bool isCurrent = date == current;
    if (auto* h = highlightSprite.get()) h->gameObject()->SetActive(isCurrent);
    if (auto* t = tickIconSprite.get()) t->gameObject()->SetActive(date < current || (last == today && isCurrent));
    canClamed = isCurrent && last != today;
    const auto& backgrounds = date == kSpecialDay ? specialDate : currentDate;
    if (auto* p = panelSprite.get()) p->sprite = backgrounds[isCurrent ? 0 : 1];
    if (date == kSpecialDay) {
        // The template builds each tile at the size of an ordinary day, so the root, panel and
        // icon are all enlarged here for day 7.
        if (auto* rt = gameObject()->GetComponent<engine::RectTransform>()) rt->sizeDelta = {464, 304};
        if (auto* p = panelSprite ? panelSprite->gameObject()->GetComponent<engine::RectTransform>() : nullptr)
            p->sizeDelta = {464, 304};
        if (auto* i = itemSprite ? itemSprite->gameObject()->GetComponent<engine::RectTransform>() : nullptr)
            i->sizeDelta = {253, 143};
    }
    if (auto* t = quantityLabelText.get()) t->text = std::to_string(quantity);
    canDoubleReward = canDouble;
    onCloseCallback = std::move(onClose);
}

void DailyBtnController::OnClick() {
    if (!canClamed) return;
    // Cleared before anything else, so a second press cannot open the reward twice.
    canClamed = false;
    auto* reward = engine::FindObjectOfType<RewardPanelController>();
    if (!reward) {
        engine::Log::Warning("Daily rewards: no reward popup in this scene; day {} stays unclaimed", date);
        return;
    }
    std::vector<int> ids, amounts;
    // Gold, rubies and time go to the popup as separate arguments; the lists carry only the other
    // items and stay empty for those three kinds.
    if (itemQuantity != 0) {
        ids.push_back(itemId);
        amounts.push_back(itemQuantity);
    }
    // The calendar leaves the stack first, so the reward popup's entry is the one left on top.
    if (onCloseCallback) onCloseCallback();
    reward->Init(goldQuantity, rubyQuantity, time, ids, amounts, canDoubleReward, "x2Daily", nullptr);
    // The day counts when its reward is granted, in the same save: a kill while the reward popup
    // is open leaves the day to claim again. The claim is asked first, so a day claimed meanwhile
    // (from another calendar) pays nothing.
    const int rows = rowCount, today = DailyRewardCalendar::Today();
    // Captures plain copies because closing the calendar destroys this tile, possibly before the
    // grant. The day is the one of the click, so a popup left open past midnight still claims that
    // day.
    reward->onGrant = [rows, today] { return DailyRewardCalendar::Claim(rows, today, false); };
}

// Builds the tile at ordinary size with empty labels for Init to fill. It adds no button: the
// calendar's claim button reaches OnClick through DailyRewardController::OnClickClaim.
engine::Template DailyBtnController::Template() {
    return [](engine::GameObject* parent) {
        using engine::UiBuild;
        engine::GameObject* tile = engine::GameObject::Create("DailyTile", parent);
        engine::RectTransform::Place(tile, {0, 0}, {220, 300});
        auto* btn = tile->AddComponent<DailyBtnController>();
        auto* panel = UiBuild::AddImage(tile, "Panel", btn->currentDate[1], {0, 0}, {220, 300});
        panel->raycastTarget = false;
        btn->panelSprite = panel;
        auto* glow = UiBuild::AddImage(tile, "Highlight", "daily_highlight", {0, 0}, {236, 316});
        glow->raycastTarget = false;
        btn->highlightSprite = glow;
        btn->dayLabelText = RewardsUi::Label(tile, "Day", "", {0, 110}, {200, 50}, 32);
        btn->itemSprite = UiBuild::AddImage(tile, "Icon", btn->itemSprites[0], {0, 10}, {120, 120});
        btn->itemSprite->raycastTarget = false;
        btn->quantityLabelText = RewardsUi::Label(tile, "Quantity", "", {0, -100}, {200, 50}, 34);
        auto* tick = UiBuild::AddImage(tile, "Tick", "icon_tick", {60, -60}, {80, 80});
        tick->raycastTarget = false;
        btn->tickIconSprite = tick;
        return tile;
    };
}

}  // namespace jambry
