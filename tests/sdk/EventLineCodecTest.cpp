// The event-file line form equals the general JSON writer's output and reads back the same record.
#include "engine/Json.h"
#include "engine/Log.h"
#include "sdk/events/EventLineCodec.h"

#include <gtest/gtest.h>

namespace jambry {
namespace {

TEST(EventLineCodec, MatchesTheGeneralJsonForm) {
    engine::Log::SetConsole(false);
    engine::Log::Capture quiet;
    // Covers what a hand-written line form can get wrong: missing against empty parameters,
    // escapes and control characters, multi-byte UTF-8, invalid bytes and empty strings.
    std::vector<EventItem> cases{
        EventItem("plain", std::vector<Parameter>{{"a", "1"}, {"b", ""}}),
        EventItem("none", std::nullopt),
        EventItem("empty", std::vector<Parameter>{}),
        EventItem("quote\"back\\slash/", std::vector<Parameter>{{"ctl", "\b\f\n\r\t\x01\x1f\x7f"}}),
        EventItem("caf\xC3\xA9 \xF0\x9F\x8D\x94", std::vector<Parameter>{{"\xE2\x82\xAC", "x"}}),
        EventItem("bad \xC3", std::vector<Parameter>{{"v", "\xFF\xFE"}}),  // invalid UTF-8: general writer
        EventItem("", std::vector<Parameter>{{"", ""}}),
    };
    for (const auto& e : cases) {
        std::string line;
        EventLineCodec::Append(line, e);
        // Byte equality also shows that Append adds no line break of its own.
        EXPECT_EQ(line, engine::ToJsonText(e)) << e.eventName;
        EventItem back;
        ASSERT_EQ(EventLineCodec::Read(line, back), EventLineCodec::ReadResult::Record) << line;
        EventItem general;
        ASSERT_TRUE(engine::FromJsonText(line, general));
        // Compared with the general reader's result and not with the original event, because
        // invalid UTF-8 need not survive being written as JSON.
        EXPECT_EQ(back, general) << line;
    }
}

TEST(EventLineCodec, ReadsOtherShapesAndRefusesJunk) {
    engine::Log::SetConsole(false);
    engine::Log::Capture quiet;
    struct Case {
        std::string line;
        EventLineCodec::ReadResult result;
        std::string name;
    };
    using R = EventLineCodec::ReadResult;
    for (const auto& c : std::vector<Case>{
             {R"({ "parameters": [ {"value":"1","name":"a"} ], "eventName": "spaced" })", R::Record, "spaced"},
             {R"({"eventName":"u\u00e9"})", R::Record, "u\xC3\xA9"},
             {R"({"eventName":"crlf","parameters":[]})"
              "\r",
              R::Record, "crlf"},
             {"null", R::NoRecord, ""},
             {"{broken", R::Unreadable, ""},
             {"[1,2]", R::Unreadable, ""},
             {"\"text\"", R::Unreadable, ""},
             {"{\"eventName\":\"\xFF\"}", R::Unreadable, ""},
         }) {
        EventItem e;
        EXPECT_EQ(EventLineCodec::Read(c.line, e), c.result) << c.line;
        if (c.result == R::Record) {
            EXPECT_EQ(e.eventName, c.name);
        }
    }
    EventItem spaced;
    EventLineCodec::Read(R"({ "parameters": [ {"value":"1","name":"a"} ], "eventName": "spaced" })", spaced);
    // The value stands before the name in that line, so this checks that the fields are matched by
    // key and not by position.
    EXPECT_EQ(*spaced.parameters, (std::vector<Parameter>{{"a", "1"}}));
}

}  // namespace
}  // namespace jambry
