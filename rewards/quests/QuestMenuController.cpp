/*
 * Runs the hub's quest button, its badges and what it opens. Start draws the button, has
 * QuestController set up the quests and begins the progress notices; Update then redraws whenever
 * the quest state changes. A click clears the badges and creates the popup from its template,
 * while the tutorial pointer leads to that same click handler.
 */
#include "rewards/quests/QuestMenuController.h"

#include "core/UIController.h"
#include "core/DataController.h"
#include "engine/Log.h"
#include "engine/Time.h"
#include "engine/ui/Button.h"
#include "rewards/quests/Quest.h"
#include "rewards/quests/QuestController.h"
#include "rewards/quests/QuestFloatUpNotification.h"
#include "rewards/quests/QuestPanelController.h"

#include <algorithm>

namespace jambry {

void QuestMenuController::Awake() { instance_ = engine::Ref<QuestMenuController>(this); }

void QuestMenuController::OnDestroy() {
    // Cleared only while it still points here, because the next hub's button may have registered
    // in Awake before this one is destroyed.
    if (instance_.get() == this) instance_ = {};
}

void QuestMenuController::Start() {
    DisplayQuestIcon();
    if (auto* quests = QuestController::Instance()) quests->InitiateQuest();
    StartRoutine(Notices());
}

void QuestMenuController::Update() {
    // The quest day's start-up may finish after the hub opened: the badges follow it.
    auto* quests = QuestController::Instance();
    // Bit 1 is unlocked, 2 a new set, 4 a claimable quest, so unlocked and claimable gives 5.
    // DisplayQuestIcon must build the same value, or the two would differ and redraw every frame.
    const int state = (QuestController::IsQuestUnlocked() ? 1 : 0) | (quests && quests->newQuestActived ? 2 : 0) |
                      (quests && quests->HasClaimableQuest() ? 4 : 0);
    if (state != shown_) DisplayQuestIcon();
}

void QuestMenuController::DisplayQuestIcon() {
    auto* quests = QuestController::Instance();
    const bool unlocked = QuestController::IsQuestUnlocked();
    const bool fresh = quests && quests->newQuestActived;
    const bool claimable = quests && quests->HasClaimableQuest();
    shown_ = (unlocked ? 1 : 0) | (fresh ? 2 : 0) | (claimable ? 4 : 0);
    if (auto* b = questBtn.get()) b->SetActive(unlocked);
    if (auto* n = newQuestNoti.get()) n->SetActive(fresh);
    if (auto* n = questCompletedNoti.get()) n->SetActive(claimable);
}

engine::Routine QuestMenuController::Notices() {
    co_await engine::NextFrame();
    auto* quests = QuestController::Instance();
    if (quests) {
        // A copy: a renewal while the notices run must not move the list under them.
        std::vector<Quest*> active = quests->activeQuests;
        for (Quest* quest : active) {
            if (quest->isClaimed || quest->count == quest->tmpCount) continue;
            if (auto* notice = floatUpNotification.get()) notice->Init(quest);
            // Longer than the notice's own 1.5 seconds, which leaves 0.75 for the closing
            // animation before the next quest takes over the panel.
            co_await engine::WaitForSeconds(2.25f);
            // Marked as announced only after the wait, so a run cut short does not count this
            // progress as shown.
            quest->tmpCount = quest->count;
        }
    }
    if (auto* notice = floatUpNotification.get()) notice->HideFloatNotification();
}

void QuestMenuController::DisplayQuestTutorial() {
    auto* data = DataController::Instance.get();
    if (!data || !QuestController::IsQuestUnlocked()) return;
    auto& done = data->GetTutorialData();
    if (std::find(done.begin(), done.end(), kTutorialId) != done.end()) return;
    // Recorded and saved before the pointer appears, so leaving during the wait does not bring the
    // tutorial back.
    done.push_back(kTutorialId);
    data->SaveData(false);
    StartRoutine(TutorialPointer());
}

engine::Routine QuestMenuController::TutorialPointer() {
    co_await engine::WaitForSeconds(1.0f);
    // One thing at a time: a popup open now (the Christmas popup of the first visit, say) is closed
    // first, then the pointer shows.
    co_await engine::WaitWhile([] {
        auto* ui = UIController::Instance();
        return ui && ui->StackLenght() > 0;
    });
    if (!questIconTutorialTemplate) co_return;
    engine::GameObject* pointer = engine::Instantiate(questIconTutorialTemplate, overlayCanvas.get());
    if (!pointer) co_return;
    engine::Ref<QuestMenuController> self(this);
    engine::Ref<engine::GameObject> ref(pointer);
    // Each button in the pointer acts as a click on the quest button and then removes the pointer.
    // Refs are captured because either object may be gone by then.
    for (auto* button : pointer->GetComponentsInChildren<engine::Button>(true))
        button->onClick.AddListener([self, ref] {
            if (auto* m = self.get()) m->OnClickQuestBtn();
            if (auto* p = ref.get()) engine::Destroy(p);
        });
}

void QuestMenuController::OnClickQuestBtn() {
    if (auto* quests = QuestController::Instance()) quests->newQuestActived = false;
    if (auto* n = newQuestNoti.get()) n->SetActive(false);
    if (auto* n = questCompletedNoti.get()) n->SetActive(false);
    const float now = engine::Time::time();
    // Clicks within half a second of the last accepted one are dropped, so a double tap opens one
    // popup. The stamp starts at -10, which lets the first click through even at time 0.
    if (now - clickTimeStamp < 0.5f) return;
    clickTimeStamp = now;
    if (isRewarding && isRewarding()) return;
    engine::GameObject* obj = engine::Instantiate(questPanelTemplate, cameraCanvas.get());
    if (auto* panel = obj ? obj->GetComponent<QuestPanelController>() : nullptr) panel->openShop = openShop;
}

}  // namespace jambry
