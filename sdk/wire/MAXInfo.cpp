/*
 * Builds the record, trimming key and version and moving the ad unit list in.
 */
#include "sdk/wire/MAXInfo.h"

#include "sdk/wire/WireText.h"

namespace jambry {

MAXInfo::MAXInfo(std::string_view key, std::string_view version, std::vector<MAXAdUnit> units)
    : sdkKey(WireText::Trim(key)), sdkVersion(WireText::Trim(version)), adUnits(std::move(units)) {}

}  // namespace jambry
