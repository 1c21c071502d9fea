#pragma once
// Tells the SDK client once per run which mediation key, version and ad units the game uses.
#include <string>

namespace jambry {

class VarkelMaxInfo {
public:
    static constexpr const char* kPluginVersion = "0.0.0.6";

    // A failure is logged as "SetMaxInfo error: ..." and otherwise ignored.
    static void SetMaxInfo();
    static std::string GetPluginVersion() { return kPluginVersion; }
};

}  // namespace jambry
