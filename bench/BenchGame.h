#pragma once
// What every game benchmark starts from: an empty save in dataPath, no remote config, a fixed
// device id and the level's seams at their defaults.
#include "core/ConfigSource.h"
#include "core/DeviceIdentity.h"
#include "engine/Files.h"
#include "engine/Preferences.h"
#include "kitchen/LevelSeams.h"

#include <string>

class BenchGame {
public:
    static void FreshSave(const std::string& dataPath) {
        engine::Files::SetDataPath(dataPath);
        engine::PlayerPrefs::Open(dataPath);
        engine::PlayerPrefs::DeleteAll();
        jambry::ConfigSource::SetRemote([](const std::string&) { return std::string(); });
        jambry::DeviceIdentity::SetUniqueIdentifierSource([] { return std::string("bench-device"); });
        jambry::LevelSeams::Reset();
    }
};
