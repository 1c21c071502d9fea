/*
 * Fills and shows the event intro popup, then closes it along one of two paths. Spawn sets the
 * event id before Init, because Init picks the time stamp key by it. Init lays out the reward
 * cards, writes the countdown, registers the popup and sets open_, which both exits clear so that
 * each showing is closed once. Play closes the popup and then opens the chapter's map, while Close
 * only removes it.
 */
#include "rewards/events/EventRewardIntroController.h"

#include "core/AudioController.h"
#include "core/DataController.h"
#include "core/EventDataController.h"
#include "core/UIController.h"
#include "engine/Preferences.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "rewards/events/EventLevelSelectorController.h"

#include <cmath>

namespace jambry {

EventRewardIntroController* EventRewardIntroController::Spawn(const engine::Template& tpl, int eventId, int gold,
                                                              int ruby, int minutes, int items, engine::GameObject* parent) {
    engine::GameObject* obj = tpl ? engine::Instantiate(tpl, parent) : nullptr;
    auto* intro = obj ? obj->GetComponent<EventRewardIntroController>() : nullptr;
    if (!intro) return nullptr;
    intro->eventId = eventId;
    intro->Init(gold, ruby, minutes, items);
    return intro;
}

std::string EventRewardIntroController::CountdownText(double nowUtc, double stamp) {
    // The window is 259,200 s, or 72 hours. A stamp 100,000 s old leaves 159,200 s, which gives
    // "44h 13m"; leftover seconds are dropped. An expired window stays at "0h 0m" instead of going
    // negative.
    const long long s = std::max(0LL, static_cast<long long>(std::trunc(259200.0 - (nowUtc - stamp))));
    return std::to_string(s / 3600) + "h " + std::to_string(s / 60 - (s / 3600) * 60) + "m";
}

void EventRewardIntroController::Init(int gold, int ruby, int minutes, int items) {
    goldAmount = gold;
    rubyAmount = ruby;
    unlimitedEnergyTime = minutes;
    itemAmount = items;
    if (auto* audio = AudioController::instance(); audio && !popUpClip.empty()) audio->PlaySfx(popUpClip);
    // Every slot is hidden first, as the slots used depend on how many cards there are.
    for (auto& e : rewardElements)
        if (auto* o = e.get()) o->SetActive(false);
    struct Card {
        const std::string* icon;
        std::string text;
    };
    std::vector<Card> cards;
    if (gold > 0) cards.push_back({&coinIcon, std::to_string(gold)});
    if (ruby > 0) cards.push_back({&rubyIcon, std::to_string(ruby)});
    if (minutes > 0) cards.push_back({&energyIcon, std::to_string(minutes) + " mins"});
    if (items > 0) cards.push_back({&itemIcon, std::to_string(items)});
    // At most three cards fit. With all four rewards present the items card is the one dropped,
    // since it was pushed last.
    if (cards.size() > 3) cards.resize(3);
    // Each card count has its own group of slots: one card uses slot 0, two use 1 and 2, three use
    // 3 to 5.
    const size_t first = cards.size() == 1 ? 0 : (cards.size() == 2 ? 1 : 3);
    for (size_t i = 0; i < cards.size() && first + i < rewardElements.size(); ++i) {
        auto* el = rewardElements[first + i].get();
        if (!el) continue;
        el->SetActive(true);
        // The card's icon, not the card's own picture.
        if (auto* icon = el->Find("Icon"))
            if (auto* img = icon->GetComponent<engine::Image>()) img->sprite = *cards[i].icon;
        if (auto* t = el->GetComponentInChildren<engine::Text>(true)) t->text = cards[i].text;
    }
    const char* key = eventId == 52 ? EventDataController::EVENT_TIME_STAMP_2 : EventDataController::EVENT_TIME_STAMP;
    const double now = DataController::NowUtc();
    // With no stamp saved the window counts as starting now, so the text reads "72h 0m".
    const double stamp = engine::PlayerPrefs::HasKey(key) ? engine::PlayerPrefs::GetFloat(key) : now;
    if (auto* t = countDownText.get()) t->text = CountdownText(now, stamp);
    if (auto* ui = UIController::Instance()) ui->SetUIEventReward(this);
    open_ = true;
    ShowWithAppear();
}

void EventRewardIntroController::OnClickPlay() {
    if (!showPlay) {  // a box preview over the open map
        OnClickClose();
        return;
    }
    if (!open_) return;
    // Cleared before the stack is touched, so a second tap or an OnHide call arriving during the
    // close returns early.
    open_ = false;
    if (auto* ui = UIController::Instance()) ui->PopUiOutStack();
    const int chapter = eventId;
    HideSteps steps;
    steps.destroy = true;
    // The chapter is captured by value because these same steps destroy the popup.
    steps.after = [chapter] {
        if (auto* map = EventLevelSelectorController::ForChapter(chapter)) map->Init(chapter);
    };
    HideAfterDisappear(steps);
}

void EventRewardIntroController::OnClickClose() {
    if (!open_) return;
    open_ = false;
    if (auto* ui = UIController::Instance()) ui->PopUiOutStack();
    HideSteps steps;
    steps.destroy = true;
    HideAfterDisappear(steps);
}

}  // namespace jambry
