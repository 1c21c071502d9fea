/*
 * Draws the daily quests, subscribes them to the bus and claims or swaps single rows.
 * registerQuests owns the quests and activeQuests borrows pointers from it, so the list must not
 * be rebuilt while rows are in use. Awake fills the list and sets two service links; InitiateQuest
 * then launches StartUp, which loads progress, draws again when due, and rebuilds and subscribes
 * the rows. Row indexes have a meaning once ready() is true, as the rows are filled near the end
 * of that routine.
 */
#include "rewards/quests/QuestController.h"

#include "core/DataController.h"
#include "core/ServiceLinks.h"
#include "core/SingletonSlot.h"
#include "engine/Files.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Preferences.h"
#include "engine/Random.h"

#include <algorithm>
#include <filesystem>

namespace jambry {

void QuestController::Awake() {
    // A duplicate leaves before live_ is set, so its OnDestroy returns at once and neither saves
    // nor clears the links of the live instance.
    if (!SingletonSlot::Claim(instance, this, SingletonSlot::Duplicate::DestroyObject)) return;
    live_ = true;
    if (registerQuests.empty()) registerQuests = QuestDefinitions::Load();
    ServiceLinks::initiateQuest = [] {
        if (auto* quests = QuestController::Instance()) quests->InitiateQuest();
    };
    ServiceLinks::saveQuests = [] {
        if (auto* quests = QuestController::Instance()) quests->SaveToJson();
    };
}

void QuestController::OnDestroy() {
    if (!live_) return;
    // Saves while the counts are still in memory, then unsubscribes and clears the links so that
    // no later call reaches this object.
    SaveToJson();
    for (auto& q : registerQuests) q->UnRegister();
    instance = {};
    ServiceLinks::initiateQuest = {};
    ServiceLinks::saveQuests = {};
}

bool QuestController::IsQuestUnlocked() {
    auto* data = DataController::Instance.get();
    return data && data->GetLevelState(2, 1) > 0;
}

void QuestController::InitiateQuest() {
    // A call made while quests are locked leaves hasInit false, so a later call can still start
    // the routine.
    if (hasInit || !IsQuestUnlocked()) return;
    hasInit = true;
    StartRoutine(StartUp());
}

std::vector<Quest*> QuestController::Eligible(int tier, const std::vector<int>& taken) const {
    std::vector<Quest*> out;
    for (const auto& q : registerQuests)
        if (q->tier == tier && q->MeetUnlockRequirement() &&
            std::find(taken.begin(), taken.end(), q->id) == taken.end())
            out.push_back(q.get());
    return out;
}

// Runs over several frames: load, draw if due, short wait, reload, subscribe. Nothing is
// subscribed until the second load is done, so that load cannot overwrite a message counted by
// this run.
engine::Routine QuestController::StartUp() {
    LoadFromJson();
    loaded_ = true;
    auto active = std::count_if(registerQuests.begin(), registerQuests.end(),
                                [](const auto& q) { return q->isActivated; });
    double now = DataController::NowUtc();
    double stored = engine::PlayerPrefs::GetFloat(QUEST_TIMESTAMP, 0.0f);
    if (stored > now) {
        // Stamped in the future (the clock was set back): the day starts now.
        engine::PlayerPrefs::SetFloat(QUEST_TIMESTAMP, static_cast<float>(now));
        stored = now;
    }
    // The day lasts 43200 s: at exactly that age the old quests stay, one second more brings a
    // draw. Fewer than three active quests force a draw at any age, which covers a first run
    // without quest files.
    if (now - stored > kQuestDaySeconds || active < 3) {
        newQuestActived = true;
        SetClaimState(false, true);
        for (const char* slot : {"quest_ads_1", "quest_ads_2", "quest_ads_3"}) {
            if (resetAdsCount) resetAdsCount(slot);
            else engine::Log::Info("Quests: no ads service to reset \"{}\"", slot);
        }
        engine::PlayerPrefs::SetFloat(QUEST_TIMESTAMP, static_cast<float>(now));
        engine::PlayerPrefs::Save();
        // One pick per tier, each drawn evenly from that tier's eligible quests; a tier with none
        // is skipped, so the draw always ends.
        std::vector<Quest*> picks;
        std::vector<int> taken;
        for (int tier = 1; tier <= 3; ++tier) {
            auto pool = Eligible(tier, taken);
            if (pool.empty()) {
                engine::Log::Warning("Quests: no eligible quest of tier {}; that row stays empty", tier);
                continue;
            }
            Quest* pick = pool[static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(pool.size())))];
            picks.push_back(pick);
            taken.push_back(pick->id);
        }
        // Every quest is cleared before the picks are activated; the other way round, Deactive
        // would wipe the new picks. A quest drawn twice running thus starts again from 0. The
        // waits spread the file work over frames.
        for (auto& q : registerQuests) {
            q->Deactive();
            co_await engine::NextFrame();
        }
        for (Quest* q : picks) {
            q->Active();
            co_await engine::NextFrame();
        }
    }
    co_await engine::WaitForSeconds(0.25f);
    LoadFromJson();
    activeQuests.clear();
    // Rows follow the order of the definitions, not the order of the draw.
    for (auto& q : registerQuests)
        if (q->isActivated) activeQuests.push_back(q.get());
    // A claimed quest keeps its row but no longer counts.
    for (Quest* q : activeQuests)
        if (!q->isClaimed) q->Register();
    ready_ = true;
}

// Saves the mark at once, so that the claim is still known after a restart. Paying coinReward is
// not done here.
void QuestController::ClaimQuest(int index) {
    if (index < 0 || index >= static_cast<int>(activeQuests.size())) return;
    activeQuests[index]->isClaimed = true;
    activeQuests[index]->SaveToJson();
}

bool QuestController::CanRenew(int index) const {
    if (index < 0 || index >= static_cast<int>(activeQuests.size())) return false;
    const Quest* current = activeQuests[index];
    std::vector<int> taken;
    // The row's own id is taken as well, so a quest cannot replace itself.
    for (const Quest* q : activeQuests) taken.push_back(q->id);
    return !Eligible(current->tier, taken).empty();
}

bool QuestController::RenewQuest(int index) {
    if (!CanRenew(index)) {
        engine::Log::Warning("Quests: no other quest can replace row {}; left as it is", index);
        return false;
    }
    // CanRenew has just checked the index and found a candidate from the same inputs, so the pool
    // below is not empty and the pick stays within it.
    Quest* current = activeQuests[index];
    std::vector<int> taken;
    for (const Quest* q : activeQuests) taken.push_back(q->id);
    auto pool = Eligible(current->tier, taken);
    Quest* next = pool[static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(pool.size())))];
    // Deactive unsubscribes the old quest and saves it blank before the new one takes over the
    // same row, so the other row indexes stay valid.
    current->Deactive();
    next->isActivated = true;
    next->SaveToJson();
    next->Register();
    activeQuests[index] = next;
    return true;
}

bool QuestController::HasClaimableQuest() const {
    return std::any_of(activeQuests.begin(), activeQuests.end(),
                       [](const Quest* q) { return q->IsCompleted() && !q->isClaimed; });
}

// A claimed quest satisfies neither this test nor HasClaimableQuest, so both are false once each
// row is claimed.
bool QuestController::HasUncompletedQuest() const {
    return std::any_of(activeQuests.begin(), activeQuests.end(),
                       [](const Quest* q) { return !q->IsCompleted() && !q->isClaimed; });
}

bool QuestController::ClaimState() const { return engine::PlayerPrefs::GetInt(REWARD_STATE, 0) == 1; }

void QuestController::SetClaimState(bool claimed, bool save) {
    // The chest's mark lives in the player's save, beside the reward it paid.
    auto* data = DataController::Instance.get();
    if (data) data->SetMark(REWARD_STATE, claimed ? 1 : 0);
    else engine::PlayerPrefs::SetInt(REWARD_STATE, claimed ? 1 : 0);
    if (!save) return;
    if (data) data->SaveData();
    engine::PlayerPrefs::Save();
}

void QuestController::SaveToJson() {
    // Before this run read the quest files, memory holds no player's progress: nothing is written.
    if (!loaded_) return;
    for (const auto& q : registerQuests) q->SaveToJson();
}

void QuestController::LoadFromJson() {
    for (auto& q : registerQuests) q->LoadFromJson();
}

}  // namespace jambry
