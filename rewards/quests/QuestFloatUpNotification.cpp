/*
 * Plays a short animated notice of one quest's progress. Init fills the panel with the count
 * already announced and starts Run, which brings the panel in, moves the bar and the number to the
 * new count, and plays the panel out. The panel stays active afterwards until
 * HideFloatNotification is called. The notice only reads tmpCount; bringing it up to date is left
 * to the caller.
 */
#include "rewards/quests/QuestFloatUpNotification.h"

#include "engine/Animator.h"
#include "engine/Time.h"
#include "engine/Tweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiBuild.h"
#include "rewards/RewardsUi.h"
#include "rewards/quests/Quest.h"

#include <fmt/format.h>

#include <algorithm>

namespace jambry {

// A threshold of 0 or less counts as complete, which also avoids dividing by zero. With a full
// width of 520, 3 out of 4 gives 390.
float QuestFloatUpNotification::Width(int value, int threshold) const {
    if (threshold <= 0) return originProgressWidth;
    // A quest counts on past its threshold; the bar stops at its full width.
    return originProgressWidth * std::min(1.0f, static_cast<float>(value) / static_cast<float>(threshold));
}

void QuestFloatUpNotification::Init(Quest* quest) {
    if (!quest) return;
    // A run still in progress is stopped first, or two runs would write to the same bar and text.
    StopAllRoutines();
    if (auto* t = tittle.get()) t->text = quest->Name();
    if (auto* t = description.get()) t->text = quest->Description();
    if (auto* t = progressText.get()) t->text = fmt::format("{}/{}", quest->tmpCount, quest->rewardThreshold);
    if (auto* bar = progressBar.get()) RewardsUi::SetWidth(bar->gameObject(), Width(quest->tmpCount, quest->rewardThreshold));
    // The notice before this one may have left the tick on.
    if (auto* tick = tickImage.get()) tick->gameObject()->SetActive(false);
    if (auto* p = panel.get()) p->SetActive(true);
    // Run gets plain numbers, so it does not read the quest after this call.
    StartRoutine(Run(quest->tmpCount, quest->count, quest->rewardThreshold));
}

// The waits add up to 0.5 + 0.75 + 0.25 = 1.5 seconds, with the tween filling the middle one.
engine::Routine QuestFloatUpNotification::Run(int tmpCount, int count, int threshold) {
    RewardsUi::Play(panel.get(), "Appear");
    co_await engine::WaitForSeconds(0.5f);
    if (auto* bar = progressBar.get()) {
        engine::Ref<QuestFloatUpNotification> self(this);
        const float from = Width(tmpCount, threshold), to = Width(count, threshold);
        engine::Tweens::Value(from, to, 0.75f, [self, threshold](float width) {
            auto* n = self.get();
            if (!n) return;
            if (auto* b = n->progressBar.get()) RewardsUi::SetWidth(b->gameObject(), width);
            // The number is worked back from the bar's width so that both move together: width 260
            // of 520 with threshold 10 shows 5. The cast drops fractions.
            const int shown = n->originProgressWidth > 0
                                  ? static_cast<int>(width * static_cast<float>(threshold) / n->originProgressWidth)
                                  : 0;
            if (auto* t = n->progressText.get()) t->text = fmt::format("{}/{}", shown, threshold);
        })
            .SetEase(engine::Ease::OutQuint)
            .SetId(fmt::format("quest_progress{}", engine::Time::time()))
            .SetTarget(bar->gameObject());
    }
    co_await engine::WaitForSeconds(0.75f);
    if (auto* tick = tickImage.get()) tick->gameObject()->SetActive(count >= threshold);
    // The tween's number stops at the threshold because the bar does, so the real count is written
    // at the end: 12 of 10 moves to "10/10" and then reads "12/10".
    if (auto* t = progressText.get()) t->text = fmt::format("{}/{}", count, threshold);
    co_await engine::WaitForSeconds(0.25f);
    RewardsUi::Play(panel.get(), "Disappear");
}

void QuestFloatUpNotification::HideFloatNotification() {
    if (auto* p = panel.get()) p->SetActive(false);
}

QuestFloatUpNotification* QuestFloatUpNotification::Build(engine::GameObject* parent) {
    using engine::UiBuild;
    engine::GameObject* holder = engine::GameObject::Create("QuestNotification", parent);
    engine::RectTransform::Place(holder, {0, 560}, {760, 220});
    auto* notice = holder->AddComponent<QuestFloatUpNotification>();
    auto* bg = UiBuild::AddImage(holder, "Panel", "quest_notice", {0, 0}, {760, 220});
    bg->raycastTarget = false;
    engine::GameObject* p = bg->gameObject();
    p->AddComponent<engine::Animator>("level_popup");
    notice->panel = p;
    notice->tittle = RewardsUi::Label(p, "Title", "", {0, 70}, {700, 54}, 38);
    notice->description = RewardsUi::Label(p, "Description", "", {0, 20}, {700, 44}, 28);
    notice->originProgressWidth = 520;
    notice->progressBar = RewardsUi::Bar(p, "Bar", {-60, -50}, {notice->originProgressWidth, 36}, "rewards_bar_fill");
    notice->progressText = RewardsUi::Label(p, "ProgressText", "", {-60, -50}, {520, 40}, 28);
    notice->tickImage = UiBuild::AddImage(p, "Tick", "icon_tick", {290, -50}, {70, 70});
    p->SetActive(false);
    return notice;
}

}  // namespace jambry
