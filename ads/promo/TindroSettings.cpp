/*
 * Turns the JSON settings asset into a TindroSettings value; a failed read logs a warning and
 * still returns a value.
 */
#include "ads/promo/TindroSettings.h"

#include "engine/Assets.h"
#include "engine/Log.h"

namespace jambry {

TindroSettings TindroSettings::Load() {
    TindroSettings s;
    auto text = engine::Assets::Text("TindroSettings");
    if (!text || !engine::FromJsonText(*text, s))
        engine::Log::Warning("Cross-promotion: the settings asset \"TindroSettings\" is missing or unreadable");
    return s;
}

}  // namespace jambry
