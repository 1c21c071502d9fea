/*
 * Turns the data folder's catalog.json into the typed catalog that the back end serves from.
 */
#include "server/BackendCatalog.h"

#include "engine/Files.h"

namespace jambry::backend {

std::optional<BackendCatalog> BackendCatalog::Load(const std::filesystem::path& dataDir, std::string& error) {
    const auto path = dataDir / "catalog.json";
    std::error_code ec;
    // With an error code, exists does not throw; a check that fails returns false and so counts as
    // no file.
    if (!std::filesystem::exists(path, ec)) return BackendCatalog{};
    auto text = engine::Files::ReadAll(path);
    BackendCatalog catalog;
    if (!text || !engine::FromJsonText(*text, catalog)) {
        error = path.string() + " is not a JSON object of the catalog";
        return std::nullopt;
    }
    return catalog;
}

}  // namespace jambry::backend
