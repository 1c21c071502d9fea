/*
 * Turns analytics calls into JSON lines in one file. The public log methods each build a record
 * with its own "kind" and pass it to Write, which starts a line with the timestamp, moves the
 * record's fields in after it and queues the line. ReadAll reads back the same file.
 */
#include "platform/LocalAnalytics.h"

#include "engine/Log.h"
#include "platform/JsonLines.h"

namespace platform {

LocalAnalytics::LocalAnalytics(std::filesystem::path dataFolder) : file_(FilePath(dataFolder)) {}

std::filesystem::path LocalAnalytics::FilePath(const std::filesystem::path& dataFolder) {
    if (dataFolder.empty()) return {};
    return dataFolder / "analytics.jsonl";
}

void LocalAnalytics::Write(engine::Json record) {
    engine::Json line = engine::Json::object();
    line["time"] = JsonLines::Timestamp();
    for (auto& [k, v] : record.items()) line[k] = std::move(v);
    JsonLines::AppendLater(file_, line);  // a file write per event would cost the frame that logs it
}

void LocalAnalytics::LogEvent(std::string_view name, const AnalyticsParams& params) {
    // Starts as an object, so an event without parameters is written with "params":{} and not
    // null.
    engine::Json p = engine::Json::object();
    // A name given twice keeps its later value, since both assign the same key.
    for (const auto& param : params)
        std::visit([&](const auto& v) { p[param.name] = v; }, param.value.v);
    Write({{"kind", "event"}, {"name", std::string(name)}, {"params", std::move(p)}});
}

void LocalAnalytics::SetUserProperty(std::string_view name, std::string_view value) {
    Write({{"kind", "user_property"}, {"name", std::string(name)}, {"value", std::string(value)}});
}

void LocalAnalytics::SetUserId(std::string_view id) { Write({{"kind", "user_id"}, {"value", std::string(id)}}); }

std::vector<engine::Json> LocalAnalytics::ReadAll() const { return JsonLines::ReadAll(file_); }

}  // namespace platform
