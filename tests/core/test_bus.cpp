/*
 * Checks how MessageManager orders and delivers messages, above all when handlers change
 * subscriptions or send again during a delivery, then how Timer ties a delayed task to its host,
 * and finally the text and date helpers. Recorder handlers append their names to the fixture's one
 * log, so the log reads as the order of delivery. The Timer tests borrow the Bus fixture for its
 * world; the helper tables need none and use plain TEST.
 */
#include "core/MessageManager.h"
#include "core/Timer.h"
#include "core/ToolHelper.h"
#include "engine/Time.h"
#include "tests/support/EngineFixture.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

using namespace jambry;
using engine::GameObject;

namespace {

// Records its name into a shared log and runs an optional action while handling.
struct Recorder : IMessageHandle {
    // The log is borrowed, so it has to outlive the recorder's last message.
    Recorder(std::string n, std::vector<std::string>* l) : name(std::move(n)), log(l) {}
    void Handle(const Message&) override {
        // The name is logged before the action runs, so whatever a nested send logs comes after
        // the handler that caused it.
        log->push_back(name);
        if (onHandle) onHandle();
    }
    std::string name;
    std::vector<std::string>* log;
    std::function<void()> onHandle;
};

class Bus : public testsupport::EngineTest {
protected:
    Bus() { bus = GameObject::Create("MessageManager")->AddComponent<MessageManager>(); }
    // The bus is given raw pointers, so handlers sit behind unique_ptr: their addresses stay valid
    // when the vector grows.
    Recorder& Make(const std::string& name) { return *handlers.emplace_back(std::make_unique<Recorder>(name, &log)); }
    // A new handler subscribed to t.
    Recorder& Sub(const std::string& name, CookingMessageType t = CookingMessageType::OnGameEnd) {
        Recorder& r = Make(name);
        bus->AddSubcriber(t, &r);
        return r;
    }
    void Send(CookingMessageType t = CookingMessageType::OnGameEnd) { bus->SendMessage(Message(t)); }

    MessageManager* bus = nullptr;
    std::vector<std::string> log;
    std::vector<std::unique_ptr<Recorder>> handlers;
};

}  // namespace

TEST_F(Bus, CodesAreTheGamesNumbers) {
    // The numbers are pinned so that inserting or reordering enumerators shows up here.
    EXPECT_EQ(static_cast<int>(CookingMessageType::OnConditionViolate), 11);
    EXPECT_EQ(static_cast<int>(CookingMessageType::OnUpgradeMachine), 15);
    EXPECT_EQ(static_cast<int>(CookingMessageType::OnHeartReceived), 153);
    EXPECT_EQ(static_cast<int>(CookingMessageType::OnOpenLevelSelect), 201);
    EXPECT_EQ(static_cast<int>(CookingMessageType::OnTutorialToolPanelActive), 302);
}

TEST_F(Bus, FirstBusIsTheInstanceAndADuplicateDestroysItsObject) {
    EXPECT_EQ(MessageManager::instance(), bus);
    auto* second = GameObject::Create("Second")->AddComponent<MessageManager>();
    engine::Ref<MessageManager> ref(second);
    // The duplicate's whole object is gone after a frame, unlike a duplicate AudioController,
    // which stays.
    Frames(1);
    EXPECT_FALSE(ref);
    EXPECT_EQ(MessageManager::instance(), bus);
}

TEST_F(Bus, LastSubscribedHearsFirstAndEachHandlerOncePerType) {
    auto& a = Sub("A");
    auto& b = Sub("B");
    auto& c = Sub("C", CookingMessageType::OnWinGame);
    // Subscribing A again does not move it to the front either: B still hears the message before
    // A.
    bus->AddSubcriber(CookingMessageType::OnGameEnd, &a);  // listed once only
    Send();
    EXPECT_EQ(log, (std::vector<std::string>{"B", "A"}));
    log.clear();
    Send(CookingMessageType::OnGameStart);  // nobody listens: dropped
    bus->RemoveSubcriber(CookingMessageType::OnGameStart, &a);  // no list: nothing happens
    bus->RemoveSubcriber(CookingMessageType::OnGameEnd, &c);    // not listed: nothing happens
    EXPECT_TRUE(log.empty());
    bus->RemoveSubcriber(CookingMessageType::OnGameEnd, &b);
    Send();
    EXPECT_EQ(log, (std::vector<std::string>{"A"}));
}

TEST_F(Bus, HandlerRemovingItselfDoesNotStopTheOthers) {
    Sub("A");
    auto& b = Sub("B");
    auto& c = Sub("C");
    // Delivery runs C, B, A, and the list shrinks under it twice. A must still be reached exactly
    // once, neither skipped nor repeated.
    b.onHandle = [&] { bus->RemoveSubcriber(CookingMessageType::OnGameEnd, &b); };
    c.onHandle = [&] { bus->RemoveSubcriber(CookingMessageType::OnGameEnd, &c); };
    Send();
    EXPECT_EQ(log, (std::vector<std::string>{"C", "B", "A"}));
    log.clear();
    Send();
    EXPECT_EQ(log, (std::vector<std::string>{"A"}));
}

TEST_F(Bus, HandlerSubscribedDuringDeliveryHearsOnlyTheNextMessage) {
    Sub("A");
    auto& b = Sub("B");
    auto& late = Make("Late");
    // Late becomes the newest subscriber, a place that delivery has already passed when B runs.
    // The next message therefore starts with it.
    b.onHandle = [&] { bus->AddSubcriber(CookingMessageType::OnGameEnd, &late); };
    Send();
    EXPECT_EQ(log, (std::vector<std::string>{"B", "A"}));
    log.clear();
    b.onHandle = nullptr;
    Send();
    EXPECT_EQ(log, (std::vector<std::string>{"Late", "B", "A"}));
}

TEST_F(Bus, NestedSendIsDeliveredCompletelyInsideTheCurrentOne) {
    Sub("A");
    auto& b = Sub("B");
    Sub("W", CookingMessageType::OnWinGame);
    // W is logged between B and A, which shows that the inner message is finished before the outer
    // delivery goes on to A.
    b.onHandle = [&] { Send(CookingMessageType::OnWinGame); };
    Send();
    EXPECT_EQ(log, (std::vector<std::string>{"B", "W", "A"}));
}

TEST_F(Bus, HandlerRemovingOthersPastTheCursorIsSkippedSafely) {
    auto& a = Sub("A");
    auto& b = Sub("B");
    auto& c = Sub("C");
    // C hears first and removes both handlers still to come, so delivery has to notice that
    // nothing is left.
    c.onHandle = [&] {
        bus->RemoveSubcriber(CookingMessageType::OnGameEnd, &a);
        bus->RemoveSubcriber(CookingMessageType::OnGameEnd, &b);
    };
    Send();
    EXPECT_EQ(log, (std::vector<std::string>{"C"}));
}

TEST_F(Bus, HandlerDestroyedWithoutUnsubscribingIsNeverCalled) {
    Sub("A");
    auto gone = std::make_unique<Recorder>("Gone", &log);
    bus->AddSubcriber(CookingMessageType::OnGameEnd, gone.get());
    // Gone subscribed last and would be the first to hear the message; the bus must pass over it
    // without touching the freed object.
    gone.reset();
    Send();
    EXPECT_EQ(log, (std::vector<std::string>{"A"}));
}

TEST_F(Bus, MessageCarriesItsValues) {
    struct Reader : IMessageHandle {
        // The message is copied so that its values can be checked after delivery; the optional
        // stays empty if the handler is not reached.
        void Handle(const Message& m) override { got = m; }
        std::optional<Message> got;
    } reader;
    auto* station = GameObject::Create("Station");
    bus->AddSubcriber(CookingMessageType::OnFoodBurned, &reader);
    bus->SendMessage(Message(CookingMessageType::OnFoodBurned,
                             {2, engine::Vec3(1, 2, 0), engine::Ref<engine::Object>(station)}));
    ASSERT_TRUE(reader.got && reader.got->data);
    EXPECT_EQ(std::get<int>((*reader.got->data)[0]), 2);
    EXPECT_EQ(std::get<engine::Vec3>((*reader.got->data)[1]), engine::Vec3(1, 2, 0));
    EXPECT_EQ(std::get<engine::Ref<engine::Object>>((*reader.got->data)[2]).get(), station);
    // A message made from its type alone carries no data at all, which differs from carrying an
    // empty list.
    bus->SendMessage(Message(CookingMessageType::OnFoodBurned));
    EXPECT_FALSE(reader.got->data);
}

// ---- Timer ----

namespace {
// A bare component, there just to own scheduled tasks.
struct Host : engine::Component {};
}  // namespace

TEST_F(Bus, TimerRunsAtOnceForZeroAndWaitsScaledTimeOtherwise) {
    auto* host = GameObject::Create("Host")->AddComponent<Host>();
    int ran = 0;
    Timer::Schedule(host, 0, [&] { ++ran; });
    // A zero delay runs the task inside Schedule, before any frame, and the host is recorded all
    // the same.
    EXPECT_EQ(ran, 1);
    EXPECT_EQ(Timer::behaviour.get(), host);

    engine::Time::SetTimeScale(0);
    Timer::Schedule(host, 2, [&] { ++ran; });
    // At time scale 0 these five seconds count for nothing, so the full delay of 2 is still ahead.
    // Then 1.9 is too short and 1.9 + 0.2 = 2.1 is enough.
    Seconds(5);
    EXPECT_EQ(ran, 1);
    engine::Time::SetTimeScale(1);
    Seconds(1.9);
    EXPECT_EQ(ran, 1);
    Seconds(0.2);
    EXPECT_EQ(ran, 2);
}

TEST_F(Bus, TimerTaskDiesWithItsHost) {
    auto* off = GameObject::Create("Off")->AddComponent<Host>();
    auto* gone = GameObject::Create("Gone")->AddComponent<Host>();
    int ran = 0;
    Timer::Schedule(off, 1, [&] { ++ran; });
    Timer::Schedule(gone, 1, [&] { ++ran; });
    // Two ways to lose a host: one is switched off, the other destroyed. Both tasks would have
    // been due after 1 second, well within the 2 that run.
    off->gameObject()->SetActive(false);
    engine::Destroy(gone->gameObject());
    Seconds(2);
    EXPECT_EQ(ran, 0);
    EXPECT_FALSE(Timer::behaviour);  // the last host is gone
}

// ---- ToolHelper ----

TEST(ToolHelperText, GetTextTimeTable) {
    struct Case { double sec; const char* text; };
    // Hours wrap at a day: 86459 is 86400 + 59 and reads 00:00:59. Fractions of a second are cut,
    // so 9.99 gives 9, but 59.9996 becomes 60000 ms first and gives a full minute. Negative, NaN
    // and huge values read as zero.
    const Case cases[] = {
        {0, "00:00:00"},     {3661, "01:01:01"},        {45296, "12:34:56"}, {86459, "00:00:59"},
        {-5, "00:00:00"},    {-3661, "00:00:00"},       {9.99, "00:00:09"},  {600, "00:10:00"},
        {59.9996, "00:01:00"},  // kept in whole milliseconds
        {std::nan(""), "00:00:00"}, {1e300, "00:00:00"},
    };
    for (const auto& c : cases) EXPECT_EQ(ToolHelper::GetTextTime(c.sec), c.text) << c.sec;
}

TEST(ToolHelperText, ToDateTimeTable) {
    struct Case { const char* text; char sep; int y, m, d; };
    // The order is year, month, day, and whatever follows the day is ignored. Text that gives no
    // real date yields 1/1/1: 2023/2/29 fails while the leap day 2024/2/29 is accepted, and
    // 8/2/2023 fails because 2023 is read as the day.
    const Case cases[] = {
        {"2023/8/2", '/', 2023, 8, 2},
        {"  2023/08/02 \t", '/', 2023, 8, 2},
        {"2023/8/2 10:30", '/', 2023, 8, 2},
        {"2024/2/29", '/', 2024, 2, 29},
        {"2023-12-31", '-', 2023, 12, 31},
        {"2023/8/2/7", '/', 2023, 8, 2},
        {"8/2/2023", '/', 1, 1, 1},
        {"", '/', 1, 1, 1},
        {"2023/8", '/', 1, 1, 1},
        {"2023/x/2", '/', 1, 1, 1},
        {"2023/2/29", '/', 1, 1, 1},
        {"2023/13/1", '/', 1, 1, 1},
        {"2023/8/2", '-', 1, 1, 1},
        {"0/1/1", '/', 1, 1, 1},
        {"99999999999/1/1", '/', 1, 1, 1},
    };
    for (const auto& c : cases) {
        // A new capture for each case keeps the error count to that case alone.
        engine::Log::Capture cap;
        auto d = ToolHelper::ToDateTime(c.text, c.sep);
        EXPECT_EQ(d.Year(), c.y) << c.text;
        EXPECT_EQ(d.Month(), c.m) << c.text;
        EXPECT_EQ(d.Day(), c.d) << c.text;
        // A remainder of 0 means midnight, so the 10:30 in one of the texts has been dropped.
        EXPECT_EQ(d.ticks % engine::DateTime::TicksPerDay, 0) << c.text;
        EXPECT_EQ(cap.Count(engine::LogLevel::Error), 0) << c.text;  // no error is reported
    }
    // The offer screens pass the time and field separators too; only the date is read.
    EXPECT_EQ(ToolHelper::ToDateTime("2023/8/2  10:30", '/', ':', ','), ToolHelper::ToDateTime("2023/8/2", '/'));
    EXPECT_EQ(ToolHelper::GetTextTime(3661, 0), "01:01:01");
}
