// The save file: its exact bytes, the round trip, atomic writes and unreadable files.
#include "tests/core/DataFixture.h"

#include "engine/Json.h"
#include "engine/Log.h"
#include "engine/Nrbf.h"

#include <gtest/gtest.h>

#include <fstream>

using namespace jambry;

namespace {

// Each byte is taken from an unsigned copy, lowest first, so negative values work too: 1 gives 01
// 00 00 00 and -1 gives FF FF FF FF. The order comes from the shifts and not from the machine's
// own byte order.
std::string Le32(std::int32_t v) {
    std::string s(4, '\0');
    for (int i = 0; i < 4; ++i) s[static_cast<size_t>(i)] = static_cast<char>((static_cast<std::uint32_t>(v) >> (8 * i)) & 0xFF);
    return s;
}

// Builds a length prefix from groups of seven bits, lowest group first, with the top bit set on
// each byte that has another one after it. For 300 the first group is 44, stored as AC hex because
// 2 is left over, and the second byte is 02. The loop tests at its end, so a length of 0 still
// yields one zero byte.
std::string SevenBit(size_t n) {
    std::string s;
    do {
        unsigned char b = n & 0x7F;
        n >>= 7;
        if (n) b |= 0x80;
        s += static_cast<char>(b);
    } while (n);
    return s;
}

// Binary mode keeps line-end bytes from being translated, and truncation drops what an earlier
// case left in the file. The stream closes when the function returns, so the bytes can be read
// back straight afterwards.
void WriteRaw(const std::filesystem::path& p, const std::string& bytes) {
    std::ofstream f(p, std::ios::binary | std::ios::trunc);
    f << bytes;
}

// A file that can't be read and an empty one both come back as "". Tests that must tell them apart
// need Files::Exists or a comparison with non-empty bytes.
std::string ReadRaw(const std::filesystem::path& p) { return engine::Files::ReadAll(p).value_or(""); }

class SaveFile : public coretest::DataTest {};

}  // namespace

TEST_F(SaveFile, SmallRecordIsHeaderStringRecordAndEndRecordWithKeysInFieldOrder) {
    GameData g;
    g.xp = 7;
    g.userID = "u1";
    std::string json = engine::ToJsonText(g);
    std::string bytes = DataController::EncodeSave(g);

    // Built by hand rather than with the engine's writer, so a change of format on the encoding
    // side can't also change the expectation. The zero byte uses the count-and-character
    // constructor, since a plain literal would end at its first zero and add nothing.
    std::string expected = std::string(1, '\x00') + Le32(1) + Le32(-1) + Le32(1) + Le32(0) + std::string(1, '\x06') +
                           Le32(1) + SevenBit(json.size()) + json + std::string(1, '\x0B');
    EXPECT_EQ(bytes, expected);
    ASSERT_GT(json.size(), 127u) << "the length prefix must take two 7-bit groups here";
    // Searching backwards from position 0 can match only at the very start, so this is a "starts
    // with" test.
    EXPECT_EQ(json.rfind("{\"xp\":7,\"gold\":0,\"ruby\":0,\"energy\":0,", 0), 0u) << json;
    // Compact output is part of the format. The check holds for this record because none of its
    // own strings contains a space.
    EXPECT_EQ(json.find(' '), std::string::npos);

    auto parsed = engine::JsonParse(json);
    ASSERT_TRUE(parsed);
    std::vector<std::string> keys;
    // Keys are gathered in the order the parsed object yields them, and the vectors are compared
    // element by element. A new, renamed or moved field in GameData therefore needs the same
    // change in the list below.
    for (auto& [k, v] : parsed->items()) keys.push_back(k);
    std::vector<std::string> order{
        "xp", "gold", "ruby", "energy", "ticket1", "ticket2", "ticket3", "energyTimeStamp", "unlimitedEnergyTimeStamp",
        "IceCreamTimeStamp", "videoRewardTimeStamp", "pbTimeStamp", "unlimitedEnergyTime", "IceCreamTimeDuration",
        "videoRewardDuration", "pbTimeDuration", "gameResultRecords", "restaurantRewardRecords", "itemStates",
        "machineStates", "ingredientStates", "machineStatesTrial", "ingredientStatesTrial", "levelStates",
        "achivementDatas", "completedTutorials", "IceCreamLevel", "userID", "SaveTime", "userIapValue", "payingType",
        "RemoveAds", "hasClaimLoginReward", "canShowRemoveAds", "Subscribed", "pbLevel", "pbRuby", "hasAllowATT",
        "customerCollection", "customerDatas", "customerShowOff", "dataUpgrade", "levelLosed", "deliveredReceipts",
        "grantMarks"};
    EXPECT_EQ(keys, order);
    EXPECT_EQ((*parsed)["userID"], "u1");
    EXPECT_EQ((*parsed)["achivementDatas"].dump(), "{\"ListAchivementData\":[]}");
    EXPECT_EQ((*parsed)["dataUpgrade"].dump(), "{\"listUpgrade\":[]}");
}

TEST_F(SaveFile, FullRecordRoundTripsThroughTheFileWith64BitSaveTime) {
    LoadFresh();
    // A reference to the controller's own record, so edits to g are what the next save writes, and
    // g shows what the controller holds after each call.
    GameData& g = dc->gameData;
    g.gold = 123456;
    g.ruby = 77;
    g.energyTimeStamp = 851234567.123456789;
    // 0.1 has no exact binary form, so the written digits must be enough to come back to the
    // identical float.
    g.userIapValue = 0.1f;
    // The two escaped bytes are one accented letter in UTF-8, which takes the id beyond plain
    // ASCII.
    g.userID = "player-\xC3\xA9";
    g.itemStates.front().hasClaimFree = true;
    g.SetLevelState(2, 7, 2);
    g.customerDatas = {CustomerData(1, true), CustomerData(310000, false)};
    g.levelLosed = {"1-3-0"};
    g.dataUpgrade.AddListUpgrade(5);
    g.achivementDatas.ListAchivementData.front().CurrentValue = 9;
    ASSERT_TRUE(dc->SaveData(false));
    std::int64_t stamped = g.SaveTime;
    EXPECT_EQ(stamped, engine::Clock::Now().ticks);
    EXPECT_GT(stamped, std::int64_t{1} << 53) << "ticks need more than a double's exact range";
    g.SaveTime = stamped + 1;  // an odd value above 2^53 must survive exactly
    // The record is passed as a copy because g refers to the very member this call replaces.
    // Unlike SaveData(false), this overload leaves SaveTime as given.
    ASSERT_TRUE(dc->SaveData(GameData(g)));
    EXPECT_EQ(g.SaveTime, stamped + 1) << "adopting a record does not stamp it";

    auto back = DataController::DecodeSave(ReadRaw(SavePath()));
    ASSERT_TRUE(back);
    // Comparing the two texts covers every field the writer puts out. A writer that rounded a
    // number could still give equal texts on both sides, which the direct comparisons of the
    // values below would catch.
    EXPECT_EQ(engine::ToJsonText(*back), engine::ToJsonText(g));
    EXPECT_EQ(back->SaveTime, stamped + 1);
    EXPECT_EQ(back->energyTimeStamp, g.energyTimeStamp);
    EXPECT_EQ(back->userIapValue, 0.1f);
}

TEST_F(SaveFile, WritesAtomicallyAndAShorterSaveReplacesTheWholeFile) {
    LoadFresh();
    // Two hundred entries make the first save clearly longer than the second, so a write over the
    // old bytes without truncation would leave a visible tail.
    for (int i = 0; i < 200; ++i) dc->gameData.levelLosed.push_back("1-1-" + std::to_string(i));
    ASSERT_TRUE(dc->SaveData(false));
    auto longSize = ReadRaw(SavePath()).size();
    dc->gameData.levelLosed.clear();
    ASSERT_TRUE(dc->SaveData(false));
    std::string bytes = ReadRaw(SavePath());
    EXPECT_LT(bytes.size(), longSize);
    // Encoding the record again gives the same bytes as the file because the stamp set by the save
    // is still in gameData.
    EXPECT_EQ(bytes, DataController::EncodeSave(dc->gameData)) << "no tail of the longer save is left";
    EXPECT_FALSE(engine::Files::Exists(data.path() / "data.dat.tmp"));
}

TEST_F(SaveFile, ReaderIgnoresBytesAfterTheEndRecord) {
    LoadFresh();
    dc->gameData.gold = 42;
    // The explicit length of 31 covers the 30 characters of the literal and its closing zero byte,
    // so the tail holds a zero as well as text.
    std::string bytes = DataController::EncodeSave(dc->gameData) + std::string("\x01garbage tail of an older file", 31);
    WriteRaw(SavePath(), bytes);
    // With the record back at its defaults, a gold of 42 can have come only from the file.
    dc->gameData = GameData();
    EXPECT_EQ(dc->ReadSaveFile(), SaveFileStatus::Loaded);
    EXPECT_EQ(dc->gameData.gold, 42);
}

TEST_F(SaveFile, MissingSaveCreatesAndWritesANewPlayerKeepingTheUserId) {
    // The id is stored before there is any save, and creating the new player must carry it over
    // instead of starting with a blank one.
    dc->SaveUserID("device-id-1");
    EXPECT_EQ(dc->LoadLocalData(), SaveFileStatus::Missing);
    const GameData& g = dc->gameData;
    EXPECT_EQ(g.userID, "device-id-1");
    EXPECT_EQ(g.energy, 5);
    EXPECT_EQ(g.pbLevel, 1);
    EXPECT_EQ(g.payingType, "f1");
    EXPECT_EQ(g.IceCreamTimeDuration, 1800);
    // The stamp was taken during the load and is compared with the time now, so this relies on the
    // test clock standing still in between.
    EXPECT_DOUBLE_EQ(g.energyTimeStamp, DataController::NowUtc());
    EXPECT_DOUBLE_EQ(g.IceCreamTimeStamp, DataController::NowUtc());
    EXPECT_EQ(g.gameResultRecords, (std::vector<int>{-1, -1, -1, -1, -1}));
    EXPECT_EQ(g.levelStates.size(), LevelDataController::LoadAllLevels().size());
    EXPECT_EQ(g.achivementDatas.ListAchivementData.size(), 26u);
    EXPECT_TRUE(engine::Files::Exists(SavePath()));
    auto back = DataController::DecodeSave(ReadRaw(SavePath()));
    ASSERT_TRUE(back);
    EXPECT_EQ(back->userID, "device-id-1");
}

TEST_F(SaveFile, UnreadableSaveIsReportedAndLeftUntouched) {
    struct Case {
        const char* name;
        std::string bytes;
    };
    // This one and the broken text below are wrapped by the real writer, so the outer format is
    // valid and the refusal has to come from the JSON inside.
    std::string notAnObject = engine::Nrbf::Write("[1,2,3]");
    std::string badJson = engine::Nrbf::Write("{\"xp\":");
    std::vector<Case> cases{{"garbage", "not a save at all"},
                            {"json array", notAnObject},
                            {"broken json", badJson},
                            {"empty", ""}};
    for (const auto& c : cases) {
        WriteRaw(SavePath(), c.bytes);
        // A fresh capture for each round, so an error logged for one case can't satisfy the count
        // of the next.
        engine::Log::Capture log;
        // The empty case matters here: a file of zero bytes exists, so it must be reported as
        // unreadable and not as missing, which would write a new player over it.
        EXPECT_EQ(dc->LoadLocalData(), SaveFileStatus::Unreadable) << c.name;
        EXPECT_EQ(ReadRaw(SavePath()), c.bytes) << c.name << ": the bad file must stay for the caller";
        EXPECT_GE(log.Count(engine::LogLevel::Error), 1) << c.name;
        EXPECT_EQ(dc->gameData.energy, 5) << c.name << ": a new player is held";
    }
}

TEST_F(SaveFile, AnOverDeepSaveIsUnreadableNotACrash) {
    // Deep enough to overflow any recursive reader's stack.
    std::string deep = "{\"xp\":1,\"x\":" + std::string(200000, '[') + std::string(200000, ']') + "}";
    WriteRaw(SavePath(), engine::Nrbf::Write(deep));
    engine::Log::Capture log;
    EXPECT_EQ(dc->LoadLocalData(), SaveFileStatus::Unreadable);
    // The brackets are balanced and the JSON is otherwise well formed, so the message shows that
    // the depth limit refused it and not some other error.
    EXPECT_TRUE(log.Contains("nested deeper than 256 levels"));
}

TEST_F(SaveFile, OutOfRangeAmountsAndStampsAreBroughtIntoRangeAtTheReader) {
    const std::string text = R"({"xp":-5,"gold":2147483647,"ruby":-2147483648,"energy":-2147483648,)"
                             R"("energyTimeStamp":1e300,"pbTimeStamp":-1,"SaveTime":-9223372036854775808,)"
                             R"("unlimitedEnergyTime":-7,"itemStates":[{"id":1,"quantity":-3}]})";
    engine::Log::Capture log;
    // Values beyond the limits don't make the save unreadable: decoding succeeds and each one is
    // moved to the nearest bound, so -5 xp becomes 0 and a stamp of 1e300 becomes kMaxStamp.
    auto data = DataController::DecodeSave(engine::Nrbf::Write(text));
    ASSERT_TRUE(data);
    EXPECT_EQ(data->xp, 0);
    EXPECT_EQ(data->gold, GameData::kMaxAmount);
    EXPECT_EQ(data->ruby, 0);
    EXPECT_EQ(data->energy, 0);
    EXPECT_EQ(data->energyTimeStamp, GameData::kMaxStamp);
    EXPECT_EQ(data->pbTimeStamp, 0);
    EXPECT_EQ(data->SaveTime, 0);
    EXPECT_EQ(data->unlimitedEnergyTime, 0);
    EXPECT_EQ(data->itemStates.at(0).quantity, 0);
    EXPECT_TRUE(log.Contains("out of range, brought into range: xp, gold, ruby, energy"));
}

TEST_F(SaveFile, FirstControllerIsTheInstanceAndALaterOneStaysInert) {
    EXPECT_EQ(DataController::Instance.get(), dc);
    EXPECT_EQ(dc->currentChapter, -1);
    EXPECT_EQ(dc->dataPath, SavePath().string());
    auto* other = engine::GameObject::Create("Other");
    auto* second = other->AddComponent<DataController>();
    Frames(1);
    EXPECT_TRUE(second->isInert());
    EXPECT_EQ(DataController::Instance.get(), dc);
    EXPECT_NE(engine::GameObject::FindByName("Other"), nullptr) << "the duplicate is not destroyed";
    // The second controller still exists at this point, so the null read below also shows that it
    // doesn't take over. The dc pointer must not be used after this.
    engine::Destroy(services);
    Frames(1);
    EXPECT_EQ(DataController::Instance.get(), nullptr) << "a destroyed instance reads as absent";
}

TEST_F(SaveFile, AValueOfTheWrongTypeIsReadAsItsDefaultAndTheOriginalIsKeptAsideOnce) {
    // Two fields have the wrong type, text for gold and an object where itemStates needs a list,
    // while xp and ruby around them are good and must survive.
    const std::string text = R"({"xp":12,"gold":"lots","ruby":7,"itemStates":{"id":1}})";
    const std::string bytes = engine::Nrbf::Write(text);
    WriteRaw(SavePath(), bytes);
    EXPECT_EQ(dc->LoadLocalData(), SaveFileStatus::Loaded);
    EXPECT_EQ(dc->gameData.xp, 12);
    EXPECT_EQ(dc->gameData.ruby, 7);
    EXPECT_EQ(ReadRaw(data.path() / "data.dat.bad"), bytes) << "the original as it was";
    // Replaces the damaged file with a well-typed one, which the second load then reads.
    dc->SaveData();
    // The next load reads a clean file and leaves the copy as it is.
    WriteRaw(data.path() / "data.dat.bad", "kept");
    EXPECT_EQ(dc->LoadLocalData(), SaveFileStatus::Loaded);
    EXPECT_EQ(ReadRaw(data.path() / "data.dat.bad"), "kept");
}

TEST_F(SaveFile, AGrantsMarkTravelsWithTheSaveAndWinsOverThePreferencesAtLoad) {
    LoadFresh();
    // Marked and saved with the grant; the preferences are lost, or were written ahead of a
    // save that never came: the save's marks are the ones read back.
    dc->SetMark("has_buy_starter_pack", 1);
    dc->SetMark("hub_pending_ticket1", 4);
    // The clearing has to be recorded in the save as well. If the mark were merely absent there,
    // the 9 written to the preferences below would survive the load.
    dc->ClearMark("hub_pending_ticket1");
    // Zero is a value of its own and differs from having no mark. The check at the end reads with
    // a default of -1 to tell the two apart.
    dc->SetMark("received_progress", 0);
    dc->SaveData();
    engine::PlayerPrefs::DeleteAll();
    engine::PlayerPrefs::SetInt("hub_pending_ticket1", 9);
    engine::PlayerPrefs::SetInt("received_progress", 5);
    engine::PlayerPrefs::SetInt("unrelated", 3);
    ASSERT_EQ(dc->LoadLocalData(), SaveFileStatus::Loaded);
    EXPECT_EQ(engine::PlayerPrefs::GetInt("has_buy_starter_pack", 0), 1);
    EXPECT_FALSE(engine::PlayerPrefs::HasKey("hub_pending_ticket1")) << "a cleared mark stays cleared";
    EXPECT_EQ(engine::PlayerPrefs::GetInt("received_progress", -1), 0);
    EXPECT_EQ(engine::PlayerPrefs::GetInt("unrelated", 0), 3) << "other preferences are the game's own";
}
