#pragma once
// The daily quests: holds every definition, chooses one active quest of each tier 1, 2 and 3 when
// a quest day (twelve hours from the last renewal) begins, keeps the active ones counting on the
// bus, and claims or replaces single quests. Quests exist once level 2-1 has been passed.
// The first instance is the live one and survives scene changes; a later one destroys itself.
#include "engine/Component.h"
#include "engine/Link.h"
#include "engine/Object.h"
#include "engine/Routine.h"
#include "rewards/quests/QuestDefinitions.h"

#include <functional>
#include <string>
#include <vector>

namespace jambry {

class QuestController : public engine::Component {
public:
    static constexpr const char* SAVE_FOLDER = "/GameEvent/Quests/";
    static constexpr const char* QUEST_TIMESTAMP = "quest_timestamp";
    static constexpr const char* REWARD_STATE = "quest_reward_state";
    static constexpr double kQuestDaySeconds = 43200.0;

    inline static engine::Ref<QuestController> instance;
    static QuestController* Instance() { return instance.get(); }
    // Resets the use counter of a rewarded-ad slot; set by the ads layer, logs while unset.
    inline static engine::Link<void(const std::string&)> resetAdsCount{"QuestController::resetAdsCount", "rewards"};

    QuestDefinitions::List registerQuests;
    std::vector<Quest*> activeQuests;
    bool newQuestActived = false;
    bool hasInit = false;
    // True once this run read the quest files: only then are they written.
    bool loaded_ = false;

    void Awake() override;
    void OnDestroy() override;

    static bool IsQuestUnlocked();
    // Starts the start-up sequence once per run, as soon as quests are unlocked.
    void InitiateQuest();
    // Whether the start-up sequence has finished (activeQuests rebuilt and subscribed).
    bool ready() const { return ready_; }

    void ClaimQuest(int index);
    // Whether another quest of the row's tier may replace it (the renew button shows only then).
    bool CanRenew(int index) const;
    // Replaces the row by another quest of its tier; false (logged, nothing changed) when none is eligible.
    bool RenewQuest(int index);
    bool HasClaimableQuest() const;
    bool HasUncompletedQuest() const;
    bool ClaimState() const;
    // With save false the preference is only set, for the caller's own save (the chest's grant).
    void SetClaimState(bool claimed, bool save = true);

    void SaveToJson();
    void LoadFromJson();

private:
    engine::Routine StartUp();
    // The quests of tier that meet their requirement and whose id is not in taken.
    std::vector<Quest*> Eligible(int tier, const std::vector<int>& taken) const;
    bool live_ = false;
    bool ready_ = false;
};

}  // namespace jambry
