#pragma once
// One cached house ad, the content of one slot: campaign, slot number, media file and link.
#include "engine/Json.h"

#include <cstdint>
#include <string>

namespace jambry {

struct VarkelAdsData {
    std::string id;
    std::int32_t type = 0;
    std::string fileName;
    std::string urlRedirect;
    std::string filePath;

    // A file exists at filePath.
    bool IsAdsAvaiable() const;
    const std::string& GetAdsPath() const { return filePath; }
};

JAMBRY_JSON_RECORD(VarkelAdsData, id, type, fileName, urlRedirect, filePath)

}  // namespace jambry
