/*
 * Checks how registered structs are turned into JSON text and back. Each struct passed to
 * JAMBRY_JSON_RECORD is written with ToJsonText and read with FromJsonText, and the tests compare
 * exact text, single fields or bit patterns. They share a fixture that captures the log, because a
 * value of the wrong type is reported there while the read as a whole still succeeds. Later tests
 * call JsonParse directly for depth, size, key order and large key counts. One test switches the
 * process-wide number locale and must put it back.
 */
#include "engine/Json.h"

#include <gtest/gtest.h>

#include <bit>
#include <clocale>
#include <cstdlib>
#include <cfloat>
#include <cstdint>
#include <limits>

#include "engine/Log.h"
#include "tests/support/EngineFixture.h"

namespace jt {

// The values have gaps, so the expected "kind":2 for Gold shows that the number is written and not
// the position, which would be 1.
enum class Kind { None = 0, Gold = 2, Ruby = 7 };

struct Inner {
    int id = 0;
    std::string name;
};
JAMBRY_JSON_RECORD(Inner, id, name)

struct Record {
    // Several defaults here are neither zero nor empty, so a field that kept its default can be
    // told from one that was reset.
    int zeta = 5;
    bool alpha = true;
    std::int64_t ticks = 0;
    float rate = -1.0f;
    double ratio = 0.5;
    std::string label = "f1";
    std::vector<int> records = {-1, -1, -1};
    std::vector<Inner> items;
    std::optional<Inner> extra;
    Kind kind = Kind::Gold;
    std::map<std::string, int> counts;
    std::vector<std::string> marks;
};
JAMBRY_JSON_RECORD(Record, zeta, alpha, ticks, rate, ratio, label, records, items, extra, kind, counts, marks)

struct Wide {
    // Each field defaults to its own index, so a value that lands in the wrong field shows up in
    // the text.
    int f0 = 0; int f1 = 1; int f2 = 2; int f3 = 3; int f4 = 4; int f5 = 5; int f6 = 6; int f7 = 7; int f8 = 8; int f9 = 9; int f10 = 10; int f11 = 11; int f12 = 12; int f13 = 13; int f14 = 14; int f15 = 15; int f16 = 16; int f17 = 17; int f18 = 18; int f19 = 19; int f20 = 20; int f21 = 21; int f22 = 22; int f23 = 23; int f24 = 24; int f25 = 25; int f26 = 26; int f27 = 27; int f28 = 28; int f29 = 29; int f30 = 30; int f31 = 31; int f32 = 32; int f33 = 33; int f34 = 34; int f35 = 35; int f36 = 36; int f37 = 37; int f38 = 38; int f39 = 39; int f40 = 40; int f41 = 41; int f42 = 42; int f43 = 43; int f44 = 44; int f45 = 45; int f46 = 46; int f47 = 47; int f48 = 48; int f49 = 49; int f50 = 50; int f51 = 51; int f52 = 52; int f53 = 53; int f54 = 54; int f55 = 55; int f56 = 56; int f57 = 57; int f58 = 58; int f59 = 59; int f60 = 60; int f61 = 61; int f62 = 62; int f63 = 63; int f64 = 64; int f65 = 65; int f66 = 66; int f67 = 67; int f68 = 68; int f69 = 69;
};
JAMBRY_JSON_RECORD(Wide, f0, f1, f2, f3, f4, f5, f6, f7, f8, f9, f10, f11, f12, f13, f14, f15, f16, f17, f18, f19, f20, f21, f22, f23, f24, f25, f26, f27, f28, f29, f30, f31, f32, f33, f34, f35, f36, f37, f38, f39, f40, f41, f42, f43, f44, f45, f46, f47, f48, f49, f50, f51, f52, f53, f54, f55, f56, f57, f58, f59, f60, f61, f62, f63, f64, f65, f66, f67, f68, f69)

struct Numbers {
    float f = 0;
    double d = 0;
    // Signed and unsigned 64-bit fields are both needed: the largest unsigned value does not fit
    // the signed type.
    std::int64_t i = 0;
    std::uint64_t u = 0;
    std::vector<float> fs;
};
JAMBRY_JSON_RECORD(Numbers, f, d, i, u, fs)

}  // namespace jt

namespace {

using engine::FromJsonText;
using engine::ToJsonText;

class JsonRecords : public ::testing::Test {
protected:
    // The capture member is built before this body runs. GoogleTest makes a new fixture for each
    // test, so each test counts errors on its own capture.
    JsonRecords() { engine::Log::SetConsole(false); }
    engine::Log::Capture log;
};

TEST_F(JsonRecords, WritesKeysInFieldOrderCompact) {
    jt::Record r;
    r.items = {{3, "a"}, {4, ""}};
    r.counts = {{"x", 1}};
    r.marks = {"1-2-1"};
    // Compares the whole text, so spacing, key order and form all matter: a whole float keeps its
    // ".0", an empty optional is null and an enum is a bare number.
    EXPECT_EQ(ToJsonText(r),
              R"({"zeta":5,"alpha":true,"ticks":0,"rate":-1.0,"ratio":0.5,"label":"f1","records":[-1,-1,-1],)"
              R"("items":[{"id":3,"name":"a"},{"id":4,"name":""}],"extra":null,"kind":2,"counts":{"x":1},)"
              R"("marks":["1-2-1"]})");
}

TEST_F(JsonRecords, RoundTripsNestedRecordsListsAndOptionals) {
    jt::Record r;
    r.zeta = -9;
    r.alpha = false;
    r.label = "héllo \"q\"";
    r.items = {{1, "one"}, {2, "two"}};
    r.extra = jt::Inner{7, "x"};
    r.kind = jt::Kind::Ruby;
    r.counts = {{"a", 1}, {"b", 2}};
    jt::Record back;
    // A new Record already holds three -1 entries, the same as r. Emptying the list first means
    // the later comparison passes only if the reader filled it.
    back.records.clear();
    ASSERT_TRUE(FromJsonText(ToJsonText(r), back));
    // Comparing the two texts covers the registered fields in one go; the checks after it look at
    // the values themselves, which a fault shared by writer and reader could hide.
    EXPECT_EQ(ToJsonText(back), ToJsonText(r));
    ASSERT_TRUE(back.extra);
    EXPECT_EQ(back.extra->id, 7);
    EXPECT_EQ(back.kind, jt::Kind::Ruby);
    EXPECT_EQ(back.records, (std::vector<int>{-1, -1, -1}));
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0);
}

TEST_F(JsonRecords, MissingKeysKeepDefaultsAndUnknownKeysAreIgnored) {
    jt::Record r;
    // The unknown key holds an object with a list inside, so the reader has to pass over a whole
    // subtree. The list item also has an unknown key and lacks its name.
    ASSERT_TRUE(FromJsonText(R"({"unknown":{"deep":[1,2]},"zeta":8,"items":[{"id":4,"other":1}]})", r));
    EXPECT_EQ(r.zeta, 8);
    EXPECT_TRUE(r.alpha);
    EXPECT_EQ(r.rate, -1.0f);
    EXPECT_EQ(r.label, "f1");
    EXPECT_EQ(r.records, (std::vector<int>{-1, -1, -1}));
    ASSERT_EQ(r.items.size(), 1u);
    EXPECT_EQ(r.items[0].id, 4);
    EXPECT_EQ(r.items[0].name, "");
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0);
}

TEST_F(JsonRecords, WrongTypedKeyKeepsDefaultAndLogsOneErrorNamingIt) {
    struct Case {
        const char* key;
        const char* value;
    };
    // The numeric cases sit just outside what the field can hold: 4294967296 is 2^32, too big for
    // a 32-bit int, and 3.403e38 is just above the largest float, about 3.4028e38, though a double
    // holds it. Null is an error for an int, unlike for the strings, lists and optionals tested
    // below.
    const Case cases[] = {
        {"zeta", R"("5")"},        {"zeta", "5.5"},         {"zeta", "4294967296"}, {"zeta", "null"},
        {"alpha", "1"},            {"ticks", "true"},       {"rate", R"("0.1")"},   {"rate", "1e39"},    {"rate", "3.403e38"},
        {"ratio", "[]"},           {"label", "3"},          {"records", "[1,\"2\"]"},
        {"records", "{}"},         {"items", "[1]"},        {"extra", "4"},         {"kind", "1.5"},
        {"counts", R"({"a":"b"})"}, {"marks", R"(["a",1])"},
    };
    // The text of an untouched record. Comparing against it also catches a partly applied value,
    // such as the 1 from [1,"2"] left in the list.
    const std::string defaults = ToJsonText(jt::Record{});
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.key) + "=" + c.value);
        // The capture lives for the whole test, so without this the count of one error would add
        // up over the cases.
        log.Clear();
        jt::Record r;
        // The read reports success even though the value is refused; the log is the only sign of
        // it.
        ASSERT_TRUE(FromJsonText(std::string("{\"") + c.key + "\":" + c.value + "}", r));
        EXPECT_EQ(ToJsonText(r), defaults);
        EXPECT_EQ(log.Count(engine::LogLevel::Error), 1);
        EXPECT_TRUE(log.Contains(std::string("\"") + c.key + "\""));
    }
}

TEST_F(JsonRecords, NullEmptiesStringsListsAndOptionals) {
    jt::Record r;
    // An optional is empty by default, so it is filled first to show that null really clears it.
    // The label and records already start non-empty.
    r.extra = jt::Inner{};
    ASSERT_TRUE(FromJsonText(R"({"label":null,"records":null,"extra":null,"counts":null})", r));
    EXPECT_EQ(r.label, "");
    EXPECT_TRUE(r.records.empty());
    EXPECT_FALSE(r.extra);
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0);
}

TEST_F(JsonRecords, InvalidUtf8InATextIsReplacedNotThrown) {
    // The literal is split because a hex escape takes in every hex digit that follows, and "b" is
    // one. The byte 0xFF cannot occur in valid UTF-8; the text gets EF BF BD in its place, the
    // encoding of U+FFFD.
    jt::Inner in{1, std::string("a\xFF" "b")};
    std::string text = ToJsonText(in);
    EXPECT_EQ(text, "{\"id\":1,\"name\":\"a\xEF\xBF\xBD" "b\"}");
    jt::Inner back;
    ASSERT_TRUE(FromJsonText(text, back));
    EXPECT_EQ(back.name, "a\xEF\xBF\xBD" "b");
}

TEST_F(JsonRecords, IntegersAreExactAtTheExtremes) {
    jt::Numbers n;
    n.i = std::numeric_limits<std::int64_t>::min();
    // 2^64 - 1 is far above 2^53, past which a double no longer holds every integer, so a detour
    // through double would change the digits.
    n.u = std::numeric_limits<std::uint64_t>::max();
    std::string text = ToJsonText(n);
    EXPECT_NE(text.find(R"("i":-9223372036854775808)"), std::string::npos) << text;
    EXPECT_NE(text.find(R"("u":18446744073709551615)"), std::string::npos) << text;
    jt::Numbers back;
    ASSERT_TRUE(FromJsonText(text, back));
    EXPECT_EQ(back.i, n.i);
    EXPECT_EQ(back.u, n.u);

    ASSERT_TRUE(FromJsonText(R"({"i":9223372036854775807,"u":0})", back));
    EXPECT_EQ(back.i, std::numeric_limits<std::int64_t>::max());
    // 3.0 is an integral number and reads as 3.
    ASSERT_TRUE(FromJsonText(R"({"i":3.0})", back));
    EXPECT_EQ(back.i, 3);
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0);
}

TEST_F(JsonRecords, FloatsUseShortestTextAndReadBackBitEqual) {
    struct Case {
        float value;
        const char* text;
    };
    // 16777217 is 2^24 + 1, which a float cannot hold: the literal already rounds to 16777216,
    // hence that text. FLT_TRUE_MIN is about 1.4e-45, yet "1e-45" is enough to name it, since no
    // other float is nearer.
    const Case cases[] = {
        {0.1f, "0.1"},        {1e-7f, "1e-07"},  {3.4e38f, "3.4e+38"},    {-1.0f, "-1.0"},
        {16777217.0f, "16777216.0"}, {0.3f, "0.3"}, {FLT_MAX, "3.4028235e+38"}, {FLT_TRUE_MIN, "1e-45"},
        {123.456f, "123.456"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        jt::Numbers n;
        n.f = c.value;
        n.fs = {c.value};
        std::string text = ToJsonText(n);
        // The comma here and the bracket below end the number, so a longer text such as
        // 0.10000000149 does not pass for 0.1.
        EXPECT_NE(text.find(std::string("\"f\":") + c.text + ","), std::string::npos) << text;
        EXPECT_NE(text.find(std::string("\"fs\":[") + c.text + "]"), std::string::npos) << text;
        jt::Numbers back;
        ASSERT_TRUE(FromJsonText(text, back));
        // Compares bits because == would accept 0.0 for -0.0.
        EXPECT_EQ(std::bit_cast<std::uint32_t>(back.f), std::bit_cast<std::uint32_t>(c.value));
        ASSERT_EQ(back.fs.size(), 1u);
        EXPECT_EQ(std::bit_cast<std::uint32_t>(back.fs[0]), std::bit_cast<std::uint32_t>(c.value));
    }
}

TEST_F(JsonRecords, DoublesRoundTripBitEqual) {
    // Covers a fraction with no finite decimal form, both ends of the positive range including the
    // smallest subnormal, and a whole number above 2^53.
    const double values[] = {0.1, 1.0 / 3.0, DBL_MAX, DBL_TRUE_MIN, -2.5e-300, 630822816000000000.0, 0.0};
    for (double v : values) {
        jt::Numbers n;
        n.d = v;
        jt::Numbers back;
        ASSERT_TRUE(FromJsonText(ToJsonText(n), back));
        EXPECT_EQ(std::bit_cast<std::uint64_t>(back.d), std::bit_cast<std::uint64_t>(v)) << ToJsonText(n);
    }
}

TEST_F(JsonRecords, RecordsWithManyFields) {
    jt::Wide w;
    // Differs from the default 69, and back.f69 is set to 0 below, so -69 can come only from the
    // text.
    w.f69 = -69;
    std::string text = ToJsonText(w);
    EXPECT_EQ(text.substr(0, 15), R"({"f0":0,"f1":1,)");
    // The closing brace is part of the search, which shows that f69 is the last key.
    EXPECT_NE(text.find(R"("f68":68,"f69":-69})"), std::string::npos);
    jt::Wide back;
    back.f69 = 0;
    ASSERT_TRUE(FromJsonText(text, back));
    EXPECT_EQ(back.f69, -69);
}

TEST_F(JsonRecords, TextThatIsNotAnObjectIsRejected) {
    jt::Record r;
    // 11 is neither the default 5 nor the 1 in the text with the trailing comma, so a reader that
    // stored fields before finding the error would be noticed.
    r.zeta = 11;
    for (const char* text : {"", "{", "[1]", "\"x\"", "{\"zeta\":1,}", "nul"}) {
        EXPECT_FALSE(FromJsonText(text, r)) << text;
    }
    EXPECT_EQ(r.zeta, 11);
    EXPECT_FALSE(engine::JsonParse("{bad"));
    // A list is fine for JsonParse; the demand for an object at the top belongs to FromJsonText.
    EXPECT_TRUE(engine::JsonParse(" [1, 2] "));
    EXPECT_TRUE(log.lines().empty());
}

// Switches LC_NUMERIC to a locale with a decimal comma, building one with localedef into folder when
// none is installed. False when that is impossible here.
bool UseDecimalCommaLocale(const std::filesystem::path& folder) {
    for (const char* name : {"de_DE.UTF-8", "de_DE.utf8", "fr_FR.UTF-8"}) {
        if (std::setlocale(LC_NUMERIC, name)) return true;
    }
    std::string cmd = "localedef -i de_DE -f UTF-8 '" + (folder / "de_DE.UTF-8").string() + "' >/dev/null 2>&1";
    if (std::system(cmd.c_str()) != 0) return false;
    // LOCPATH tells the C library where to look for the locale just built. It is needed only while
    // setlocale loads it, so it is removed straight after.
    setenv("LOCPATH", folder.c_str(), 1);
    bool ok = std::setlocale(LC_NUMERIC, "de_DE.UTF-8") != nullptr;
    unsetenv("LOCPATH");
    return ok;
}

TEST_F(JsonRecords, NumbersIgnoreTheProcessLocale) {
    testsupport::TempDir dir;
    if (!UseDecimalCommaLocale(dir.path())) GTEST_SKIP() << "no locale with a decimal comma available";
    EXPECT_EQ(std::string(std::localeconv()->decimal_point), ",");
    jt::Numbers n;
    n.d = 1.5;
    n.f = 2.25f;
    n.fs = {0.1f};
    std::string text = ToJsonText(n);
    jt::Numbers back;
    bool ok = FromJsonText(R"({"f":0.1,"d":-2.5e-3,"fs":[1.75]})", back);
    // The locale belongs to the whole process, so it goes back to "C" before the checks: a failing
    // ASSERT leaves the test early and would skip a later reset.
    std::setlocale(LC_NUMERIC, "C");
    EXPECT_EQ(text, R"({"f":2.25,"d":1.5,"i":0,"u":0,"fs":[0.1]})");
    ASSERT_TRUE(ok);
    EXPECT_EQ(back.f, 0.1f);
    EXPECT_EQ(back.d, -2.5e-3);
    EXPECT_EQ(back.fs, std::vector<float>{1.75f});
}

}  // namespace

namespace {

// Nested(3) gives "[[[]]]", so depth counts the open lists at the innermost point.
std::string Nested(int depth) { return std::string(depth, '[') + std::string(depth, ']'); }

TEST_F(JsonRecords, TheReaderRefusesDeepNestingWithAClearError) {
    std::string error;
    EXPECT_TRUE(engine::JsonParse(Nested(engine::kJsonMaxDepth), &error)) << error;
    // One level past the limit tests the boundary, and 200000 levels test that the refusal comes
    // before recursion could use up the stack.
    for (int depth : {engine::kJsonMaxDepth + 1, 200000}) {
        EXPECT_FALSE(engine::JsonParse(Nested(depth), &error)) << depth;
        EXPECT_NE(error.find("nested deeper than 256 levels"), std::string::npos) << error;
    }
    // Objects count the same as lists, and a deep save is only text that does not read.
    std::string objects;
    // The text is well formed, with as many closing braces added below, so depth is the only
    // reason to refuse it.
    for (int i = 0; i < 100000; ++i) objects += "{\"a\":";
    jt::Record r;
    EXPECT_FALSE(FromJsonText(objects + "1" + std::string(100000, '}'), r));
}

TEST_F(JsonRecords, TheReaderRefusesTextBeyondItsBoundBeforeParsing) {
    std::string error;
    // The text is exactly 7 bytes, so the bound is inclusive. The next call adds one space, which
    // changes no value but still counts.
    EXPECT_TRUE(engine::JsonParse("[1,2,3]", &error, 7));
    EXPECT_FALSE(engine::JsonParse("[1,2,3] ", &error, 7));
    EXPECT_EQ(error, "8 bytes, more than the 7 bytes allowed");
    EXPECT_FALSE(engine::JsonParse("{\"a\":", &error));
    EXPECT_FALSE(error.empty());
}

TEST_F(JsonRecords, ObjectsKeepKeyOrderAndARepeatedKeyKeepsItsPlaceAndLastValue) {
    // Past the first few keys the reader indexes them: both sides of that switch.
    for (int n : {3, 40}) {
        std::string text = "{";
        // Keys count down: for n = 3 this writes k3, k2, k1, then k1 and k2 are repeated. The size
        // stays 3 and k1 stays last; if repeats moved to the end, k2 would be last.
        for (int i = 0; i < n; ++i) text += fmt::format("\"k{}\":{},", n - i, i);
        text += "\"k1\":\"last\",\"k2\":{\"z\":1,\"y\":2}}";
        auto j = engine::JsonParse(text);
        ASSERT_TRUE(j) << n;
        ASSERT_EQ(j->size(), static_cast<std::size_t>(n));
        EXPECT_EQ(j->begin().key(), fmt::format("k{}", n));
        EXPECT_EQ((*j)["k1"], "last");
        EXPECT_EQ(std::prev(j->end()).key(), "k1");
        // "z" before "y" shows that a nested object keeps its written order too and is not sorted.
        EXPECT_EQ(engine::JsonDump((*j)["k2"]), "{\"z\":1,\"y\":2}");
    }
}

// Quadratic key handling took minutes here; the reader and the map writer are linear.
TEST_F(JsonRecords, ManyKeysReadAndWriteInOnePass) {
    constexpr int n = 200000;
    std::string text = "{";
    for (int i = 0; i < n; ++i) text += fmt::format("{}\"key{}\":{}", i ? "," : "", i, i);
    text += "}";
    jt::Record r;
    ASSERT_TRUE(FromJsonText(text, r));  // unknown keys, all ignored
    auto j = engine::JsonParse(text);
    ASSERT_TRUE(j);
    // The same text is now read as a map, where each key becomes an entry. The keys are all
    // different, so a size below n would mean that some were lost.
    std::map<std::string, int> counts;
    ASSERT_TRUE(engine::FromJson(*j, counts));
    EXPECT_EQ(counts.size(), static_cast<std::size_t>(n));
    EXPECT_EQ(engine::ToJson(counts).size(), static_cast<std::size_t>(n));
}

}  // namespace
