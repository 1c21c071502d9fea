/*
 * Builds the record from its texts, trimming token and version and moving the environment in
 * unchanged.
 */
#include "sdk/wire/AdjustInfo.h"

#include "sdk/wire/WireText.h"

namespace jambry {

AdjustInfo::AdjustInfo(std::string_view token, std::string env, std::string_view version)
    : appTokenKey(WireText::Trim(token)), environment(std::move(env)), sdkVersion(WireText::Trim(version)) {}

}  // namespace jambry
