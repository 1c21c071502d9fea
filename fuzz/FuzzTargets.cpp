/*
 * Feeds raw input to one reader at a time and aborts through Require when a promise of that reader
 * is broken. All pairs the target names with their functions and Find looks one up. Input that a
 * reader refuses is a normal result, so a target just returns; further checks start once a value
 * was read, often by writing it out and reading it again. The scratch folder, the preferences, the
 * remote hook and the loopback server are shared by the whole process, so a target replaces or
 * resets what it uses, and targets must not run side by side.
 */
#include "fuzz/FuzzTargets.h"

#include "core/CheckInternetConfigData.h"
#include "core/ConfigSource.h"
#include "core/CustomerPanelConfig.h"
#include "core/DataController.h"
#include "core/DeviceIdData.h"
#include "core/EventConfigs.h"
#include "core/EventData.h"
#include "core/EventPassData.h"
#include "core/ExtraJobData.h"
#include "core/FreeBoostLevelData.h"
#include "core/GachaPanelConfig.h"
#include "core/ItemEventPassDataDefaults.h"
#include "core/ItemsData.h"
#include "core/LevelData.h"
#include "core/NewUpdateData.h"
#include "core/RemoteCMPData.h"
#include "core/RestaurantData.h"
#include "core/TrialConfig.h"
#include "core/VersionApp.h"
#include "core/account/DatabaseClient.h"
#include "engine/Files.h"
#include "engine/Json.h"
#include "engine/Log.h"
#include "engine/Nrbf.h"
#include "engine/Preferences.h"
#include "kitchen/OrderFactory.h"
#include "platform/Http.h"
#include "sdk/events/EventLineCodec.h"
#include "sdk/net/ErrorMessage.h"
#include "sdk/net/VarkelSerializer.h"
#include "sdk/wire/ConfigResponse.h"
#include "sdk/wire/GeoInfo.h"
#include "sdk/wire/LoginInfo.h"
#include "sdk/wire/MessagePackSerializer.h"
#include "sdk/wire/SDKVersion.h"
#include "sdk/wire/UpdateInfo.h"

#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <stdexcept>
#include <string>
#include <thread>

namespace jambry {

namespace {

// A crash in a fuzz run is any abort; a broken promise of a reader is one too.
void Require(bool ok, const char* what) {
    // abort rather than an exception, so no handler on the way up can swallow the failure.
    if (!ok) {
        std::fprintf(stderr, "fuzz: %s\n", what);
        std::abort();
    }
}

// Once per process: no console noise, and a scratch folder for the readers of files, removed
// when the process ends.
class ScratchFolder {
public:
    ScratchFolder() {
        engine::Log::SetConsole(false);
        // The file writer is made before this folder, so it is still there when the folder goes.
        engine::Files::WaitForWrites();
        std::string pattern = (std::filesystem::temp_directory_path() / "jambry-fuzz-XXXXXX").string();
        // mkdtemp writes the final name over the X characters, so it needs a writable string, and
        // pattern holds the real path only after this call.
        Require(::mkdtemp(pattern.data()) != nullptr, "no scratch folder");
        path_ = pattern;
    }
    // Pending writes are waited for first, or a late one could put a file into the folder while it
    // is being removed. The error_code form keeps a failed removal from throwing out of a
    // destructor.
    ~ScratchFolder() {
        engine::Files::WaitForWrites();
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }
    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
};

// The first call sets everything up and later ones only return the path. Targets that need no
// files still call it, because the constructor also silences the console log.
const std::filesystem::path& Scratch() {
    static const ScratchFolder folder;
    return folder.path();
}

// Records read from JSON text are written back and read again: what was read must survive.
template <class T>
void ReadRecord(std::string_view text) {
    // Only the second read is checked, not that both records hold equal values.
    T record{};
    if (!engine::FromJsonText(text, record)) return;
    T again{};
    Require(engine::FromJsonText(engine::ToJsonText(record), again), "a record read from JSON does not read back");
}

// The same round trip for packed bytes. The second decode fails the run only when it gives no
// value and also reports an error text.
template <class T>
void ReadPack(std::string_view bytes) {
    auto v = MessagePackSerializer::Deserialize<T>(bytes);
    if (!v) return;
    const auto packed = MessagePackSerializer::Serialize(*v);
    std::string error;
    auto again = MessagePackSerializer::Deserialize<T>(
        std::string_view(reinterpret_cast<const char*>(packed.data()), packed.size()), &error);
    Require(again.has_value() || error.empty(), "a decoded record does not decode after encoding");
}

// A loopback server that answers each connection with the bytes it was handed.
class RawServer {
public:
    RawServer() {
        fd_ = ::socket(AF_INET, SOCK_STREAM, 0);
        // The port stays 0, which lets the system pick a free one, so parallel fuzz processes do
        // not collide; getsockname then tells which it was.
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        // The socket already listens when the constructor ends, so a client may connect before the
        // thread reaches accept.
        Require(fd_ >= 0 && ::bind(fd_, reinterpret_cast<sockaddr*>(&a), sizeof a) == 0 && ::listen(fd_, 4) == 0,
                "no loopback socket");
        socklen_t len = sizeof a;
        ::getsockname(fd_, reinterpret_cast<sockaddr*>(&a), &len);
        port_ = ntohs(a.sin_port);
        std::thread([this] { Serve(); }).detach();  // lives as long as the process
    }
    int port() const { return port_; }
    // Must come before the request that is to receive it; the lock keeps the server thread from
    // copying a half-changed string.
    void SetReply(std::string_view reply) {
        std::lock_guard lock(mu_);
        reply_ = std::string(reply);
    }

private:
    // Serves one connection after another on its own thread, and closes each after the reply, so
    // the end of the stream also marks the end of a reply without a length.
    void Serve() {
        for (;;) {
            int c = ::accept(fd_, nullptr, nullptr);
            if (c < 0) continue;
            // The request is read up to its blank line (a POST's small body may follow; ignored).
            std::string got;
            char buf[4096];
            // The search covers all bytes so far, since the blank line may be split between two
            // reads. A client that closes early or an error ends the loop too.
            while (got.find("\r\n\r\n") == std::string::npos) {
                ssize_t n = ::recv(c, buf, sizeof buf, 0);
                if (n <= 0) break;
                got.append(buf, static_cast<std::size_t>(n));
            }
            std::string reply;
            {
                // The reply is copied under the lock and sent without it, so a slow client cannot
                // hold up SetReply.
                std::lock_guard lock(mu_);
                reply = reply_;
            }
            std::size_t at = 0;
            while (at < reply.size()) {
                // send may take only part of the bytes, so the loop goes on from at. MSG_NOSIGNAL
                // turns a client that hung up into an error return; otherwise SIGPIPE could end
                // the process.
                ssize_t n = ::send(c, reply.data() + at, reply.size() - at, MSG_NOSIGNAL);
                if (n <= 0) break;
                at += static_cast<std::size_t>(n);
            }
            ::shutdown(c, SHUT_RDWR);
            ::close(c);
        }
    }

    int fd_ = -1;
    int port_ = 0;
    // Guards reply_, which the caller's thread writes and the server thread reads.
    std::mutex mu_;
    std::string reply_;
};

}  // namespace

const std::vector<FuzzTargets::Target>& FuzzTargets::All() {
    static const std::vector<Target> all{
        {"save", Save},           {"json", Json},           {"prefs", Prefs},
        {"remote_config", RemoteConfig}, {"level", Level}, {"restaurant", Restaurant},
        {"event_line", EventLine}, {"login_file", LoginFile}, {"msgpack", MessagePack},
        {"sdk_json", SdkJson},     {"http_reply", HttpReply}, {"cloud_record", CloudRecord},
    };
    return all;
}

// Compares the text of the names, not the pointers, and case matters.
FuzzTargets::Entry FuzzTargets::Find(std::string_view name) {
    for (const auto& t : All())
        if (name == t.name) return t.run;
    return nullptr;
}

// The decoded save is also asked for its level and remaining experience, so that odd values pass
// through that arithmetic and not just through the decoder.
void FuzzTargets::Save(std::string_view input) {
    Scratch();
    auto data = DataController::DecodeSave(input);
    if (!data) return;
    (void)data->Level();
    (void)data->GetLevelRemainExperience();
    Require(DataController::DecodeSave(DataController::EncodeSave(*data)).has_value(),
            "a save that was read does not read back");
}

void FuzzTargets::CloudRecord(std::string_view input) {
    Scratch();
    // The size limit of a save applies here too, so larger text is refused before a record is
    // built.
    auto j = engine::JsonParse(input, nullptr, DataController::kMaxSaveBytes);
    if (!j) return;
    DatabaseClient record;
    if (!ReadDatabaseClient(*j, record)) {
        // A fresh record is expected to have the ClientID "null"; if it differs after a refusal,
        // the reader wrote to the record before it had accepted the input.
        Require(record.ClientID == "null", "a refused record changed the held one");
        return;
    }
    // Compared with a default GameData, as on a device that has no progress yet.
    const GameData local;
    const int c = record.CompareData(local);
    Require(c >= -1 && c <= 1, "the comparison answers -1, 0 or 1");
    // Reads as an implication: when SameProgress holds, CompareData must give -1; when it does
    // not, any of the three answers passes.
    Require(!record.SameProgress(local) || c == -1, "equal progress compares as local at least as far");
    engine::Json back;
    to_json(back, record);
    DatabaseClient again;
    Require(ReadDatabaseClient(back, again) && again.ClientID == record.ClientID && again.DateTime == record.DateTime,
            "a record that was read does not read back");
}

void FuzzTargets::Json(std::string_view input) {
    Scratch();
    auto j = engine::JsonParse(input);
    if (!j) return;
    Require(engine::JsonParse(engine::JsonDump(*j)).has_value(), "dumped JSON does not parse");
    // Valid JSON of any shape is then read as a save, to try fields that are missing or of the
    // wrong type.
    GameData data;
    engine::FromJson(*j, data);
}

void FuzzTargets::Prefs(std::string_view input) {
    const auto folder = Scratch() / "prefs";
    std::filesystem::create_directories(folder);
    std::error_code ec;
    // Removes what an earlier input may have left, so that each run starts alike; the error is
    // ignored because the file is often not there.
    std::filesystem::remove(folder / "prefs.json.bad", ec);
    {
        // A plain write: the atomic one syncs to disk, which would make this target crawl.
        std::ofstream out(folder / "prefs.json", std::ios::binary | std::ios::trunc);
        out.write(input.data(), static_cast<std::streamsize>(input.size()));
        Require(static_cast<bool>(out), "cannot write prefs.json");
    }
    // Opened after the block above has closed the stream, so the whole input is in the file by
    // then.
    engine::PlayerPrefs::Open(folder);
    (void)engine::PlayerPrefs::GetInt("SoundOn", 1);
    (void)engine::PlayerPrefs::GetString("CountryCode");
    // The preferences outlive this call, so their values are dropped before the next input.
    engine::PlayerPrefs::DeleteAll();
}

void FuzzTargets::RemoteConfig(std::string_view input) {
    Scratch();
    const std::string text(input);
    // The same text answers for whichever key is asked, so each type below also meets text meant
    // for another. The lambda holds text by reference, so the hook must be cleared before this
    // function returns.
    ConfigSource::SetRemote([&text](const std::string&) { return text; });
    (void)ConfigSource::Load<DeviceIdData>("deviceid_data");
    (void)ConfigSource::Load<VersionApp>("version_data");
    (void)ConfigSource::Load<ExtraJobData>("extrajob_data");
    (void)ConfigSource::Load<EventConfigs>("event_config");
    (void)ConfigSource::Load<FreeBoostLevelData>("free_boost_level_data");
    (void)ConfigSource::Load<ItemsData>("item_config");
    (void)ConfigSource::Load<CheckInternetConfigData>("internet_config");
    (void)ConfigSource::Load<CustomerPanelConfig>("customer_panel_config");
    (void)ConfigSource::Load<GachaPanelConfig>("gacha_panel_config");
    (void)ConfigSource::Load<NewUpdateData>("new_update");
    (void)ConfigSource::Load<RemoteCMPData>("remote_CMP");
    (void)ConfigSource::Load<TrialConfig>("trial_data");
    (void)ConfigSource::Load<EventData>("event_data");
    (void)ConfigSource::Load<EventPassData>("event_pass_data");
    (void)ConfigSource::Load<ItemEventPassDataDefaults>("item_event_pass_data");
    ConfigSource::SetRemote(nullptr);
}

void FuzzTargets::Level(std::string_view input) {
    Scratch();
    LevelData level;
    if (!engine::FromJsonText(input, level)) return;
    const auto products = [](int type) {
        return type >= 1 && type <= 3 ? std::vector<int>{type * 100 + 1, type * 100 + 2} : std::vector<int>{};
    };
    // At most eight waves are tried, which bounds the time one input can take. The index also
    // varies the two flags: wave 0 gets false and true, wave 1 true and false, wave 2 false for
    // both.
    for (std::size_t i = 0; i < level.waves.size() && i < 8; ++i) {
        // A level may list fewer percents than waves; the rest get an empty text.
        const std::string percent = i < level.foodSpawnPercents.size() ? level.foodSpawnPercents[i] : "";
        OrderFactory orders(level.waves[i], percent, i % 2 == 1, products, i == 0);
        for (const auto& order : orders.orders)
            Require(!order.empty() && order.size() <= OrderFactory::MaxDishesPerOrder, "an order out of shape");
    }
}

void FuzzTargets::Restaurant(std::string_view input) { ReadRecord<RestaurantData>(input); }

void FuzzTargets::EventLine(std::string_view input) {
    Scratch();
    EventItem item;
    // Any result other than Record ends the run without a failure.
    if (EventLineCodec::Read(input, item) != EventLineCodec::ReadResult::Record) return;
    std::string line;
    EventLineCodec::Append(line, item);
    EventItem again;
    Require(EventLineCodec::Read(line, again) == EventLineCodec::ReadResult::Record, "an event line does not read back");
}

void FuzzTargets::LoginFile(std::string_view input) {
    Scratch();
    ReadRecord<LoginInfo>(input);
}

void FuzzTargets::MessagePack(std::string_view input) {
    Scratch();
    // The first byte is read below, so empty input has to leave here.
    if (input.empty()) return;
    const auto bytes = input.substr(1);
    // The remainder maps any byte to a case: 9 gives 2, an EventItem. Without the unsigned cast,
    // bytes above 127 could give a negative remainder and land in default. A new case needs a new
    // divisor, and that changes what existing inputs select.
    switch (static_cast<unsigned char>(input[0]) % 7) {
        case 0: return ReadPack<LoginInfo>(bytes);
        case 1: return ReadPack<LoginResponse>(bytes);
        case 2: return ReadPack<EventItem>(bytes);
        case 3: return ReadPack<Parameter>(bytes);
        case 4: return ReadPack<MailBoxItem>(bytes);
        case 5: return ReadPack<std::vector<EventItem>>(bytes);
        default: return ReadPack<std::vector<Parameter>>(bytes);
    }
}

void FuzzTargets::SdkJson(std::string_view input) {
    Scratch();
    if (input.empty()) return;
    const auto body = input.substr(1);
    // Chosen as in MessagePack, but the results are dropped: there is no round trip, so only a
    // crash or a sanitizer report can fail here.
    switch (static_cast<unsigned char>(input[0]) % 7) {
        case 0: (void)VarkelSerializer::Deserialize<ConfigResponse>(body); return;
        case 1: (void)VarkelSerializer::Deserialize<GeoInfo>(body); return;
        case 2: (void)VarkelSerializer::Deserialize<std::vector<MailBoxItem>>(body); return;
        case 3: (void)VarkelSerializer::Deserialize<ErrorMessage>(body); return;
        case 4: (void)VarkelSerializer::Deserialize<UpdateInfo>(body); return;
        case 5: (void)VarkelSerializer::Deserialize<SDKVersion>(body); return;
        default: (void)VarkelSerializer::Deserialize<LoginResponse>(body); return;
    }
}

void FuzzTargets::HttpReply(std::string_view input) {
    Scratch();
    // Made on the first input and kept, so later inputs reuse the same port and thread.
    static RawServer server;
    server.SetReply(input);
    // A POST: it follows no redirect, so no reply can send the client anywhere but here.
    auto request = platform::HttpRequestData::Post("http://127.0.0.1:" + std::to_string(server.port()) + "/api/x",
                                                   "page", {{"Content-Type", "application/x-msgpack"}}, 2.0);
    // 65536 bytes; a longer body must be cut or refused by the client, which the check after
    // Perform tests.
    request.maxBodyBytes = 64 * 1024;
    const auto reply = platform::Http::Perform(request);
    Require(reply.body.size() <= request.maxBodyBytes, "a reply body passed its bound");
    // Only a reply that counts as ok has its body read as a login, so an input needs a valid
    // response head to get this far.
    if (reply.ok()) (void)VarkelSerializer::Deserialize<LoginResponse>(reply.body);
}

}  // namespace jambry
