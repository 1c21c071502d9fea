#pragma once
// The readers of outside data as fuzz entry points: each takes one input as the game would meet
// it (a save file, a preferences file, a configuration text, a level, an event line, a service
// reply) and must return without crashing, hanging or breaking a sanitizer rule. The libFuzzer
// programs of fuzz/ call them; the fuzz replay test feeds them every committed seed and crash
// input, so the normal test builds cover them too.
#include <string_view>
#include <vector>

namespace jambry {

class FuzzTargets {
public:
    using Entry = void (*)(std::string_view input);
    struct Target {
        const char* name;  // also the folder of its seeds (fuzz/corpus/<name>) and crash inputs
        Entry run;
    };

    // Every target, in a fixed order.
    static const std::vector<Target>& All();
    // The target of that name, or nullptr.
    static Entry Find(std::string_view name);

    static void Save(std::string_view input);          // data.dat and event_data.dat
    static void Json(std::string_view input);          // the JSON reader itself
    static void Prefs(std::string_view input);         // prefs.json
    static void RemoteConfig(std::string_view input);  // a remote value for each key family
    static void Level(std::string_view input);         // level texts and the orders of their waves
    static void Restaurant(std::string_view input);    // restaurant records
    static void EventLine(std::string_view input);     // lines of the event files
    static void LoginFile(std::string_view input);     // the saved login record
    static void MessagePack(std::string_view input);   // first byte: which record; the rest: bytes
    static void SdkJson(std::string_view input);       // first byte: which reply; the rest: body
    static void HttpReply(std::string_view input);     // a whole HTTP response on loopback
    static void CloudRecord(std::string_view input);   // a downloaded cloud copy of the save
};

}  // namespace jambry
