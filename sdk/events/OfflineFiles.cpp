#include "sdk/events/OfflineFiles.h"

#include "engine/Json.h"
#include "engine/Log.h"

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
        auto j = engine::JsonParse(line);
        if (!j) {
            engine::Log::Warning("Deserialize line failed in file {}: not JSON", path.string());
            continue;
        }
        if (j->is_null()) {
            engine::Log::Warning("Not DeserializeObject");
            continue;
        }
        EventItem item;
        if (!j->is_object() || !engine::FromJson(*j, item)) {
            engine::Log::Warning("Deserialize line failed in file {}: not an event record", path.string());
            continue;
        }
        items.push_back(std::move(item));
    }
    if (in.bad()) throw std::runtime_error("cannot read " + path.string());
    return items;
}

}  // namespace jambry
