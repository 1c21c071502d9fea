/*
 * Sets engineVersion from JAMBRY_VERSION; the other texts start empty.
 */
#include "sdk/wire/SDKVersion.h"

namespace jambry {

SDKVersion::SDKVersion() : engineVersion(JAMBRY_VERSION) {}

}  // namespace jambry
