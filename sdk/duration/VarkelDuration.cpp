/*
 * Keeps each named stopwatch in two parts: seconds banked in duration, and the clock value in
 * dictStartTime at which the current run began. A reading is the banked seconds plus the run so
 * far. Pausing or quitting banks the run and drops the start values, and resuming gives each key a
 * new start, so the time between is not counted. The keys list holds the order in which keys were
 * added.
 */
#include "sdk/duration/VarkelDuration.h"

#include "engine/Json.h"
#include "engine/Log.h"
#include "engine/Preferences.h"
#include "sdk/VarkelClientCore.h"

#include <algorithm>
#include <cmath>
#include <fmt/format.h>

namespace jambry {

VarkelDuration::VarkelDuration(std::string keyData_, VarkelDurationMode mode_, bool hasSave_)
    : mode(mode_), keyData(std::move(keyData_)), hasSave(hasSave_) {}

float VarkelDuration::Now() {
    // A clock set through SetClock takes precedence over the client. With neither, the time stands
    // at 0.
    if (clock_) return static_cast<float>(clock_());
    if (auto* client = VarkelClientCore::GetInstance()) return static_cast<float>(client->TimeCount());
    return 0.0f;
}

void VarkelDuration::SetClock(std::function<int()> clock) { clock_ = std::move(clock); }

void VarkelDuration::OnLoadGame() { LoadDataFromCache(); }

void VarkelDuration::LoadDataFromCache() {
    if (!hasSave) return;
    const auto text = engine::PlayerPrefs::GetString(keyData);
    if (text.empty()) return;
    auto parsed = engine::JsonParse(text);
    if (!parsed || !parsed->is_object()) {
        engine::Log::Error("VarkelDuration From Cache: '{}' is not a JSON object of numbers", keyData);
        return;
    }
    // Values are collected in locals first, so one bad entry leaves the current stopwatches
    // untouched.
    std::map<std::string, float> loaded;
    std::vector<std::string> order;
    for (const auto& [k, v] : parsed->items()) {
        if (!v.is_number() || !std::isfinite(v.get<double>())) {
            engine::Log::Error("VarkelDuration From Cache: the value of '{}' in '{}' is not a number", k, keyData);
            return;
        }
        if (!loaded.count(k)) order.push_back(k);
        loaded[k] = static_cast<float>(v.get<double>());
    }
    duration = std::move(loaded);
    keys = std::move(order);
    InitStartTime();
}

void VarkelDuration::InitStartTime() {
    for (const auto& k : keys) InitStartTime(k);
}

// Moving the start discards the seconds of the current run unless they were banked in duration
// beforehand.
void VarkelDuration::InitStartTime(const std::string& key) { dictStartTime[key] = Now(); }

bool VarkelDuration::Exist(const std::string& key) const { return std::find(keys.begin(), keys.end(), key) != keys.end(); }

void VarkelDuration::ClearAll() {
    duration.clear();
    keys.clear();
    dictStartTime.clear();
}

void VarkelDuration::Start(const std::string& key) {
    if (mode == VarkelDurationMode::SingleKey) {
        lastKey = key;
        // Single-key mode drops the previous stopwatch with its seconds, so a caller who wants
        // them must call End before starting another key.
        ClearAll();
    }
    duration[key] = 0.0f;
    if (!Exist(key)) keys.push_back(key);
    dictStartTime[key] = Now();
}

int VarkelDuration::End(const std::string& key) {
    const int d = GetDuration(key);
    RemoveKey(key);
    return d;
}

int VarkelDuration::GetDuration(const std::string& key) {
    auto it = duration.find(key);
    if (it == duration.end()) return 0;
    auto start = dictStartTime.find(key);
    // A key without a start value is not running and counts only its banked seconds. With 12
    // banked, a start at 100 and the clock at 107, the total is 7 + 12 = 19.
    const float running = start != dictStartTime.end() ? Now() - start->second : 0.0f;
    const float total = running + it->second;
    return static_cast<int>(std::nearbyint(total));  // halves to even (default rounding mode)
}

void VarkelDuration::RemoveKey(const std::string& key) {
    keys.erase(std::remove(keys.begin(), keys.end(), key), keys.end());
    duration.erase(key);
    dictStartTime.erase(key);
}

namespace {

// Whole seconds with one decimal place ("1234.0"), other values in their shortest form, always
// with "." as the decimal mark.
std::string NumberText(float v) {
    if (std::trunc(v) == v && std::fabs(v) < 1e15f) return fmt::format("{:.1f}", static_cast<double>(v));
    return fmt::format("{}", v);
}

}  // namespace

void VarkelDuration::SaveData() {
    if (!hasSave) return;
    std::string text = "{";
    bool first = true;
    auto put = [&](const std::string& k, float v) {
        if (!first) text += ",";
        first = false;
        text += engine::JsonDump(engine::Json(k)) + ":" + NumberText(v);
    };
    // Listed keys are written in the order they were added. The second loop catches durations that
    // Set created, since Set does not add to keys.
    for (const auto& k : keys)
        if (auto it = duration.find(k); it != duration.end()) put(k, it->second);
    for (const auto& [k, v] : duration)
        if (!Exist(k)) put(k, v);
    text += "}";
    engine::PlayerPrefs::SetString(keyData, text);
}

void VarkelDuration::Set(const std::string& key, int value) {
    duration[key] = static_cast<float>(value);
    InitStartTime(key);
}

void VarkelDuration::SaveAllData() {
    // GetDuration and Set are virtual, so the loop walks a copy that stays valid even if an
    // override changes keys.
    const auto snapshot = keys;
    for (const auto& k : snapshot) Set(k, GetDuration(k));
    // Set has just given each key a new start. Dropping these makes readings return the banked
    // seconds alone until InitStartTime runs, and a second save in a row adds nothing.
    dictStartTime.clear();
    SaveData();
}

void VarkelDuration::OnAppPause(bool pause) {
    if (pause) SaveAllData();
    else InitStartTime();
}

void VarkelDuration::OnAppQuit() { SaveAllData(); }

}  // namespace jambry
