#include "sdk/events/OfflineFiles.h"

#include "engine/Log.h"
#include "sdk/events/EventLineCodec.h"

#include <fstream>
#include <stdexcept>

namespace jambry {

std::mutex& OfflineFiles::WriteMutex() {
    static std::mutex m;
    return m;
}

std::vector<EventItem> OfflineFiles::ReadEventLines(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw std::runtime_error("cannot open " + path.string());
    std::vector<EventItem> items;
    std::string line;
    while (std::getline(in, line)) {
        if (line.find_first_not_of(" \t\r\n\f\v") == std::string::npos) continue;
        EventItem item;
        switch (EventLineCodec::Read(line, item)) {
            case EventLineCodec::ReadResult::Record: break;
            case EventLineCodec::ReadResult::NoRecord:
                engine::Log::Warning("Not DeserializeObject");
                continue;
            case EventLineCodec::ReadResult::Unreadable:
                engine::Log::Warning("Deserialize line failed in file {}: not an event record", path.string());
                continue;
        }
        items.push_back(std::move(item));
    }
    if (in.bad()) throw std::runtime_error("cannot read " + path.string());
    return items;
}

}  // namespace jambry
