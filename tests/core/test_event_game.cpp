// Scripted game events: first-run reset, initiation from the save and the legacy files, completion.
#include "core/EventManager.h"
#include "engine/Files.h"
#include "engine/Preferences.h"
#include "tests/core/DataFixture.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

using jambry::CookingMessageType;
using jambry::GameEvent;
using jambry::Message;

// Completes on the first message it hears and counts what it heard.
class OneShotEvent : public GameEvent {
public:
    using GameEvent::GameEvent;
    void Reset() override { isCompleted = false; }
    void Handle(const Message&) override {
        ++heard;
        isCompleted = true;
        // Unsubscribes from inside the delivery of a message, so the bus has to cope with its
        // listeners changing while it sends.
        UnRegister();
    }
    void LoadFromJson() override { LoadCompletion(); }
    int heard = 0;
};

class GameEventTest : public coretest::DataTest {
protected:
    GameEventTest() {
        LoadFresh();
        manager = services->AddComponent<jambry::EventManager>();
    }
    // The manager owns the event. The returned pointer stays good when the list grows, because
    // only the unique_ptr moves and not the event it points to.
    OneShotEvent* Add(int id, const std::string& name, bool authoredCompleted = false) {
        auto e = std::make_unique<OneShotEvent>(id, CookingMessageType::OnGameStart, name, authoredCompleted);
        auto* raw = e.get();
        manager->registerEvents.push_back(std::move(e));
        return raw;
    }
    void Send() { bus->SendMessage(Message(CookingMessageType::OnGameStart)); }
    void WriteLegacy(const std::string& name, const std::string& json) {
        std::filesystem::create_directories(data.path() / "GameEvent" / "Tutorials");
        ASSERT_TRUE(engine::Files::WriteAtomic(data.path() / "GameEvent" / "Tutorials" / (name + ".gev"), json));
    }
    // Counts in the file on disk, not in memory. A save that doesn't decode gives -1, so it can't
    // pass for one that lacks the id; the file itself has to exist.
    int CountSaved(int id) {
        auto saved = jambry::DataController::DecodeSave(*engine::Files::ReadAll(SavePath()));
        return saved ? static_cast<int>(std::count(saved->completedTutorials.begin(), saved->completedTutorials.end(), id))
                     : -1;
    }
    const std::vector<int>& Done() { return dc->GetTutorialData(); }

    jambry::EventManager* manager = nullptr;
};

TEST_F(GameEventTest, FirstRunResetClearsAuthoredCompletionOnce) {
    // Authored as completed, so the first run has something to clear. That run also sets the
    // preference which keeps later runs from wiping real progress.
    auto* a = Add(1, "TutA", true);
    manager->Delay();
    EXPECT_FALSE(a->isCompleted);
    EXPECT_EQ(engine::PlayerPrefs::GetInt("FirstTimeInitGameEvent"), 1);
    a->isCompleted = true;
    manager->Delay();  // later runs: no reset
    EXPECT_TRUE(a->isCompleted);
}

TEST_F(GameEventTest, InitiationSubscribesOnlyEventsStillToDo) {
    auto* saved = Add(10, "Saved");
    auto* fresh = Add(11, "Fresh");
    // Puts the id into the saved list before initiation, which must then mark the event completed
    // and leave it unsubscribed.
    dc->GetTutorialData().push_back(10);
    manager->InitiateGameEvent();
    EXPECT_TRUE(saved->isCompleted);
    EXPECT_FALSE(fresh->isCompleted);
    Send();
    EXPECT_EQ(saved->heard, 0);
    EXPECT_EQ(fresh->heard, 1);
    Send();  // completed while handling: unsubscribed for good
    EXPECT_EQ(fresh->heard, 1);
    EXPECT_EQ(CountSaved(11), 1);

    // Completing it again stores the id once; a second initiation in the run does nothing.
    fresh->SaveToJson();
    // Clearing the flag makes the event look open again, so the only thing left to keep it from
    // being subscribed is that initiation runs once.
    fresh->isCompleted = false;
    manager->InitiateGameEvent();
    Send();
    EXPECT_EQ(fresh->heard, 1);
    EXPECT_EQ(std::count(Done().begin(), Done().end(), 11), 1);
}

TEST_F(GameEventTest, LegacyFilesByTheirCompletion) {
    struct Case {
        const char* name;
        std::optional<std::string> file;
        bool completed;
    } cases[] = {
        {"LegacyDone", std::string(R"({"id":21,"isCompleted":true})"), true},
        {"LegacyOpen", std::string(R"({"id":22,"isCompleted":false})"), false},
        {"LegacyBroken", std::string("{ not json"), false},
        {"LegacyMissing", std::nullopt, false},
    };
    // Ids are handed out in table order from 21, so the first two events match the ids written in
    // their files.
    int id = 21;
    std::vector<OneShotEvent*> events;
    for (const auto& k : cases) {
        if (k.file) WriteLegacy(k.name, *k.file);
        events.push_back(Add(id++, k.name));
    }
    manager->InitiateGameEvent();
    id = 21;
    for (size_t i = 0; i < std::size(cases); ++i, ++id) {
        SCOPED_TRACE(cases[i].name);
        // A finished legacy event is taken over into the saved list exactly once. An open,
        // unreadable or absent file leaves the event to do and adds no id.
        EXPECT_EQ(events[i]->isCompleted, cases[i].completed);
        EXPECT_EQ(std::count(Done().begin(), Done().end(), id), cases[i].completed ? 1 : 0);
    }
    Send();
    EXPECT_EQ(events[0]->heard, 0);
    EXPECT_EQ(events[1]->heard, 1);
}

TEST_F(GameEventTest, LegacyFileNameStaysInsideTheDataFolder) {
    // The name becomes part of a path, so one that climbs out of the Tutorials folder gets an
    // empty path rather than a file elsewhere.
    OneShotEvent e(1, CookingMessageType::OnGameStart, "../outside");
    EXPECT_EQ(e.LegacyFilePath(), "");
    OneShotEvent ok(1, CookingMessageType::OnGameStart, "TutA");
    EXPECT_EQ(ok.LegacyFilePath(), (data.path() / "GameEvent" / "Tutorials" / "TutA.gev").string());
}

TEST(GameEventCompare, ByIdAndAbsent) {
    OneShotEvent a(3, CookingMessageType::OnGameStart, "A");
    OneShotEvent b(5, CookingMessageType::OnGameStart, "B");
    // Comparing with null gives 1, so an absent event sorts before a real one; otherwise the order
    // goes by id, here 3 before 5.
    EXPECT_EQ(a.CompareTo(nullptr), 1);
    EXPECT_LT(a.CompareTo(&b), 0);
    EXPECT_GT(b.CompareTo(&a), 0);
    EXPECT_EQ(a.CompareTo(&a), 0);
}

}  // namespace
