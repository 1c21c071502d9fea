// Daily quests: counting by message type for each kind, the quest files, and the controller's
// quest day, tier draws, claims and renewals.
#include "core/DataController.h"
#include "core/MessageManager.h"
#include "core/ServiceLinks.h"
#include "engine/Files.h"
#include "engine/GameObject.h"
#include "engine/Json.h"
#include "engine/Preferences.h"
#include "engine/Random.h"
#include "kitchen/scene/RestaurantScenes.h"
#include "rewards/quests/CoinQuest.h"
#include "rewards/quests/CommonQuest.h"
#include "rewards/quests/ItemQuest.h"
#include "rewards/quests/LevelQuest.h"
#include "rewards/quests/QuestController.h"
#include "rewards/quests/QuestDefinitions.h"
#include "rewards/quests/UpgradeQuest.h"
#include "tests/support/EngineFixture.h"

#include <fstream>
#include <functional>
#include <set>

namespace {

using namespace jambry;

// Shared ground for the quest tests. The constructor points files and preferences at the test's
// own data directory and wipes the preferences. The helpers then build quests by hand, and the
// tests drive them with the same messages the game sends. Quests made by Make belong to the caller
// until they are moved into a controller.
class QuestTest : public testsupport::EngineTest {
protected:
    QuestTest() {
        engine::Files::SetDataPath(data.str());
        engine::PlayerPrefs::Open(data.str());
        engine::PlayerPrefs::DeleteAll();
        // A fixed seed makes the tier draws repeat from run to run, so a failing draw can be
        // reproduced.
        engine::Random::InitState(11);
        dc = &RestaurantScenes::EnsureServices();
    }
    ~QuestTest() override {
        // The links are static and hold callbacks set by a controller, so they have to go before
        // the next test builds its own.
        ServiceLinks::Clear();
        // A test may install a lambda that captures one of its local variables by reference. Left
        // in place, it would be called after that variable is gone.
        QuestController::resetAdsCount = {};
    }

    // The tests read the counters right after this call with no frame between, so they rely on
    // delivery being finished when SendMessage returns.
    static void Send(CookingMessageType type, std::vector<MessageValue> values) {
        MessageManager::instance()->SendMessage(Message(type, std::move(values)));
    }
    // Builds a quest with a threshold of 3 and a reward of 100 coins. Fields that belong to one
    // kind only, such as itemType, questType or isLevelQuest, are left for the caller to set
    // before Register.
    template <class Q>
    static std::unique_ptr<Q> Make(const std::string& name, CookingMessageType type, int id = 1, int tier = 1) {
        auto q = std::make_unique<Q>();
        q->setDefinitionName(name);
        q->setMessageType(type);
        q->id = id;
        q->tier = tier;
        q->rewardThreshold = 3;
        q->coinReward = 100;
        return q;
    }
    // The object is inactive while the component is added, so the quest list is already in place
    // when activation starts the controller. Adding the list after activation would let start-up
    // run without it.
    QuestController* MakeController(QuestDefinitions::List quests) {
        auto* go = engine::GameObject::Create("QuestController");
        go->SetActive(false);
        auto* qc = go->AddComponent<QuestController>();
        qc->registerQuests = std::move(quests);
        go->SetActive(true);
        return qc;
    }
    // Ids follow the position in the list: {1, 1, 2, 2, 3, 3} gives tier 1 the ids 1 and 2, tier 2
    // the ids 3 and 4, and tier 3 the ids 5 and 6. Each quest counts OnWinGame, so one win moves
    // every active quest by one.
    static QuestDefinitions::List Tiers(std::vector<int> tiers) {
        QuestDefinitions::List list;
        int id = 1;
        for (int tier : tiers) {
            list.push_back(Make<CommonQuest>("Quest " + std::to_string(id), CookingMessageType::OnWinGame, id, tier));
            ++id;
        }
        return list;
    }

    DataController* dc = nullptr;
};

// Seven quests listen at the same time while nine messages go out, so each final count also shows
// which messages a quest ignored.
TEST_F(QuestTest, EachKindCountsItsMessages) {
    auto coin = Make<CoinQuest>("Coin", CookingMessageType::OnCoinChange);
    auto common = Make<CommonQuest>("Common", CookingMessageType::OnWinGame);
    auto item = Make<ItemQuest>("Item", CookingMessageType::OnUseItem);
    item->itemType = ItemType::Add_Seconds;
    auto noBurn = Make<LevelQuest>("NoBurn", CookingMessageType::OnWinGame);
    noBurn->questType = 1;
    auto full = Make<LevelQuest>("Full", CookingMessageType::OnWinGame);
    full->questType = 4;
    auto gold = Make<UpgradeQuest>("Gold", CookingMessageType::OnUpgradeMachine);
    auto level3 = Make<UpgradeQuest>("Level3", CookingMessageType::OnUpgradeMachine);
    level3->isLevelQuest = true;
    // The list holds plain base pointers only for the call to Register; the unique_ptrs above keep
    // ownership and must outlive the messages sent below.
    for (Quest* q : std::initializer_list<Quest*>{coin.get(), common.get(), item.get(), noBurn.get(), full.get(), gold.get(), level3.get()})
        q->Register();
    common->Register();  // a second Register adds nothing

    Send(CookingMessageType::OnCoinChange, {50});
    Send(CookingMessageType::OnCoinChange, {-200});
    Send(CookingMessageType::OnCoinChange, {0});
    Send(CookingMessageType::OnUseItem, {ItemId(ItemType::Add_Seconds)});
    Send(CookingMessageType::OnUseItem, {ItemId(ItemType::Anti_OverCook)});
    Send(CookingMessageType::OnWinGame, {3, 0, 1, 0});  // full level, nothing burned
    Send(CookingMessageType::OnWinGame, {1, 1, 0, 0});  // one dish burned
    Send(CookingMessageType::OnUpgradeMachine, {2, 100});
    Send(CookingMessageType::OnUpgradeMachine, {3, 250});

    // Only the gain of 50 counts. The loss of 200 and the change of 0 leave the counter alone, so
    // spending never takes progress back.
    EXPECT_EQ(coin->count, 50);
    // Two wins give 2. If the second Register had subscribed again, each win would count twice and
    // this would be 4.
    EXPECT_EQ(common->count, 2);
    EXPECT_EQ(item->count, 1);
    EXPECT_EQ(noBurn->count, 1);
    EXPECT_EQ(full->count, 1);
    // The gold quest adds up the second value of each upgrade, 100 + 250 = 350, while the level
    // quest below counts only the upgrade whose first value is 3.
    EXPECT_EQ(gold->count, 350);
    EXPECT_EQ(level3->count, 1);
    // A null argument is accepted and sorts before a real quest.
    EXPECT_EQ(coin->CompareTo(nullptr), 1);
    EXPECT_EQ(full->Progress(), "1/3");
    // Reaching the threshold of 3 switches the text from a fraction to the word, so callers cannot
    // expect a slash in it.
    noBurn->count = 3;
    EXPECT_EQ(noBurn->Progress(), "Completed");

    common->UnRegister();
    Send(CookingMessageType::OnWinGame, {1, 0, 0, 0});
    EXPECT_EQ(common->count, 2);
}

// Follows one quest file through a save, an edit from outside, a broken file and unusable names.
// Progress comes from the file, but the reward always stays the one set on the object.
TEST_F(QuestTest, FileKeepsProgressNotDefinitionAndSurvivesCorruption) {
    auto q = Make<LevelQuest>("Win 3 levels", CookingMessageType::OnWinGame);
    q->questType = 2;
    // The count is above the threshold of 3 on purpose: it must come back as 7, so neither saving
    // nor loading may cut it to the threshold.
    q->count = 7;
    q->isActivated = true;
    ASSERT_TRUE(q->SaveToJson());
    // Spaces in the definition name become underscores in the file name.
    auto path = data.path() / "GameEvent" / "Quests" / "Win_3_levels.quest";
    ASSERT_TRUE(std::filesystem::exists(path));
    auto parsed = engine::JsonParse(*engine::Files::ReadAll(path));
    ASSERT_TRUE(parsed);
    auto& saved = *parsed;
    std::vector<std::string> keys;
    for (auto& [k, v] : saved.items()) keys.push_back(k);
    // The keys keep the order in which they were written, with the field of the derived kind last.
    // Sorted keys would fail here, since "count" comes before "id".
    EXPECT_EQ(keys.front(), "id");
    EXPECT_EQ(keys.back(), "questType");
    EXPECT_EQ(saved["messageType"], static_cast<int>(CookingMessageType::OnWinGame));

    saved["coinReward"] = 9999;
    // The temporary stream closes at the end of the statement, so the text is on disk before
    // LoadFromJson reads it.
    std::ofstream(path) << engine::JsonDump(saved);
    auto fresh = Make<LevelQuest>("Win 3 levels", CookingMessageType::OnWinGame);
    fresh->LoadFromJson();
    EXPECT_EQ(fresh->count, 7);
    // Loading also brings tmpCount up to the stored count. Otherwise old progress would look like
    // a new change to the hub, which announces the difference between the two.
    EXPECT_EQ(fresh->tmpCount, 7);
    EXPECT_TRUE(fresh->isActivated);
    // The file now says 9999, yet the reward is still the 100 given by Make.
    EXPECT_EQ(fresh->coinReward, 100);

    std::ofstream(path) << "{not json";
    auto afterBad = Make<LevelQuest>("Win 3 levels", CookingMessageType::OnWinGame);
    afterBad->LoadFromJson();
    EXPECT_EQ(afterBad->count, 0);
    // A file that does not parse is removed as part of loading, and the quest starts from zero.
    EXPECT_FALSE(std::filesystem::exists(path));

    // The name becomes part of a path, so names with separators or dots, and the empty name, are
    // refused before anything is written. "../escape" would otherwise land one directory up, in
    // GameEvent, which the check after the loop looks for.
    for (const char* hostile : {"../escape", "a/b", "..", ""}) {
        auto bad = Make<CommonQuest>(hostile, CookingMessageType::OnWinGame);
        EXPECT_FALSE(bad->SaveToJson()) << hostile;
    }
    EXPECT_FALSE(std::filesystem::exists(data.path() / "GameEvent" / "escape.quest"));
}

// A save that finds the file already holding the record writes nothing, nor does a blank record
// without a file (a missing file loads as nothing changed); anything else is written.
TEST_F(QuestTest, SavingWritesOnlyWhatTheFileDoesNotHold) {
    auto q = Make<LevelQuest>("Win 3 levels", CookingMessageType::OnWinGame);
    const auto path = data.path() / "GameEvent" / "Quests" / "Win_3_levels.quest";
    // One step of a sequence: change runs before the save, writes is the number of disk writes the
    // save may make, and file says whether the quest file exists afterwards.
    struct Row {
        const char* step;
        std::function<void()> change;
        int writes;
        bool file;
    };
    // The steps share one quest and one file, and each starts from what the step before left
    // behind, so their order cannot be changed.
    const std::vector<Row> rows{
        {"blank, no file", [] {}, 0, false},
        {"drawn", [&] { q->isActivated = true; }, 1, true},
        {"nothing changed", [] {}, 0, true},
        {"progress", [&] { q->count = 2; }, 1, true},
        {"file edited", [&] { std::ofstream(path) << R"({"id":1})"; }, 1, true},
        {"file of the same size edited", [&] {
             auto text = *engine::Files::ReadAll(path);
             // The searched text takes 8 characters up to and including the colon, so adding 8
             // lands on the digit. Replacing 2 by 5 keeps the length, which a comparison of file
             // sizes alone would miss.
             text[text.find("\"count\":2") + 8] = '5';
             std::ofstream(path) << text;
         }, 1, true},
        {"file removed", [&] { std::filesystem::remove(path); }, 1, true},
        {"blank again, file kept", [&] { q->Reset(); }, 1, true},
    };
    for (const auto& r : rows) {
        r.change();
        // Called after the change, so only the writes made by SaveToJson fall between this call
        // and the one below that returns their number.
        engine::Files::FreezeDiskAfter(-1);
        // Success means the file agrees with the record, so the call also returns true when it had
        // nothing to write.
        ASSERT_TRUE(q->SaveToJson()) << r.step;
        EXPECT_EQ(engine::Files::FreezeDiskAfter(-1), r.writes) << r.step;
        // Compares whole contents, and an absent file with an empty optional, so both a stale file
        // and one created needlessly fail.
        EXPECT_EQ(engine::Files::ReadAll(path), r.file ? std::optional(q->ToJson().dump()) : std::nullopt) << r.step;
    }
    // The last step wrote a blank record over the old progress. A fresh quest has to load that
    // blank state, not the earlier activation and count of 2.
    auto again = Make<LevelQuest>("Win 3 levels", CookingMessageType::OnWinGame);
    again->LoadFromJson();
    EXPECT_FALSE(again->isActivated);
    EXPECT_EQ(again->count, 0);
}

TEST_F(QuestTest, DefinitionsRefuseBadRecordsAndKeepBuiltIns) {
    std::string error;
    // One good record followed by five that each break one rule: a negative threshold, an id
    // already taken, a name that leaves the directory, an unknown kind and an id given as text. A
    // bad record is dropped alone and the rest of the list survives.
    auto list = QuestDefinitions::Parse(
        R"([{"name":"ok","kind":"coin","id":1,"tier":1,"rewardThreshold":5},
            {"name":"neg","kind":"coin","id":2,"tier":1,"rewardThreshold":-5},
            {"name":"dup","kind":"coin","id":1,"tier":2,"rewardThreshold":5},
            {"name":"../x","kind":"coin","id":3,"tier":2,"rewardThreshold":5},
            {"name":"kind","kind":"dance","id":4,"tier":2,"rewardThreshold":5},
            {"name":"type","kind":"coin","id":"5","tier":2,"rewardThreshold":5}])",
        &error);
    ASSERT_EQ(list.size(), 1u);
    EXPECT_EQ(list[0]->definitionName(), "ok");
    // The top level has to be an array. An object gives an empty list and an error text.
    EXPECT_TRUE(QuestDefinitions::Parse("{}", &error).empty());
    EXPECT_FALSE(error.empty());

    // Both the game's list and the built-in fallback can fill and renew every tier.
    auto fillsEveryTier = [](const QuestDefinitions::List& list) {
        // Two eligible quests per tier are the least that works: one to fill the row and a
        // different one to replace it. No level is set in this test, so they have to be eligible
        // on a fresh save.
        for (int tier = 1; tier <= 3; ++tier)
            if (std::count_if(list.begin(), list.end(),
                              [&](auto& q) { return q->tier == tier && q->MeetUnlockRequirement(); }) < 2)
                return false;
        return true;
    };
    auto game = QuestDefinitions::Load();
    EXPECT_GE(game.size(), 9u) << "the game's own list, not the fallback";
    EXPECT_TRUE(fillsEveryTier(game));
    EXPECT_TRUE(fillsEveryTier(QuestDefinitions::BuiltIn()));
}

// Walks one quest day from the locked state through the draw, three wins and the claims to a
// renewal of each row.
TEST_F(QuestTest, LockedUntilLevel2_1ThenOneQuestPerTier) {
    auto* qc = MakeController(Tiers({1, 1, 2, 2, 3, 3}));
    std::vector<std::string> resets;
    QuestController::resetAdsCount = [&](const std::string& s) { resets.push_back(s); };
    ASSERT_TRUE(ServiceLinks::initiateQuest);
    // With no level won the call leaves the controller uninitialised, so the same link can be
    // called again once the level is reached.
    ServiceLinks::initiateQuest();
    EXPECT_FALSE(qc->hasInit);

    dc->SetLevelState(2, 1, 1);
    ServiceLinks::initiateQuest();
    // The start-up spans several frames; the active list is read only after ready() holds.
    Seconds(1.0);
    ASSERT_TRUE(qc->ready());
    ASSERT_EQ(qc->activeQuests.size(), 3u);
    std::set<int> tiers;
    for (Quest* q : qc->activeQuests) {
        tiers.insert(q->tier);
        EXPECT_TRUE(q->registered());
    }
    // Three active quests and three different tiers together prove that there is exactly one per
    // tier.
    EXPECT_EQ(tiers, (std::set<int>{1, 2, 3}));
    EXPECT_TRUE(qc->newQuestActived);
    EXPECT_EQ(resets, (std::vector<std::string>{"quest_ads_1", "quest_ads_2", "quest_ads_3"}));
    EXPECT_GT(engine::PlayerPrefs::GetFloat(QuestController::QUEST_TIMESTAMP), 0.0f);

    // Progress, claim, the chest flags.
    Send(CookingMessageType::OnWinGame, {1, 0, 0, 0});
    Send(CookingMessageType::OnWinGame, {1, 0, 0, 0});
    Send(CookingMessageType::OnWinGame, {1, 0, 0, 0});
    // The third win brings each quest to its threshold of 3, because the quests from Tiers count
    // the same message.
    EXPECT_TRUE(qc->HasClaimableQuest());
    EXPECT_FALSE(qc->HasUncompletedQuest());
    for (int i = 0; i < 3; ++i) qc->ClaimQuest(i);
    EXPECT_FALSE(qc->HasClaimableQuest());
    qc->SetClaimState(true);
    EXPECT_TRUE(qc->ClaimState());

    // Renewal keeps the tier, never returns the same quest, starts at 0.
    for (int row = 0; row < 3; ++row) {
        // Id and tier are copied first, because the row points to another quest after the renewal.
        int id = qc->activeQuests[row]->id, tier = qc->activeQuests[row]->tier;
        ASSERT_TRUE(qc->RenewQuest(row));
        // With two quests per tier the result is forced: a row that held id 1 must now hold id 2.
        EXPECT_NE(qc->activeQuests[row]->id, id);
        EXPECT_EQ(qc->activeQuests[row]->tier, tier);
        EXPECT_EQ(qc->activeQuests[row]->count, 0);
        EXPECT_TRUE(qc->activeQuests[row]->registered());
    }
}

// Plays one day, ends the run, then starts it again on both sides of the twelve-hour limit.
TEST_F(QuestTest, QuestDaySurvivesRestartAndRenewsAfterTwelveHours) {
    dc->SetLevelState(2, 1, 1);
    std::vector<int> firstIds;
    {
        auto* qc = MakeController(Tiers({1, 1, 2, 2, 3, 3}));
        qc->InitiateQuest();
        Seconds(1.0);
        for (Quest* q : qc->activeQuests) firstIds.push_back(q->id);
        Send(CookingMessageType::OnWinGame, {1, 0, 0, 0});
        // Immediate destruction makes the end-of-run save happen here, before the next controller
        // reads the files.
        engine::DestroyImmediate(qc->gameObject());  // end of run: progress saved
    }
    struct Case { double hoursAgo; bool newDay; };
    // The cases lie two minutes before and after the limit, which leaves room for the rounding of
    // a large number of seconds stored as a float. The same-day case has to run first, since a new
    // day resets the saved progress.
    for (Case c : {Case{11.0 + 58.0 / 60, false}, Case{12.0 + 2.0 / 60, true}}) {
        engine::PlayerPrefs::SetFloat(QuestController::QUEST_TIMESTAMP,
                                      static_cast<float>(DataController::NowUtc() - c.hoursAgo * 3600));
        // These are new quest objects with the same definitions, so a count of 1 below can only
        // come from the files.
        auto* qc = MakeController(Tiers({1, 1, 2, 2, 3, 3}));
        qc->InitiateQuest();
        Seconds(1.0);
        ASSERT_EQ(qc->activeQuests.size(), 3u);
        EXPECT_EQ(qc->newQuestActived, c.newDay) << c.hoursAgo;
        if (!c.newDay) {
            std::vector<int> ids;
            for (Quest* q : qc->activeQuests) {
                ids.push_back(q->id);
                EXPECT_EQ(q->count, 1);
            }
            EXPECT_EQ(ids, firstIds);
        } else {
            for (Quest* q : qc->activeQuests) EXPECT_EQ(q->count, 0);
        }
        engine::DestroyImmediate(qc->gameObject());
    }
}

// Tier 2 has only a quest that is still locked, and the other tiers have one quest each, so the
// draw skips a tier and no row has a replacement.
TEST_F(QuestTest, TierWithoutEligibleQuestIsSkippedAndRenewalLeftUndone) {
    dc->SetLevelState(2, 1, 1);
    auto list = Tiers({1, 3});
    auto locked = Make<ItemQuest>("Locked item", CookingMessageType::OnUseItem, 9, 2);
    locked->itemType = ItemType::AutoServe;
    // Guards the setup: if the item were unlocked at this level, the test would no longer cover an
    // empty tier.
    ASSERT_FALSE(locked->MeetUnlockRequirement());
    list.push_back(std::move(locked));
    auto* qc = MakeController(std::move(list));
    qc->InitiateQuest();
    Seconds(1.0);
    ASSERT_TRUE(qc->ready());
    ASSERT_EQ(qc->activeQuests.size(), 2u);
    for (Quest* q : qc->activeQuests) EXPECT_NE(q->id, 9);
    EXPECT_FALSE(qc->CanRenew(0));
    EXPECT_FALSE(qc->RenewQuest(0));
    // Only two rows exist, so index 5 is out of range and is answered with false.
    EXPECT_FALSE(qc->CanRenew(5));
}

}  // namespace

TEST_F(QuestTest, ALevelsEndSavesTheProgressAQuitBeforeTheReadWritesNothingAFutureStampIsNow) {
    dc->SetLevelState(2, 1, 1);
    {
        auto* qc = MakeController(Tiers({1, 1, 2, 2, 3, 3}));
        qc->InitiateQuest();
        Seconds(1.0);
        Send(CookingMessageType::OnWinGame, {1, 0, 0, 0});
        ASSERT_TRUE(ServiceLinks::saveQuests);
        ServiceLinks::saveQuests();  // the level's end
        // With the disk frozen, destruction cannot save, so the count of 1 read later must have
        // been written by saveQuests.
        engine::Files::FreezeDiskAfter(0);  // killed: the end of the run writes nothing
        engine::DestroyImmediate(qc->gameObject());
        engine::Files::FreezeDiskAfter(-1);
    }
    {
        auto* early = MakeController(Tiers({1, 1, 2, 2, 3, 3}));
        // No frame has passed, so this controller still holds blank quests. Saving them here would
        // replace the stored count of 1 by 0.
        engine::DestroyImmediate(early->gameObject());  // quit before the start-up read the files
    }
    engine::PlayerPrefs::SetFloat(QuestController::QUEST_TIMESTAMP, static_cast<float>(DataController::NowUtc() + 5 * 86400));
    auto* qc = MakeController(Tiers({1, 1, 2, 2, 3, 3}));
    qc->InitiateQuest();
    Seconds(1.0);
    ASSERT_EQ(qc->activeQuests.size(), 3u);
    EXPECT_FALSE(qc->newQuestActived) << "the same day's quests";
    for (Quest* q : qc->activeQuests) EXPECT_EQ(q->count, 1);
    // The stamp was five days, or 432000 seconds, ahead and has been pulled back to about now. The
    // margin of 200 seconds covers float rounding and the time the test takes.
    EXPECT_LE(engine::PlayerPrefs::GetFloat(QuestController::QUEST_TIMESTAMP), DataController::NowUtc() + 200)
        << "a day stamped in the future starts now, so it turns a day from now";
}
